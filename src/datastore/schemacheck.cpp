#include "schemacheck.h"

#include "ddl.h"
#include "schema.h"
#include "sql.h"

#include <QSqlQuery>

#include <algorithm>

namespace rw::schemacheck {

using schema::FieldType;
using Kind = Finding::Kind;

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

struct StoredIndex {
    bool exists = false;
    bool unique = false;
    QString table;
    QStringList fields;
    QList<bool> nocase;
    QList<bool> descending;
};

StoredIndex storedIndex(const QSqlDatabase &db, const QString &name)
{
    StoredIndex s;
    const QVariant table =
        sql::scalar(db, QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"), {name});
    if (!table.isValid())
        return s;
    s.exists = true;
    s.table = table.toString();
    s.unique = sql::scalar(db, QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"), {s.table, name})
                   .toInt()
        != 0;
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

QString sameIndex(const ddl::PhysicalIndex &want, const StoredIndex &have)
{
    if (have.table.compare(want.table, Qt::CaseInsensitive) != 0)
        return QStringLiteral("it belongs to table ") + have.table;
    if (have.unique != want.unique)
        return want.unique ? QStringLiteral("it is not unique") : QStringLiteral("it is unique");
    if (have.fields.size() != want.fields.size())
        return QStringLiteral("its fields are %1 instead of %2")
            .arg(have.fields.join(QLatin1Char(';')), want.fields.join(QLatin1Char(';')));
    for (int i = 0; i < want.fields.size(); ++i) {
        if (have.fields.at(i).compare(want.fields.at(i), Qt::CaseInsensitive) != 0)
            return QStringLiteral("its fields are %1 instead of %2")
                .arg(have.fields.join(QLatin1Char(';')), want.fields.join(QLatin1Char(';')));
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
    const QVariant text =
        sql::scalar(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"), {v.name});
    if (!text.isValid()) {
        *missing = true;
        return QStringLiteral("the view is missing");
    }
    if (text.toString().simplified() != ddl::createViewSql(v).simplified())
        return QStringLiteral("the view differs from its description");
    QSqlQuery q(db);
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
    for (const schema::TableDef &t : tables) {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {t.name});
        QHash<QString, QString> columns; // lower-case name -> declared type
        while (q.next())
            columns.insert(q.value(0).toString().toLower(), q.value(1).toString());
        if (columns.isEmpty()) {
            out << Finding{Kind::MissingTable, t.name, t.name, QStringLiteral("Table does not exist: ") + t.name};
            continue;
        }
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
            const QString want = declaredType(f.type);
            if (!it.value().startsWith(want, Qt::CaseInsensitive))
                out << Finding{Kind::WrongColumnType, t.name, f.name,
                               QStringLiteral("Field %1 of table %2 is %3 instead of %4")
                                   .arg(f.name, t.name, it.value(), want)};
        }
        for (const ddl::PhysicalIndex &want : ddl::physicalIndexes(t, upgraded)) {
            const StoredIndex have = storedIndex(db, want.name);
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
    sql::Transaction tx(db);
    for (const Finding &f : findings) {
        if (!f.repairable())
            continue;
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
            for (const schema::ViewDef &v : views) {
                if (v.name != f.object)
                    continue;
                sql::run(db, QStringLiteral("DROP VIEW IF EXISTS ") + ddl::quoted(v.name));
                sql::run(db, ddl::createViewSql(v));
            }
        }
    }
    tx.commit();
}

} // namespace rw::schemacheck
