#pragma once

#include "keyrule.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;

namespace rw {

class Prompts;

// A small question for a number of minutes (a break's length, a rider's
// longest wait). The box takes only what the key rule lets through, typed
// or pasted; OK keeps the dialog open while the value is refused.
class MinutesDialog : public QDialog {
    Q_OBJECT
public:
    using KeyRule = std::function<forms::KeyResult(const QString &key, Prompts &prompts)>;
    using Problem = std::function<std::optional<QString>(const QString &text)>;

    MinutesDialog(Prompts &prompts, const QString &caption, const QString &label, int initial, KeyRule keyRule,
                  Problem problem, QWidget *parent = nullptr);

    // The accepted number, or nothing when the question was cancelled.
    static std::optional<int> ask(Prompts &prompts, const QString &caption, const QString &label, int initial,
                                  KeyRule keyRule, Problem problem, QWidget *parent);

    QLineEdit *box() const { return m_box; }
    std::optional<int> minutes() const { return m_minutes; }

public slots:
    void accept() override;

private:
    void filterPasted(const QString &text);

    Prompts &m_prompts;
    KeyRule m_keyRule;
    Problem m_problem;
    QLineEdit *m_box = nullptr;
    std::optional<int> m_minutes;
};

} // namespace rw
