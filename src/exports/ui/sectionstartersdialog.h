#pragma once

#include "prompts.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace rw {

class FieldFilter;

// "Section Starters": the number of starters of one class and section.
// The box takes digits only (Enter says to use Tab), OK will not close on
// an empty box, and Cancel answers "N/A".
class SectionStartersDialog : public QDialog {
    Q_OBJECT
public:
    SectionStartersDialog(Prompts &prompts, const QString &question, QWidget *parent = nullptr);

    QString starters() const; // "N/A" after Cancel
    QLineEdit *startersBox() const { return m_starters; }

    void accept() override;
    void reject() override;

private:
    Prompts &m_prompts;
    QLineEdit *m_starters = nullptr;
    bool m_cancelled = false;
};

// The prompts of the export commands: the starters question in its own
// dialog, every other message and question as `inner` shows it.
class StartersDialogPrompts : public Prompts {
public:
    StartersDialogPrompts(Prompts &inner, QWidget *parent) : m_inner(inner), m_parent(parent) {}

    Answer ask(const Message &message) override { return m_inner.ask(message); }
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &initial) override;

private:
    Prompts &m_inner;
    QWidget *m_parent;
};

} // namespace rw
