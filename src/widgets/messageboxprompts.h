#pragma once

#include "prompts.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace rw {

// The prompts of a program with a screen: QMessageBox and QInputDialog.
class MessageBoxPrompts : public Prompts {
public:
    explicit MessageBoxPrompts(QWidget *parent = nullptr);

    Answer ask(const Message &message) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &initial) override;

    void setParent(QWidget *parent) { m_parent = parent; }
    // Called with a topic number when the user presses Help.
    void setHelpHandler(std::function<void(int)> handler) { m_helpHandler = std::move(handler); }

    // Line breaks as the texts store them (CR LF, LF CR) shown as one break.
    static QString displayText(const QString &text);

private:
    QPointer<QWidget> m_parent;
    std::function<void(int)> m_helpHandler;
};

} // namespace rw
