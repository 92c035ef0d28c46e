#pragma once

#include "prompts.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace rw::test {

// Prompts for tests: records every message (kind, caption, exact text,
// buttons, help topic) and answers questions from a script. A box with only
// OK (and Help) is answered OK without a script entry; any other question
// takes the next scripted answer, and a question nobody scripted fails the
// running test.
class ScriptedPrompts : public Prompts {
public:
    struct Record {
        MessageKind kind;
        QString caption;
        QString text;
        Buttons buttons;
        int helpTopic;
        Answer answer;
    };

    // The next question is answered with `answer`; when `textStart` is given
    // the question's text must start with it.
    ScriptedPrompts &reply(Answer answer, const QString &textStart = {});
    // The next text question is answered with `text` (nothing = cancelled).
    ScriptedPrompts &replyText(std::optional<QString> text);

    Answer ask(const Message &message) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &initial) override;

    const QList<Record> &records() const { return m_records; }
    QStringList texts() const;
    QString lastText() const { return m_records.isEmpty() ? QString() : m_records.last().text; }
    bool scriptUsedUp() const { return m_replies.isEmpty() && m_textReplies.isEmpty(); }
    void clear();

private:
    struct Reply {
        Answer answer;
        QString textStart;
    };
    QQueue<Reply> m_replies;
    QQueue<std::optional<QString>> m_textReplies;
    QList<Record> m_records;
};

} // namespace rw::test
