/*
 * Gives each ScopedConnection its own QSQLITE connection name from an atomic counter, so
 * connections made at once never share one; the destructor closes it and removes the name.
 */
#include "connection.h"

#include <QFileInfo>
#include <QSqlError>
#include <atomic>

namespace rw::sql {

namespace {
std::atomic<int> s_counter{0};
}

ScopedConnection::ScopedConnection(const QString &file, const QString &options, bool mustExist)
    : m_name(QStringLiteral("rw_scoped_%1").arg(++s_counter))
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    d.setDatabaseName(file);
    d.setConnectOptions(options);
    // The check follows registration, so a refused file still leaves a name for the destructor to
    // remove.
    if (mustExist && !QFileInfo(file).isFile()) {
        m_error = QStringLiteral("The file does not exist");
        return;
    }
    m_ok = d.open();
    if (!m_ok)
        m_error = d.lastError().text();
}

ScopedConnection::~ScopedConnection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void ScopedConnection::close()
{
    QSqlDatabase d = QSqlDatabase::database(m_name, false);
    if (d.isOpen())
        d.close();
    m_ok = false;
}

} // namespace rw::sql
