/*
 * Finds, copies and deletes the rows that would stop a unique index from being rebuilt.
 * findBreakers scans each described table that exists and lists every row past the first of each
 * group of equal non-NULL keys. copyBreakers writes those rows to a new owner-only side file
 * through an attached database, and deleteBreakers removes them from the main database by rowid.
 * Copy and delete take the same Breakers, keyed by table name, so the rows deleted are the rows
 * that were copied.
 */
#include "setaside.h"

#include "ddl.h"
#include "schemacheck.h"
#include "sql.h"

#include <QFile>
#include <QSet>
#include <QSqlError>

namespace rw::indexmend {

// Sums the rowids over all tables; within one table findBreakers never lists a rowid twice.
int Breakers::count() const
{
    int n = 0;
    for (const QList<qint64> &ids : rowids)
        n += int(ids.size());
    return n;
}

Breakers findBreakers(const QSqlDatabase &db, const Target &target)
{
    Breakers out;
    for (const schema::TableDef &t : target.tables) {
        if (!sql::tableExists(db, t.name))
            continue;
        // seen is per table: a row that breaks two unique indexes of the same table is listed
        // once, and its log line names only the first index that caught it.
        QSet<qint64> seen;
        // Which indexes apply depends on whether the table has the upgrade fields, so the check is
        // made per table before the indexes are listed.
        for (const ddl::PhysicalIndex &idx : ddl::physicalIndexes(t, schemacheck::hasUpgradeFields(db, t))) {
            if (!idx.unique)
                continue;
            QStringList keys;
            QStringList present;
            for (int i = 0; i < idx.fields.size(); ++i) {
                const QString f = ddl::quoted(idx.fields.at(i));
                // A field compared without case gets COLLATE NOCASE in the partition key, so 'Abc'
                // and 'abc' fall into one group, as they would in the index.
                keys << (idx.nocase.value(i) ? f + QStringLiteral(" COLLATE NOCASE") : f);
                present << f + QStringLiteral(" IS NOT NULL");
            }
            // A key with a NULL field never clashes in a unique index.
            QSqlQuery q = sql::exec(
                db, QStringLiteral("SELECT rw_rowid FROM (SELECT rowid AS rw_rowid, row_number() OVER "
                                   "(PARTITION BY %1 ORDER BY rowid) AS rw_n FROM %2 NOT INDEXED WHERE %3) "
                                   "WHERE rw_n > 1 ORDER BY rw_rowid")
                        .arg(keys.join(QStringLiteral(", ")), ddl::quoted(t.name), present.join(QStringLiteral(" AND "))));
            // The window numbers each group from its lowest rowid, so for rows 4, 9 and 12 sharing
            // a key only 9 and 12 come back; NOT INDEXED makes SQLite read the table rather than
            // the index being mended.
            while (q.next()) {
                const qint64 id = q.value(0).toLongLong();
                if (seen.contains(id))
                    continue;
                seen.insert(id);
                out.rowids[t.name] << id;
                out.lines << QStringLiteral("%1 row %2 breaks the unique index %3").arg(t.name).arg(id).arg(idx.name);
            }
        }
    }
    return out;
}

void copyBreakers(const QSqlDatabase &db, const Breakers &breakers, const QString &setAsideFile)
{
    {
        QFile f(setAsideFile);
        // NewOnly makes the open fail if the file already exists, so no earlier side file is
        // overwritten; the inner block closes the empty file before SQLite attaches it.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            throw sql::SqlError(QSqlError(QStringLiteral("Cannot create ") + setAsideFile, f.errorString()));
    }
    sql::exec(db, QStringLiteral("ATTACH DATABASE ? AS rw_setaside"), {setAsideFile});
    try {
        // The copies of all tables are committed together, only once every insert has succeeded.
        sql::Transaction tx(db);
        for (auto it = breakers.rowids.cbegin(); it != breakers.rowids.cend(); ++it) {
            const QString table = ddl::quoted(it.key());
            // The source rowid is kept beside the fields, so each row can be
            // traced back to where it stood.
            sql::run(db, QStringLiteral("CREATE TABLE rw_setaside.%1 AS SELECT rowid AS SourceRowid, * FROM main.%1 "
                                        "WHERE 0")
                             .arg(table));
            QSqlQuery insert = sql::prepare(
                db, QStringLiteral("INSERT INTO rw_setaside.%1 SELECT rowid, * FROM main.%1 WHERE rowid = ?").arg(table));
            for (qint64 id : it.value())
                sql::execPrepared(insert, {id});
        }
        tx.commit();
    } catch (...) {
        sql::run(db, QStringLiteral("DETACH DATABASE rw_setaside"));
        throw;
    }
    sql::run(db, QStringLiteral("DETACH DATABASE rw_setaside"));
}

// Opens no transaction of its own; the deletes belong to whatever transaction the caller holds.
void deleteBreakers(const QSqlDatabase &db, const Breakers &breakers)
{
    for (auto it = breakers.rowids.cbegin(); it != breakers.rowids.cend(); ++it) {
        QSqlQuery del = sql::prepare(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(ddl::quoted(it.key())));
        for (qint64 id : it.value())
            sql::execPrepared(del, {id});
    }
}

} // namespace rw::indexmend
