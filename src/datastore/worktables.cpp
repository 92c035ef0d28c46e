/*
 * Runs statements on single tables: recreating or dropping a work table, rebuilding its indexes
 * and copying a row into a table. Each function looks the table up through schema::tableRef and
 * uses its defined name. Creating and reindexing go through withRetry, which asks the user whether
 * to try again while the database reports busy. Dropping and copying make one attempt.
 */
#include "worktables.h"

#include "datastore.h"
#include "ddl.h"
#include "dialect.h"
#include "newdatabase.h"
#include "rowrules.h"
#include "schema.h"
#include "sql.h"

#include <functional>

namespace rw::worktables {

namespace {

// Loops until the work succeeds or the user stops. A busy error asks the question with OK/Cancel
// and repeats on OK; any other database error is reported and ends with false. Only sql::SqlError
// is caught here.
bool withRetry(DataStore &store, const QString &question, const std::function<void()> &work)
{
    for (;;) {
        try {
            work();
            return true;
        } catch (const sql::SqlError &e) {
            if (!e.isBusy()) {
                rowrules::reportDatabaseError(store, e);
                return false;
            }
            const Answer a = store.prompts().ask({MessageKind::Confirmation, QStringLiteral("Open Error"), question,
                                                  Button::Ok | Button::Cancel, 0});
            if (a != Button::Ok)
                return false;
        }
    }
}

} // namespace

bool createTable(DataStore &store, const QString &table)
{
    return withRetry(store, QStringLiteral("Could not open table exclusively - Try again?"),
                     [&] { recreateWorkTable(store.db(), table); });
}

bool dropTable(DataStore &store, const QString &table)
{
    const schema::TableDef &t = schema::tableRef(table);
    try {
        sql::run(store.db(), QStringLiteral("DROP TABLE IF EXISTS ") + ddl::quoted(t.name));
        return true;
    } catch (const sql::SqlError &e) {
        rowrules::reportDatabaseError(store, e);
        return false;
    }
}

bool regenIndexes(DataStore &store, const QString &table)
{
    const schema::TableDef &t = schema::tableRef(table);
    // The server dialect takes REINDEX TABLE; any other takes plain REINDEX before the quoted
    // name.
    return withRetry(store, QStringLiteral("Could not open table exclusively - Try again?"),
                     [&] { sql::run(store.db(), (dialect::isServer(store.db()) ? QStringLiteral("REINDEX TABLE ") : QStringLiteral("REINDEX "))
                                                   + ddl::quoted(t.name)); });
}

qint64 copyRecord(DataStore &store, const QVariantMap &source, const QString &targetTable)
{
    const schema::TableDef &t = schema::tableRef(targetTable);
    QVariantMap row;
    // Source keys the target does not have are skipped, since t.field gives no definition for
    // them.
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const schema::FieldDef *f = t.field(it.key());
        // The target numbers its own rows.
        if (f && f->type != schema::FieldType::AutoInc)
            row.insert(f->name, it.value());
    }
    // The row is keyed by the schema's field names (f->name), not by the source's keys.
    return sql::insertRow(store.db(), t.name, row);
}

} // namespace rw::worktables
