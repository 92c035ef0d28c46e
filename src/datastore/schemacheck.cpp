#include "schemacheck.h"

#include "ddl.h"
#include "dialect.h"
#include "schema.h"
#include "sql.h"

#include <QSqlQuery>

#include <algorithm>

namespace rw::schemacheck {

using schema::FieldType;
using Kind = Finding::Kind;

// Only index and view findings can be fixed by dropping and recreating the object, which loses no
// data; table and column findings reach default and stay report-only.
bool Finding::repairable() const
{
    switch (kind) {
    case Kind::MissingIndex:
    case Kind::WrongIndex:
    case Kind::MissingView:
    case Kind::WrongView:
        return true;
    default:
        return false;
    }
}

namespace {

// The type affinity a column of the field's type is declared with.
QString declaredType(FieldType type)
{
    // Alpha, Date, Time and Timestamp fall through to TEXT. compare matches this as a prefix of
    // the declared type, so a stored type such as TEXT(40) still counts as TEXT.
    switch (type) {
    case FieldType::Number:
    case FieldType::Money:
        return QStringLiteral("REAL");
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Logical:
        return QStringLiteral("INTEGER");
    default:
        return QStringLiteral("TEXT");
    }
}

// The type a server reports for a column of the field's type.
QString serverType(FieldType type)
{
    // compare matches this against information_schema's data_type as a whole string, ignoring
    // case. Each enum value has a case, so the empty return after the switch is reached only for a
    // value outside the enum.
    switch (type) {
    case FieldType::Alpha:
        return QStringLiteral("text");
    case FieldType::Number:
    case FieldType::Money:
        return QStringLiteral("double precision");
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        return QStringLiteral("integer");
    case FieldType::Logical:
        return QStringLiteral("boolean");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Time:
        return QStringLiteral("time without time zone");
    case FieldType::Timestamp:
        return QStringLiteral("timestamp without time zone");
    }
    return {};
}

// Lower-case column name -> the type it is kept as (SQLite).
QHash<QString, QString> storedColumns(const QSqlDatabase &db, const QString &table)
{
    // A table that does not exist yields no rows, so the hash comes back empty; compare takes that
    // as a missing table. Names are lowercased so lookups of described field names ignore case.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    QHash<QString, QString> columns;
    while (q.next())
        columns.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return columns;
}

// An index as the database keeps it; exists stays false when no index of that name was found.
// fields, nocase and descending run in parallel, with one entry per key column in key order.
struct StoredIndex {
    bool exists = false;
    bool unique = false;
    QString table;
    QStringList fields;
    QList<bool> nocase;
    QList<bool> descending;
};

// Every index of the schema as a server keeps it (its table, and per key
// column the name, the order and the collation), read in two queries: a
// catalogue query per index made a server's start-up slow.
QHash<QString, StoredIndex> storedServerIndexes(const QSqlDatabase &db)
{
    QHash<QString, StoredIndex> out;
    QSqlQuery head = sql::exec(db, QStringLiteral("SELECT idx.relname, tbl.relname, ix.indisunique FROM pg_index ix "
                                                  "JOIN pg_class idx ON idx.oid = ix.indexrelid "
                                                  "JOIN pg_class tbl ON tbl.oid = ix.indrelid "
                                                  "WHERE idx.relnamespace = current_schema()::regnamespace"));
    while (head.next()) {
        StoredIndex &s = out[head.value(0).toString()];
        s.exists = true;
        s.table = head.value(1).toString();
        s.unique = head.value(2).toBool();
    }
    // generate_series over indnkeyatts walks only the key columns, so included columns are left
    // out. Bit 1 of indoption marks a descending column, and a collation named nocase sets the
    // case rule. Ordering by position lets the appends build each list in key order.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT idx.relname, att.attname, (ix.indoption[ks.pos] & 1) <> 0, "
                                               "coalesce(coll.collname, '') "
                                               "FROM pg_index ix JOIN pg_class idx ON idx.oid = ix.indexrelid "
                                               "CROSS JOIN generate_series(0, ix.indnkeyatts - 1) AS ks(pos) "
                                               "JOIN pg_attribute att ON att.attrelid = ix.indrelid AND att.attnum = ix.indkey[ks.pos] "
                                               "LEFT JOIN pg_collation coll ON coll.oid = ix.indcollation[ks.pos] "
                                               "WHERE idx.relnamespace = current_schema()::regnamespace "
                                               "ORDER BY idx.relname, ks.pos"));
    while (q.next()) {
        // Rows for an index the first query did not return are skipped, so no entry is made that
        // lacks its table and unique flag.
        const auto it = out.find(q.value(0).toString());
        if (it == out.end())
            continue;
        it->fields << q.value(1).toString();
        it->descending << q.value(2).toBool();
        it->nocase << (q.value(3).toString().compare(QLatin1String("nocase"), Qt::CaseInsensitive) == 0);
    }
    return out;
}

