#pragma once

#include <QSqlDatabase>
#include <QString>

namespace rw::sql {

// A short-lived connection of its own, closed and removed when it goes.
// `options` are the driver's connect options (QSQLITE_OPEN_READONLY, ...).
// Opening never creates the file when `mustExist` is set.
class ScopedConnection {
public:
    ScopedConnection(const QString &file, const QString &options, bool mustExist = false);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    void close();

private:
    QString m_name;
    bool m_ok = false;
    QString m_error;
};

} // namespace rw::sql
