/*
 * Answers the job's prompts from tables filled before it runs: ask() looks up the question text
 * and askText() the label. A question found there gets its stored answer, while an open choice or
 * text question is printed to standard error as "unanswered: ..." and recorded, which unanswered()
 * then reports.
 */
#include "answeredprompts.h"

#include <cstdio>

namespace rw {

namespace {

bool isChoice(Buttons buttons)
{
    int count = 0;
    // Ok alone counts 1 and is no choice; Yes|No counts 2 and is one.
    for (Button b : {Button::Ok, Button::Cancel, Button::Yes, Button::No, Button::YesToAll})
        count += buttons.testFlag(b) ? 1 : 0;
    return count > 1;
}

void print(const QString &line)
{
    const QByteArray out = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    std::fflush(stderr);
}

} // namespace

Answer AnsweredPrompts::ask(const Message &message)
{
    const auto given = m_answers.constFind(message.text);
    // A stored answer that the message does not offer as a button is ignored.
    if (given != m_answers.constEnd() && message.buttons.testFlag(*given)) {
        StderrPrompts::ask(message);
        return *given;
    }
    if (!isChoice(message.buttons))
        return StderrPrompts::ask(message);
    QString text = message.text;
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(kLfCr, QStringLiteral("\n"));
    print(QStringLiteral("unanswered: ") + text);
    m_unanswered << message.text;
    return message.buttons.testFlag(Button::Cancel) ? Button::Cancel : Button::No;
}

std::optional<QString> AnsweredPrompts::askText(const QString &caption, const QString &label, const QString &initial)
{
    const auto given = m_texts.constFind(label);
    if (given != m_texts.constEnd())
        return *given;
    print(QStringLiteral("unanswered: ") + caption + QStringLiteral(": ") + label);
    m_unanswered << label;
    Q_UNUSED(initial);
    return std::nullopt;
}

} // namespace rw
