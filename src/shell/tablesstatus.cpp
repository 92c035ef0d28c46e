/*
 * Builds the lines of the tables status window. lines gives the fixed list of captions and tables.
 * read then fills in reachability: test-library tables through the caller's probe, show tables by
 * trying a one-row SELECT. It then sets each line's status through currentStatus, which turns the
 * store's edit state into one of stateNames, into "other", or into "Inactive" for a table that
 * cannot be reached, and can also tell the user in an information box.
 */
#include "tablesstatus.h"

#include "datastore.h"
#include "ddl.h"
#include "sql.h"

namespace rw::tablesstatus {

// Thirteen names, built once on first call and shared by every later call.
const QStringList &stateNames()
{
    static const QStringList names = {
        QStringLiteral("Inactive"),   QStringLiteral("Browse"),   QStringLiteral("Edit"),
        QStringLiteral("Insert"),     QStringLiteral("SetKey"),   QStringLiteral("CalcFields"),
        QStringLiteral("Filter"),     QStringLiteral("NewValue"), QStringLiteral("OldValue"),
        QStringLiteral("CurValue"),   QStringLiteral("BlockRead"), QStringLiteral("InternalCalc"),
        QStringLiteral("Opening")};
    return names;
}

QList<TableStatusLine> lines()
{
    // The two helpers differ only in inTestLibrary, which decides how read tests the table.
    auto show = [](const char *caption, const char *table) {
        return TableStatusLine{QString::fromLatin1(caption), QString::fromLatin1(table), false};
    };
    auto library = [](const char *caption, const char *table) {
        return TableStatusLine{QString::fromLatin1(caption), QString::fromLatin1(table), true};
    };
    // The caption and the table differ for the three library tables and for ClassEntries, whose
    // table is ClassRecords.
    return {show("Riders", "Riders"),
            show("RidersExtra", "RidersExtra"),
            show("Horses", "Horses"),
            show("HorsesExtra", "HorsesExtra"),
            show("Judges", "Judges"),
            show("JudgesExtra", "JudgesExtra"),
            show("Owners", "Owners"),
            library("Standards", "RingwellStandards"),
            library("Tests", "RingwellTests"),
            library("Movements", "RingwellMovements"),
            show("Classes", "Classes"),
            show("ClassEntries", "ClassRecords"),
            show("Preferences", "Preferences"),
            show("Shows", "Shows"),
            show("Entries", "Entries"),
            show("ShowClassEntries", "ShowClassEntries")};
}

bool showTableReachable(const DataStore &store, const QString &table)
{
    const QSqlDatabase db = store.db();
    // A closed database makes every show table unreachable without running a query.
    if (!db.isOpen())
        return false;
    try {
        // A missing table, or an SqlError from either step, gives false rather than an exception.
        if (!sql::tableExists(db, table))
            return false;
        // The table name comes from the fixed list above, never from input.
        sql::exec(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(ddl::quoted(table)));
        return true;
    } catch (const sql::SqlError &) {
        return false;
    }
}

QList<TableStatusLine> read(const DataStore &store, const LibraryProbe &libraryProbe)
{
    QList<TableStatusLine> result = lines();
    for (TableStatusLine &line : result) {
        // Without a probe, every test-library table counts as inactive.
        line.active = line.inTestLibrary ? (libraryProbe && libraryProbe(line.table))
                                         : showTableReachable(store, line.table);
        // The status depends on active, so it must be computed after it.
        line.status = currentStatus(store, line.table, line.active);
    }
    return result;
}

QString currentStatus(const DataStore &store, const QString &table, bool active, bool show)
{
    // An inactive table never asks the store for its state.
    QString state = active ? store.editState(table) : QStringLiteral("Inactive");
    // Any state outside the list, for example an empty string, is reported as "other".
    if (!stateNames().contains(state))
        state = QStringLiteral("other");
    if (show) {
        // Caption, table, "is" and state each stand on their own line of the message.
        const QString crlf = QStringLiteral("\r\n");
        store.prompts().information(QStringLiteral("Status of Table:") + crlf + table + crlf + QStringLiteral("is")
                                    + crlf + state);
    }
    return state;
}

} // namespace rw::tablesstatus
