/*
 * Produces the text reports of two maintenance buttons for the show database and the test library.
 * integrity runs SQLite's integrity check, capped at 20 findings, and joins them. answers counts
 * sqlite_master rows to see whether an open connection replies. SQL errors are caught and become
 * report text instead of propagating.
 */
#include "maintenancetools.h"

#include "datastore.h"
#include "sql.h"
#include "testlibrarycompanion.h"

#include <QStringList>

namespace rw::maintenancetools {

namespace {

QString integrity(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return QStringLiteral("not open");
    try {
        QSqlQuery q = sql::exec(db, QStringLiteral("PRAGMA integrity_check(20)"));
        QStringList findings;
        while (q.next())
            findings << q.value(0).toString();
        // A sound database gives the single finding "ok".
        return findings.join(QStringLiteral("; "));
    } catch (const sql::SqlError &e) {
        return e.text();
    }
}

QString answers(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return QStringLiteral("not connected");
    try {
        sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        return QStringLiteral("connected");
    } catch (const sql::SqlError &e) {
        return QStringLiteral("connected but not answering: ") + e.text();
    }
}

} // namespace

QString runTestIt(const DataStore &store)
{
    // The two report lines are separated by CR LF.
    return QStringLiteral("Show database (%1): %2\r\nTest library (%3): %4")
        .arg(store.paths().showDatabaseFile(), integrity(store.db()), store.paths().testLibraryFile(),
             integrity(testLibraryOf(store).db()));
}

QString testConnect(const DataStore &store)
{
    return QStringLiteral("Show database: %1\r\nTest library: %2")
        .arg(answers(store.db()), answers(testLibraryOf(store).db()));
}

} // namespace rw::maintenancetools
