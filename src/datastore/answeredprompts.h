#pragma once

#include "stderrprompts.h"

#include <QHash>

namespace rw {

// Prompts for a job run from the command line: every message is printed to
// standard error as the start-up check prints it, and the questions are
// answered from the job's own options. A question with a choice that the
// options did not answer is printed as "unanswered: ..." and answered Cancel
// (else No), and unanswered() tells the job to stop before it writes.
class AnsweredPrompts : public StderrPrompts {
public:
    // The answer to the question with exactly this text.
    void answer(const QString &questionText, Answer answer) { m_answers.insert(questionText, answer); }
    // The text typed for a one-line question with this label.
    void answerText(const QString &label, const QString &text) { m_texts.insert(label, text); }

    bool unanswered() const { return !m_unanswered.isEmpty(); }
    QStringList unansweredQuestions() const { return m_unanswered; }

    Answer ask(const Message &message) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &initial) override;

private:
    QHash<QString, Answer> m_answers;
    QHash<QString, QString> m_texts;
    QStringList m_unanswered;
};

} // namespace rw