// Every table's columns as a server keeps them, in one query: table ->
// lower-case column name -> type.
QHash<QString, QHash<QString, QString>> storedServerColumns(const QSqlDatabase &db)
{
    QHash<QString, QHash<QString, QString>> out;
    // Keyed by the table name exactly as the catalogue reports it; compare looks it up with the
    // described name as written.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT table_name, column_name, data_type FROM information_schema.columns "
                                               "WHERE table_schema = current_schema()"));
    while (q.next())
        out[q.value(0).toString()].insert(q.value(1).toString().toLower(), q.value(2).toString());
    return out;
}

// What the database holds, as the check reads it: a server's catalogue is
// read once for the whole check, SQLite's pragmas table by table.
class StoredSchema {
public:
    explicit StoredSchema(const QSqlDatabase &db) : m_db(db), m_server(dialect::isServer(db))
    {
        if (m_server) {
            m_columns = storedServerColumns(db);
            m_indexes = storedServerIndexes(db);
        }
    }
    QHash<QString, QString> columns(const QString &table) const
    {
        // A table absent from m_columns gives an empty hash, the same answer SQLite gives for a
        // missing table.
        return m_server ? m_columns.value(table) : storedColumns(m_db, table);
    }
    StoredIndex index(const QString &name) const;

private:
    QSqlDatabase m_db;
    bool m_server;
    QHash<QString, QHash<QString, QString>> m_columns;
    QHash<QString, StoredIndex> m_indexes;
};

StoredIndex storedSqliteIndex(const QSqlDatabase &db, const QString &name)
{
    StoredIndex s;
    const QVariant table =
        sql::scalar(db, QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"), {name});
    // The code takes an invalid value as "no index of that name" and returns s with exists false.
    if (!table.isValid())
        return s;
    s.exists = true;
    s.table = table.toString();
    s.unique = sql::scalar(db, QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"), {s.table, name})
                   .toInt()
        != 0;
    // key = 1 keeps only the key columns and drops the trailing rowid entry that xinfo also lists.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key = 1 "
                                               "ORDER BY seqno"),
                            {name});
    while (q.next()) {
        s.fields << q.value(0).toString();
        s.descending << (q.value(1).toInt() != 0);
        s.nocase << (q.value(2).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0);
    }
    return s;
}

StoredIndex StoredSchema::index(const QString &name) const
{
    return m_server ? m_indexes.value(name) : storedSqliteIndex(m_db, name);
}

