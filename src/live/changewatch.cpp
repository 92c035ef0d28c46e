/*
 * Polls a cheap token from the database on a timer and emits changed() when it differs from the
 * last one seen. start() records the current token before the timer runs, so only later changes
 * are signalled; check() may also be called directly.
 */
#include "changewatch.h"

#include "dialect.h"

#include <QSqlQuery>

namespace rw::live {

ChangeWatch::ChangeWatch(QSqlDatabase db, int intervalMs, QObject *parent)
    : QObject(parent), m_db(std::move(db))
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ChangeWatch::check);
}

QByteArray ChangeWatch::token() const
{
    // Plain reads of the engine's own counters: no table is named, so the
    // statements are not handed through the dialect layer.
    QSqlQuery q(m_db);
    QByteArray token;
    if (dialect::isServer(m_db)) {
        if (q.exec(QStringLiteral("SELECT pg_current_snapshot()::text")) && q.next())
            token = q.value(0).toByteArray();
    } else {
        // On SQLite the token joins the two counters, for example "7/132", so commits by other
        // connections and writes by this one both move it.
        if (q.exec(QStringLiteral("PRAGMA data_version")) && q.next())
            token = q.value(0).toByteArray();
        if (q.exec(QStringLiteral("SELECT total_changes()")) && q.next())
            token += '/' + q.value(0).toByteArray();
    }
    q.finish();
    return token;
}

void ChangeWatch::start()
{
    m_last = token();
    m_timer.start();
}

void ChangeWatch::stop()
{
    m_timer.stop();
}

void ChangeWatch::check()
{
    const QByteArray now = token();
    // An empty token, from failed queries, is skipped and leaves m_last as it was, so a failed
    // poll never emits changed().
    if (now.isEmpty() || now == m_last)
        return;
    m_last = now;
    emit changed();
}

} // namespace rw::live
