#include "recovery.h"

#include "connection.h"
#include "ddl.h"
#include "keys.h"
#include "schemacheck.h"
#include "sql.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <optional>

namespace rw::indexmend {

qint64 RecoveryResult::lost() const
{
    qint64 n = 0;
    for (const TableRecovery &t : tables)
        n += t.lost;
    return n;
}

QStringList RecoveryResult::logLines() const
{
    QStringList out;
    for (const TableRecovery &t : tables)
        out << QStringLiteral("  %1: %2 rows read, %3 rows lost%4%5")
                   .arg(t.table)
                   .arg(t.read)
                   .arg(t.lost)
                   .arg(t.unreadableRuns > 0 && !t.lostByIndexes && t.lost > 0
                            ? QStringLiteral(" (at most: keys skipped, no index names them)")
                            : QString())
                   .arg(t.unreadableRuns > 0 ? QStringLiteral(" (%1 unreadable stretches skipped)").arg(t.unreadableRuns)
                                             : QString());
    return out;
}

namespace {

struct CatalogueEntry {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// Reads one table row by row in key order. A page that cannot be read
// stops a scan; the next readable key is then found by seeking, so every
// row of the pages that survive is read.
class KeyOrderReader {
public:
    using Sink = std::function<void(qint64 rowid, const QVariantList &values)>;

    KeyOrderReader(const QSqlDatabase &source, const QString &table, const QStringList &quotedColumns)
        : m_source(source), m_columns(int(quotedColumns.size()))
    {
        // Scans go from a key (>=), never past one (>): seeking past the
        // last key of a page lands on that page, which may be the unreadable one.
        m_scan = QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid >= ? ORDER BY rowid")
                     .arg(quotedColumns.join(QStringLiteral(", ")), ddl::quoted(table));
        m_probe = QStringLiteral("SELECT rowid FROM %1 NOT INDEXED WHERE rowid >= ? ORDER BY rowid LIMIT 1")
                      .arg(ddl::quoted(table));
    }

    TableRecovery run(const QString &table, const Sink &sink)
    {
        m_sink = sink;
        TableRecovery r{table};
        qint64 last = std::numeric_limits<qint64>::min();
        for (;;) {
            if (scan(QString(), &last, &r))
                break;
            // The scan may have stopped a row early: take rows one at a time
            // up to the unreadable page.
            bool end = false;
            for (;;) {
                const qint64 before = last;
                const bool clean = scan(QStringLiteral(" LIMIT 1"), &last, &r);
                if (!clean)
                    break;
                if (last == before) {
                    end = true;
                    break;
                }
            }
            if (end)
                break;
            ++r.unreadableRuns;
            // A key that can be found but whose row cannot be read (its
            // overflow pages are gone) is stepped over by itself.
            qint64 found = 0;
            if (probe(last == std::numeric_limits<qint64>::max() ? last : last + 1, &found) > 0) {
                r.keysSkipped += 1;
                last = found;
                continue;
            }
            const std::optional<qint64> next = nextReadable(last);
            if (!next) {
                r.skippedToEnd = true;
                break;
            }
            // Keys start at 1: a table unreadable from its start skipped those below.
            r.keysSkipped += *next - 1 - qMax<qint64>(last, 0);
            last = *next - 1;
        }
        return r;
    }

private:
    // Reads rows after *last; true when the scan ended without an error.
    bool scan(const QString &limit, qint64 *last, TableRecovery *r)
    {
        if (*last == std::numeric_limits<qint64>::max())
            return true;
        QSqlQuery q(m_source);
        q.setForwardOnly(true);
        if (!q.prepare(m_scan + limit))
            return false;
        q.addBindValue(*last + 1);
        if (!q.exec())
            return false;
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            QVariantList values;
            for (int i = 1; i <= m_columns; ++i)
                values << q.value(i);
            m_sink(id, values);
            ++r->read;
            *last = id;
            r->lastKeyRead = id;
        }
        return !q.lastError().isValid();
    }

