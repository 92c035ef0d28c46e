/*
 * Turns the schema's table, field, index and view descriptions into SQLite statements: column
 * definitions with named constraints, CREATE TABLE, CREATE INDEX and CREATE VIEW. physicalIndexes
 * decides which indexes a table really gets, and both createIndexSql overloads and uniqueKeyFields
 * build on its answer. With includeUpgradeFields false, upgrade fields are left out of the table,
 * along with every index that names one. Each constraint is named by a prefix and the field name
 * (width_, range_, key_, required_ and so on).
 */
#include "ddl.h"

#include <algorithm>

namespace rw::ddl {

using schema::FieldDef;
using schema::FieldType;
using schema::TableDef;

// Embedded double quotes are doubled before wrapping, so a"b becomes "a""b" and any name is a
// valid identifier.
QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString columnSql(const FieldDef &f)
{
    const QString q = quoted(f.name);
    QString sql = q + QLatin1Char(' ');
    switch (f.type) {
    case FieldType::Alpha:
        // For a field Name of width 20 this yields TEXT CONSTRAINT "width_Name"
        // CHECK(length("Name") <= 20); the first arg fills %1 and %2, the second fills %3.
        sql += QStringLiteral("TEXT CONSTRAINT %1 CHECK(length(%2) <= %3)")
                   .arg(quoted("width_" + f.name), q)
                   .arg(f.width);
        break;
    case FieldType::Short:
        sql += QStringLiteral("INTEGER CONSTRAINT %1 CHECK(%2 BETWEEN -32768 AND 32767)")
                   .arg(quoted("range_" + f.name), q);
        break;
    case FieldType::Long:
        sql += QStringLiteral("INTEGER");
        break;
    case FieldType::AutoInc:
        sql += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        break;
    case FieldType::Number:
    case FieldType::Money:
        sql += QStringLiteral("REAL");
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
        sql += QStringLiteral("TEXT");
        break;
    case FieldType::Logical:
        sql += QStringLiteral("INTEGER CONSTRAINT %1 CHECK(%2 IN (0, 1))").arg(quoted("logical_" + f.name), q);
        break;
    }
    // A maximum of zero or less means no upper bound, and it is applied only to numeric types,
    // after any range or logical check.
    if (f.maximum > 0 && schema::isNumeric(f.type))
        sql += QStringLiteral(" CONSTRAINT %1 CHECK(%2 <= %3)").arg(quoted("maximum_" + f.name), q).arg(f.maximum);
    // The AutoInc field is excluded because it is the INTEGER PRIMARY KEY, which SQLite fills
    // itself; required key fields take the plain NOT NULL below, so a NULL there fails instead of
    // being replaced.
    if (f.uniqueKey && !f.required && f.type != FieldType::AutoInc) {
        // A NULL written into a key field is stored as the field's empty
        // value, so that the unique index sees two equal keys as a clash.
        sql += QStringLiteral(" CONSTRAINT %1 NOT NULL ON CONFLICT REPLACE DEFAULT %2")
                   .arg(quoted("key_" + f.name), f.type == FieldType::Alpha ? QStringLiteral("''") : QStringLiteral("0"));
    }
    if (f.required && f.type != FieldType::AutoInc) {
        sql += QStringLiteral(" CONSTRAINT %1 NOT NULL").arg(quoted("required_" + f.name));
        // A blank text is an empty field, as in the original tables.
        if (f.type == FieldType::Alpha || f.type == FieldType::Date || f.type == FieldType::Time)
            sql += QStringLiteral(" CONSTRAINT %1 CHECK(%2 <> '')").arg(quoted("blank_" + f.name), q);
    }
    return sql;
}

// A non-empty nameOverride creates the same layout under another table name; the fields keep the
// definition's order.
QString createTableSql(const TableDef &table, bool includeUpgradeFields, const QString &nameOverride)
{
    QStringList cols;
    for (const FieldDef &f : table.fields) {
        if (includeUpgradeFields || !f.upgrade)
            cols << columnSql(f);
    }
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(quoted(nameOverride.isEmpty() ? table.name : nameOverride), cols.join(QStringLiteral(",\n  ")));
}

QString indexName(const TableDef &table, const QString &index)
{
    return table.name + QLatin1Char('_') + index;
}

QString primaryIndexName(const TableDef &table)
{
    return indexName(table, QStringLiteral("PRIMARY"));
}

static QString indexSql(const PhysicalIndex &idx)
{
    QStringList cols;
    for (int i = 0; i < idx.fields.size(); ++i) {
        QString c = quoted(idx.fields.at(i));
        // QList::value gives false past the end, so a short nocase list means case-sensitive
        // columns; descending applies to every column alike.
        if (idx.nocase.value(i))
            c += QStringLiteral(" COLLATE NOCASE");
        if (idx.descending)
            c += QStringLiteral(" DESC");
        cols << c;
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(idx.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(idx.name), quoted(idx.table),
             cols.join(QStringLiteral(", ")));
}

static PhysicalIndex physical(const TableDef &table, const QString &name, const QStringList &fields, bool unique,
                              bool caseInsensitive, bool descending)
{
    // Members in order: table, index name, fields, an empty nocase list filled below, unique,
    // descending.
    PhysicalIndex idx{table.name, name, fields, {}, unique, descending};
    for (const QString &fn : fields) {
        const FieldDef *f = table.field(fn);
        // NOCASE applies only to Alpha fields the table defines; a field it does not know gets
        // false.
        idx.nocase << (caseInsensitive && f && f->type == FieldType::Alpha);
    }
    return idx;
}

QList<PhysicalIndex> physicalIndexes(const TableDef &table, bool includeUpgradeFields)
{
    QList<PhysicalIndex> out;
    const QString autoInc = table.autoIncField();
    const FieldDef *autoIncDef = autoInc.isEmpty() ? nullptr : table.field(autoInc);
    const bool autoIncPresent = autoIncDef && (includeUpgradeFields || !autoIncDef->upgrade);
    // A key that is just the AutoInc field is the rowid itself and needs no index.
    const bool keyIsRowid = autoIncPresent && table.primaryKey == QStringList{autoInc};
    // A named index on exactly the key's fields carries the key itself, so
    // the key is not kept twice.
    const bool keyHasNamedIndex = std::any_of(table.indexes.cbegin(), table.indexes.cend(), [&](const schema::IndexDef &idx) {
        return idx.fields == table.primaryKey && !idx.descending && !idx.caseInsensitive;
    });
    // For example, a table T keyed on {ShowNo, ClassNo} with no plain named index on those fields
    // gets a unique index named T_PRIMARY.
    const bool separateKey = !table.primaryKey.isEmpty() && !keyIsRowid && !keyHasNamedIndex;
    if (separateKey)
        out << physical(table, primaryIndexName(table), table.primaryKey, true, false, false);
    for (const schema::IndexDef &idx : table.indexes) {
        bool usable = true;
        for (const QString &fn : idx.fields) {
            const FieldDef *f = table.field(fn);
            // An index naming an unknown field, or an upgrade field while those are excluded, is
            // dropped whole.
            if (!f || (!includeUpgradeFields && f->upgrade))
                usable = false;
        }
        // When a named index stands in for the key, it is made unique even if its definition is
        // not, so the key stays enforced.
        const bool carriesKey = !separateKey && !keyIsRowid && idx.fields == table.primaryKey;
        if (usable)
            out << physical(table, indexName(table, idx.name), idx.fields, idx.unique || carriesKey,
                            idx.caseInsensitive, idx.descending);
    }
    return out;
}

QString createIndexSql(const PhysicalIndex &index)
{
    return indexSql(index);
}

QStringList createIndexSql(const TableDef &table, bool includeUpgradeFields)
{
    QStringList out;
    for (const PhysicalIndex &idx : physicalIndexes(table, includeUpgradeFields))
        out << indexSql(idx);
    return out;
}

// Counts upgrade fields too; each field appears once, compared case-insensitively, in the order
// first met.
QStringList uniqueKeyFields(const TableDef &table)
{
    QStringList out;
    for (const PhysicalIndex &idx : physicalIndexes(table, true)) {
        if (!idx.unique)
            continue;
        for (const QString &f : idx.fields) {
            if (!out.contains(f, Qt::CaseInsensitive))
                out << f;
        }
    }
    return out;
}

QString createViewSql(const schema::ViewDef &view)
{
    // The view's select text goes in as written, unquoted and unchecked.
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(view.name), view.select);
}

} // namespace rw::ddl
