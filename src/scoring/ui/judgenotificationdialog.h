#pragma once

#include <QDialog>
#include <QList>
#include <optional>

class QLineEdit;
class QRadioButton;

namespace rw {

class JudgeCollection;
class Prompts;

// "Multiple Judges Notification": where the judge of the sheet just keyed
// sits, typed as a marker letter or chosen with the judge's button. It
// closes only on a location that names a judge of the class.
class JudgeNotificationDialog : public QDialog {
    Q_OBJECT
public:
    JudgeNotificationDialog(JudgeCollection &judges, Prompts &prompts, QWidget *parent = nullptr);

    std::optional<int> judge() const { return m_judge; } // 0-based
    QLineEdit *locationField() const { return m_location; }
    const QList<QRadioButton *> &judgeButtons() const { return m_buttons; }

public slots:
    void accept() override;
    void reject() override; // closing runs the same rule as Enter

private:
    void chooseJudge(int index);

    JudgeCollection &m_judges;
    Prompts &m_prompts;
    QLineEdit *m_location = nullptr;
    QList<QRadioButton *> m_buttons;
    std::optional<int> m_judge;
};

} // namespace rw
