#pragma once

#include <QByteArray>
#include <QObject>
#include <QSqlDatabase>
#include <QTimer>

// Notices that the show database has changed, by anyone: this program's own
// windows, another desk or another process. It only reads.
//
// SQLite: `PRAGMA data_version` changes when another connection (another
// process too) commits; `total_changes()` counts the rows this connection
// has written itself. PostgreSQL: `pg_current_snapshot()` changes whenever a
// writing transaction starts or ends, on any connection. Both are one cheap
// query, polled on a timer.
namespace rw::live {

class ChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit ChangeWatch(QSqlDatabase db, int intervalMs = 250, QObject *parent = nullptr);

    // The current token; differs from the last one after any committed change.
    QByteArray token() const;
    void start();
    void stop();

    // Checks at once (also done by the timer); emits changed() when the token moved.
    void check();

signals:
    void changed();

private:
    QSqlDatabase m_db;
    QTimer m_timer;
    QByteArray m_last;
};

} // namespace rw::live
