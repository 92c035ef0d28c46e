/*
 * Prompts that forward each question to another Prompts, run on the thread this object belongs to.
 * From that thread the call goes straight through; from any other thread a blocking queued call
 * runs it there while the caller waits for the answer.
 */
#include "threadprompts.h"

#include <QThread>

namespace rw::indexmend {

ThreadPrompts::ThreadPrompts(Prompts &shownBy, QObject *parent) : QObject(parent), m_shownBy(shownBy) {}

Answer ThreadPrompts::ask(const Message &message)
{
    // A blocking queued call made from the object's own thread would deadlock, so that case calls
    // through directly.
    if (QThread::currentThread() == thread())
        return m_shownBy.ask(message);
    Answer answer = Button::None;
    QMetaObject::invokeMethod(this, [&] { answer = m_shownBy.ask(message); }, Qt::BlockingQueuedConnection);
    return answer;
}

std::optional<QString> ThreadPrompts::askText(const QString &caption, const QString &label, const QString &initial)
{
    if (QThread::currentThread() == thread())
        return m_shownBy.askText(caption, label, initial);
    std::optional<QString> answer;
    QMetaObject::invokeMethod(this, [&] { answer = m_shownBy.askText(caption, label, initial); },
                              Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace rw::indexmend