// Returns empty when the stored index matches, or else the first difference found, checking in
// turn the table, uniqueness, column count, and each column's name, case rule and order. Example:
// wanted A;B against stored A gives "its fields are A instead of A;B".
QString sameIndex(const ddl::PhysicalIndex &want, const StoredIndex &have)
{
    if (have.table.compare(want.table, Qt::CaseInsensitive) != 0)
        return QStringLiteral("it belongs to table ") + have.table;
    if (have.unique != want.unique)
        return want.unique ? QStringLiteral("it is not unique") : QStringLiteral("it is unique");
    // Checking the count first keeps the at(i) calls on the stored lists in range inside the loop.
    if (have.fields.size() != want.fields.size())
        return QStringLiteral("its fields are %1 instead of %2")
            .arg(have.fields.join(QLatin1Char(';')), want.fields.join(QLatin1Char(';')));
    for (int i = 0; i < want.fields.size(); ++i) {
        if (have.fields.at(i).compare(want.fields.at(i), Qt::CaseInsensitive) != 0)
            return QStringLiteral("its fields are %1 instead of %2")
                .arg(have.fields.join(QLatin1Char(';')), want.fields.join(QLatin1Char(';')));
        // want.nocase is read with value(i), so any position past its end counts as false.
        // want.descending is a single flag that every stored column is compared against.
        if (have.nocase.at(i) != want.nocase.value(i))
            return QStringLiteral("the case rule of %1 differs").arg(want.fields.at(i));
        if (have.descending.at(i) != want.descending)
            return QStringLiteral("the order of %1 differs").arg(want.fields.at(i));
    }
    return {};
}

// A view must be there, be the described one, and still read.
QString viewProblem(const QSqlDatabase &db, const schema::ViewDef &v, bool *missing)
{
    *missing = false;
    // On SQLite a missing view shows up instead as no row from sqlite_master, which leaves text
    // invalid below.
    const bool server = dialect::isServer(db);
    if (server && !sql::viewExists(db, v.name)) {
        *missing = true;
        return QStringLiteral("the view is missing");
    }
    // A server rewrites a view's text: the text it was made from is its
    // comment.
    const QVariant text = server
        ? sql::scalar(db, QStringLiteral("SELECT coalesce(obj_description(to_regclass(?), 'pg_class'), '')"),
                      {ddl::quoted(v.name)})
        : sql::scalar(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"), {v.name});
    // On a server, coalesce makes the text '' when a view has no comment. Such a view is then
    // reported as differing rather than missing, and repair recreates it with its comment.
    if (!text.isValid()) {
        *missing = true;
        return QStringLiteral("the view is missing");
    }
    // simplified() makes differences in spacing and line breaks not count.
    if (text.toString().simplified() != ddl::createViewSql(v).simplified())
        return QStringLiteral("the view differs from its description");
    QSqlQuery q(db);
    // LIMIT 0 fetches no rows, but the database still has to resolve every column, so a view over
    // a dropped column fails here.
    if (!q.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(ddl::quoted(v.name))) || !q.exec())
        return QStringLiteral("the view cannot be read: ") + q.lastError().text();
    return {};
}

} // namespace

QList<Finding> compare(const QSqlDatabase &db, const Options &options)
{
    return compare(db, schema::permanentTables(), schema::views(), options);
}

void repair(const QSqlDatabase &db, const QList<Finding> &findings)
{
    repair(db, findings, schema::permanentTables(), schema::views());
}

// True when every upgrade field of the table is present as a column, ignoring case; fields without
// the upgrade flag always pass. So a table with no upgrade fields gives true.
bool hasUpgradeFields(const QSqlDatabase &db, const schema::TableDef &t)
{
    const QStringList columns = sql::columnNames(db, t.name);
    return std::all_of(t.fields.cbegin(), t.fields.cend(), [&](const schema::FieldDef &fd) {
        return !fd.upgrade || columns.contains(fd.name, Qt::CaseInsensitive);
    });
}