    // Seeks the first key at or after `key`: -1 when the pages on the way
    // cannot be read, 0 when there is none, 1 with the key in *found.
    int probe(qint64 key, qint64 *found = nullptr)
    {
        QSqlQuery q(m_source);
        q.setForwardOnly(true);
        if (!q.prepare(m_probe))
            return -1;
        q.addBindValue(key);
        if (!q.exec())
            return -1;
        const bool row = q.next();
        if (q.lastError().isValid())
            return -1;
        if (row && found)
            *found = q.value(0).toLongLong();
        return row ? 1 : 0;
    }

    bool seekWorks(qint64 key) { return probe(key) >= 0; }

    // The smallest key after `last` from which the table can be read again:
    // steps doubling in size, then halving back to the edge.
    std::optional<qint64> nextReadable(qint64 last)
    {
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        qint64 failed = last;
        qint64 step = 1;
        qint64 found = 0;
        for (;;) {
            if (failed > kMax - step)
                return std::nullopt;
            const qint64 key = failed + step;
            if (seekWorks(key)) {
                found = key;
                break;
            }
            failed = key;
            if (step < (qint64(1) << 61))
                step *= 2;
        }
        qint64 lo = failed + 1;
        qint64 hi = found;
        while (lo < hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (seekWorks(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

    QSqlDatabase m_source;
    QString m_scan;
    QString m_probe;
    int m_columns = 0;
    Sink m_sink;
};

// Copies one table of the damaged file into the same table of the new one.
TableRecovery copyTable(const QSqlDatabase &source, const QSqlDatabase &target, const QString &table,
                        QSet<qint64> *readRowids)
{
    QStringList columns;
    int keys = 0;
    QString keyType;
    QSqlQuery info = sql::exec(source, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
    while (info.next()) {
        columns << ddl::quoted(info.value(0).toString());
        if (info.value(2).toInt() > 0) {
            ++keys;
            keyType = info.value(1).toString();
        }
    }
    // An INTEGER PRIMARY KEY is the rowid itself; other tables keep their
    // rowids too, so the rows keep their order.
    const bool rowidAlias = keys == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    QStringList targets = columns;
    if (!rowidAlias)
        targets.prepend(QStringLiteral("rowid"));
    QStringList marks;
    for (int i = 0; i < targets.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery insert = sql::prepare(target, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(ddl::quoted(table), targets.join(QStringLiteral(", ")),
                                                     marks.join(QStringLiteral(", "))));
    return KeyOrderReader(source, table, columns).run(table, [&](qint64 rowid, const QVariantList &values) {
        sql::execPrepared(insert, rowidAlias ? values : QVariantList{rowid} + values);
        readRowids->insert(rowid);
    });
}

QVariant pragmaValue(const QSqlDatabase &db, const QString &pragma)
{
    try {
        return sql::scalar(db, QStringLiteral("PRAGMA ") + pragma);
    } catch (const sql::SqlError &) {
        return {};
    }
}

// The catalogue is a table too: its readable rows are what can be rebuilt.
QList<CatalogueEntry> catalogue(const QSqlDatabase &db, int *unreadable)
{
    QList<CatalogueEntry> out;
    const TableRecovery r =
        KeyOrderReader(db, QStringLiteral("sqlite_master"),
                       {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("tbl_name"), QStringLiteral("sql")})
            .run(QStringLiteral("sqlite_master"), [&](qint64, const QVariantList &v) {
                out << CatalogueEntry{v.at(0).toString(), v.at(1).toString(), v.at(2).toString(), v.at(3).toString()};
            });
    *unreadable = r.unreadableRuns;
    return out;
}

} // namespace

RecoveryResult recoverInto(const QSqlDatabase &source, const Target &target, const QString &newFile,
                           const std::function<QString()> &setAsideName)
{
    RecoveryResult result;
    int unreadableCatalogue = 0;
    const QList<CatalogueEntry> entries = catalogue(source, &unreadableCatalogue);
    if (entries.isEmpty()) {
        result.reason = QStringLiteral("the list of tables of %1 cannot be read").arg(target.fileName());
        return result;
    }
    QFile::remove(newFile);
    {
        QFile f(newFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            result.reason = QStringLiteral("cannot create %1: %2").arg(newFile, f.errorString());
            return result;
        }
    }
    try {
        sql::ScopedConnection out(newFile, QString(), true);
        if (!out.ok())
            throw sql::SqlError(QSqlError(out.error(), out.error()));
        const QSqlDatabase db = out.db();
        sql::run(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        const QVariant appId = pragmaValue(source, QStringLiteral("application_id"));
        const QVariant version = pragmaValue(source, QStringLiteral("user_version"));
        if (appId.isValid())
            sql::run(db, QStringLiteral("PRAGMA application_id=%1").arg(appId.toLongLong()));
        if (version.isValid())
            sql::run(db, QStringLiteral("PRAGMA user_version=%1").arg(version.toLongLong()));

        QHash<QString, qint64> floors;
        {
            sql::Transaction tx(db);
            QStringList own;
            for (const CatalogueEntry &e : entries) {
                if (e.type != QLatin1String("table") || e.name.startsWith(QLatin1String("sqlite_")) || e.sql.isEmpty())
                    continue;
                sql::run(db, e.sql);
                own << e.name;
            }
            // A described table lost from the catalogue comes back empty.
            for (const schema::TableDef &t : target.tables) {
                if (!own.contains(t.name)) {
                    sql::run(db, ddl::createTableSql(t));
                    TableRecovery lostTable{t.name};
                    lostTable.unreadableRuns = 1;
                    result.tables << lostTable;
                }
            }
            for (const QString &table : own) {
                QSet<qint64> read;
                TableRecovery r = copyTable(source, db, table, &read);
                qint64 highestInIndexes = 0;
                const QSet<qint64> inIndexes = rowidsInIndexes(source, table, &highestInIndexes);
                for (qint64 id : inIndexes)
                    r.lost += read.contains(id) ? 0 : 1;
                r.lostByIndexes = r.lost > 0;
                qint64 highestRead = 0;
                for (qint64 id : read)
                    highestRead = qMax(highestRead, id);
                qint64 oldSeq = 0;
                try {
                    oldSeq = sql::scalar(source, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table})
                                 .toLongLong();
                } catch (const sql::SqlError &) {
                }
                floors.insert(table, qMax(oldSeq, qMax(highestRead, highestInIndexes)));
                // Without index entries to name them, the keys skipped over
                // unreadable pages tell how many rows may be gone (rows
                // deleted earlier among them are counted too).
                if (!r.lostByIndexes && r.unreadableRuns > 0) {
                    qint64 skipped = r.keysSkipped;
                    if (r.skippedToEnd)
                        skipped += qMax<qint64>(0, floors.value(table) - r.lastKeyRead);
                    r.lost = skipped;
                }
                result.tables << r;
            }
            tx.commit();
        }

        result.setAside = findBreakers(db, target);
        if (result.setAside.count() > 0) {
            result.setAsideFile = setAsideName();
            copyBreakers(db, result.setAside, result.setAsideFile);
        }
        {
            sql::Transaction tx(db);
            deleteBreakers(db, result.setAside);
            for (const schema::TableDef &t : target.tables) {
                for (const QString &s : ddl::createIndexSql(t, schemacheck::hasUpgradeFields(db, t)))
                    sql::run(db, s);
            }
            for (const schema::ViewDef &v : target.views)
                sql::run(db, ddl::createViewSql(v));
            for (const CatalogueEntry &e : entries) {
                if (e.type == QLatin1String("trigger") && !e.sql.isEmpty())
                    sql::run(db, e.sql);
            }
            // Only AUTOINCREMENT tables have a sequence.
            QHash<QString, qint64> autoInc;
            for (auto it = floors.cbegin(); it != floors.cend(); ++it) {
                const QVariant has = sql::scalar(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                                                    "AND name = ? AND sql LIKE '%AUTOINCREMENT%'"),
                                                 {it.key()});
                if (has.isValid())
                    autoInc.insert(it.key(), it.value());
            }
            raiseSequences(db, autoInc);
            tx.commit();
        }
        sql::run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        result.ok = true;
    } catch (const sql::SqlError &e) {
        result.reason = e.text();
    }
    if (!result.ok) {
        QFile::remove(newFile);
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(newFile + QLatin1String(suffix));
    }
    return result;
}

} // namespace rw::indexmend
