/*
 * Finds the highest key each AutoInc table has used and raises sqlite_sequence to it, so new rows
 * never reuse a key. The key is looked for in the sequence table, in max(rowid), and for chosen
 * tables in the rowids their indexes still hold. keyFloors computes these floors, and
 * raiseSequences writes them inside the caller's transaction.
 */
#include "keys.h"

#include "ddl.h"
#include "sql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace rw::indexmend {

namespace {

QStringList indexesOf(const QSqlDatabase &db, const QString &table)
{
    QStringList out;
    // `sql IS NOT NULL` leaves out SQLite's automatic indexes, whose sql column is null.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                               "AND sql IS NOT NULL"),
                            {table});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

qint64 oldSequence(const QSqlDatabase &db, const QString &table)
{
    // A missing sequence table or a failing read counts as 0.
    try {
        if (!sql::tableExists(db, QStringLiteral("sqlite_sequence")))
            return 0;
        return sql::scalar(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table}).toLongLong();
    } catch (const sql::SqlError &) {
        return 0;
    }
}

} // namespace

QSet<qint64> rowidsInIndexes(const QSqlDatabase &db, const QString &table, qint64 *highest)
{
    QSet<qint64> out;
    qint64 top = 0;
    QStringList indexes;
    try {
        indexes = indexesOf(db, table);
    } catch (const sql::SqlError &) {
        return out;
    }
    for (const QString &index : indexes) {
        // Reads the index alone: the rowid is part of every index entry.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // INDEXED BY forces the named index. An index that cannot be queried is skipped, and
        // rowids read before a stepping failure are kept.
        if (!q.exec(QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2").arg(ddl::quoted(table), ddl::quoted(index))))
            continue;
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            out.insert(id);
            top = qMax(top, id);
        }
    }
    if (highest)
        *highest = top;
    return out;
}

QHash<QString, qint64> keyFloors(const QSqlDatabase &db, const Target &target, const QSet<QString> &scanIndexesOf)
{
    QHash<QString, qint64> floors;
    for (const schema::TableDef &t : target.tables) {
        if (t.autoIncField().isEmpty())
            continue;
        // A table absent from the file gets no entry, because `continue` skips the insert. If
        // max(rowid) fails, the floor from the sequence is kept.
        qint64 floor = oldSequence(db, t.name);
        try {
            if (!sql::tableExists(db, t.name))
                continue;
            floor = qMax(floor, sql::scalar(db, QStringLiteral("SELECT max(rowid) FROM ") + ddl::quoted(t.name))
                                    .toLongLong());
        } catch (const sql::SqlError &) {
        }
        if (scanIndexesOf.contains(t.name)) {
            qint64 inIndexes = 0;
            rowidsInIndexes(db, t.name, &inIndexes);
            // Example: sequence 90, max(rowid) 80 and index entries up to 95 give a floor of 95.
            floor = qMax(floor, inIndexes);
        }
        floors.insert(t.name, floor);
    }
    return floors;
}

void raiseSequences(const QSqlDatabase &db, const QHash<QString, qint64> &floors)
{
    for (auto it = floors.cbegin(); it != floors.cend(); ++it) {
        // Zero floors and missing tables are skipped.
        if (it.value() <= 0 || !sql::tableExists(db, it.key()))
            continue;
        const QVariant seq = sql::scalar(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {it.key()});
        // A table without a sequence row gets one; an existing sequence is only raised, never
        // lowered.
        if (!seq.isValid())
            sql::exec(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {it.key(), it.value()});
        else if (seq.toLongLong() < it.value())
            sql::exec(db, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {it.value(), it.key()});
    }
}

} // namespace rw::indexmend