QList<Finding> compare(const QSqlDatabase &db, const QList<schema::TableDef> &tables,
                       const QList<schema::ViewDef> &views, const Options &options)
{
    QList<Finding> out;
    // Built once before the loop, so a server's catalogue is read once however many tables are
    // checked.
    const StoredSchema stored(db);
    for (const schema::TableDef &t : tables) {
        const bool server = dialect::isServer(db);
        const QHash<QString, QString> columns = stored.columns(t.name); // lower-case name -> type
        // An empty column list means the table is absent, and none of its columns or indexes are
        // checked.
        if (columns.isEmpty()) {
            out << Finding{Kind::MissingTable, t.name, t.name, QStringLiteral("Table does not exist: ") + t.name};
            continue;
        }
        // Turns false when an upgrade field is missing and allowed to be. physicalIndexes then
        // receives it, so the expected index set follows whether the table has been upgraded.
        bool upgraded = true;
        for (const schema::FieldDef &f : t.fields) {
            const auto it = columns.constFind(f.name.toLower());
            if (it == columns.cend()) {
                if (f.upgrade && options.allowMissingUpgradeFields) {
                    upgraded = false;
                    continue;
                }
                out << Finding{Kind::MissingColumn, t.name, f.name,
                               QStringLiteral("Field %1 is missing from table %2").arg(f.name, t.name)};
                continue;
            }
            const QString want = server ? serverType(f.type) : declaredType(f.type);
            // On a server the reported type must match in full, ignoring case; on SQLite the
            // declared type only has to start with the wanted affinity.
            if (server ? it.value().compare(want, Qt::CaseInsensitive) != 0 : !it.value().startsWith(want, Qt::CaseInsensitive))
                out << Finding{Kind::WrongColumnType, t.name, f.name,
                               QStringLiteral("Field %1 of table %2 is %3 instead of %4")
                                   .arg(f.name, t.name, it.value(), want)};
        }
        for (const ddl::PhysicalIndex &want : ddl::physicalIndexes(t, upgraded)) {
            const StoredIndex have = stored.index(want.name);
            if (!have.exists) {
                out << Finding{Kind::MissingIndex, t.name, want.name, QStringLiteral("Index %1 is missing").arg(want.name)};
                continue;
            }
            const QString difference = sameIndex(want, have);
            if (!difference.isEmpty())
                out << Finding{Kind::WrongIndex, t.name, want.name,
                               QStringLiteral("Index %1 does not match its description: %2").arg(want.name, difference)};
        }
    }
    // Views are checked after all tables. The missing flag decides between a MissingView and a
    // WrongView finding.
    for (const schema::ViewDef &v : views) {
        bool missing = false;
        const QString problem = viewProblem(db, v, &missing);
        if (!problem.isEmpty())
            out << Finding{missing ? Kind::MissingView : Kind::WrongView, v.name, v.name,
                           QStringLiteral("View %1: %2").arg(v.name, problem)};
    }
    return out;
}

void repair(const QSqlDatabase &db, const QList<Finding> &findings, const QList<schema::TableDef> &tables,
            const QList<schema::ViewDef> &views)
{
    // All rebuilds share this one transaction and are committed together at the end.
    sql::Transaction tx(db);
    for (const Finding &f : findings) {
        if (!f.repairable())
            continue;
        // The index is rebuilt from the table description, not from the finding. The table is
        // found by exact name, and a finding for a table not in the list is skipped. The index set
        // is recomputed from which upgrade fields exist now, and only the index named in the
        // finding is dropped, if present, and recreated.
        if (f.kind == Kind::MissingIndex || f.kind == Kind::WrongIndex) {
            const auto t = std::find_if(tables.cbegin(), tables.cend(),
                                        [&](const schema::TableDef &d) { return d.name == f.table; });
            if (t == tables.cend())
                continue;
            for (const ddl::PhysicalIndex &idx : ddl::physicalIndexes(*t, hasUpgradeFields(db, *t))) {
                if (idx.name != f.object)
                    continue;
                sql::run(db, QStringLiteral("DROP INDEX IF EXISTS ") + ddl::quoted(idx.name));
                sql::run(db, ddl::createIndexSql(idx));
            }
        } else {
            // Views are matched by exact name. On a server the comment is set again, because
            // viewProblem compares the comment with the description; without it, the rebuilt view
            // would be reported as differing at the next check.
            for (const schema::ViewDef &v : views) {
                if (v.name != f.object)
                    continue;
                sql::run(db, QStringLiteral("DROP VIEW IF EXISTS ") + ddl::quoted(v.name));
                sql::run(db, ddl::createViewSql(v));
                if (dialect::isServer(db))
                    sql::run(db, ddl::commentViewSql(v));
            }
        }
    }
    tx.commit();
}

} // namespace rw::schemacheck
