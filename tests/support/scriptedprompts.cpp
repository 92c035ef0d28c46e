/*
 * A Prompts for tests. ask and askText take answers from two queues filled beforehand by reply and
 * replyText, and every message asked is appended to one record list that texts and lastText read.
 * Replies are used in order, one per question, so a test scripts them in the order the code under
 * test asks. A missing or mismatched reply fails the running test through QTest::qFail, but an
 * answer is still returned so the code under test can go on.
 */
#include "scriptedprompts.h"

#include <QTest>

namespace rw::test {

ScriptedPrompts &ScriptedPrompts::reply(Answer answer, const QString &textStart)
{
    m_replies.enqueue({answer, textStart});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::replyText(std::optional<QString> text)
{
    m_textReplies.enqueue(std::move(text));
    return *this;
}

Answer ScriptedPrompts::ask(const Message &message)
{
    // Any button other than OK and Help makes the message a question. Ok|Help is answered Ok
    // without touching the script, while Yes|No dequeues a reply.
    const Buttons plain = Button::Ok | Button::Help;
    Answer answer = Button::Ok;
    if ((message.buttons & ~plain) != Buttons()) {
        if (m_replies.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("Unexpected question: ") + message.text), __FILE__, __LINE__);
            // When nothing is scripted, the answer is the refusing one: Cancel when the box offers
            // it, otherwise No.
            answer = message.buttons.testFlag(Button::Cancel) ? Button::Cancel : Button::No;
        } else {
            const Reply r = m_replies.dequeue();
            if (!r.textStart.isEmpty() && !message.text.startsWith(r.textStart)) {
                QTest::qFail(qPrintable(QStringLiteral("Question \"%1\" does not start with \"%2\"")
                                            .arg(message.text, r.textStart)),
                             __FILE__, __LINE__);
            }
            // A reply whose button the box lacks fails the test but is still returned.
            if (!message.buttons.testFlag(r.answer)) {
                QTest::qFail(qPrintable(QStringLiteral("Scripted answer is not a button of \"%1\"").arg(message.text)),
                             __FILE__, __LINE__);
            }
            answer = r.answer;
        }
    }
    m_records.append({message.kind, message.caption, message.text, message.buttons, message.helpTopic, answer});
    return answer;
}

std::optional<QString> ScriptedPrompts::askText(const QString &caption, const QString &label, const QString &initial)
{
    Q_UNUSED(initial);
    if (m_textReplies.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Unexpected text question: ") + caption + QStringLiteral(" / ") + label),
                     __FILE__, __LINE__);
        return std::nullopt;
    }
    // Text questions are recorded with their label as the text, so texts and lastText see them
    // too.
    m_records.append({MessageKind::Confirmation, caption, label, Button::Ok | Button::Cancel, 0, Button::Ok});
    return m_textReplies.dequeue();
}

QStringList ScriptedPrompts::texts() const
{
    QStringList t;
    for (const Record &r : m_records)
        t << r.text;
    return t;
}

void ScriptedPrompts::clear()
{
    m_records.clear();
    m_replies.clear();
    m_textReplies.clear();
}

} // namespace rw::test
