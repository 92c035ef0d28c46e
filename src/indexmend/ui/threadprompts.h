#pragma once

#include "prompts.h"

#include <QObject>

namespace rw::indexmend {

// Prompts for a service running on a worker thread: each message is shown
// by the window's prompts on the thread that owns this object (the window's),
// while the worker waits for the answer.
class ThreadPrompts : public QObject, public Prompts {
public:
    explicit ThreadPrompts(Prompts &shownBy, QObject *parent = nullptr);

    Answer ask(const Message &message) override;
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &initial) override;

private:
    Prompts &m_shownBy;
};

} // namespace rw::indexmend
