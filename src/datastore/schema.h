#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The show database described as data: every table with its fields in their
// physical order, types, widths, required flags, keys and named indexes. The
// DDL is generated from this one description (see ddl.h).
namespace rw::schema {

enum class FieldType { Alpha, Short, Long, AutoInc, Number, Money, Date, Time, Timestamp, Logical };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Alpha;
    int width = 0;         // Alpha only
    bool required = false;
    bool upgrade = false;  // added to older databases by the schema upgrade
    // Part of a unique key of a permanent table: stored as '' (0 for
    // numbers) rather than NULL, since NULLs never clash in a unique index.
    bool uniqueKey = false;
    int maximum = 0;       // numbers: the highest value the field holds (0: its type's)
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool caseInsensitive = false;
    bool descending = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QStringList primaryKey;  // as described; an AutoInc key becomes the rowid
    QList<IndexDef> indexes; // secondary indexes, by their given names

    const FieldDef *field(const QString &fieldName) const;
    int width(const QString &fieldName) const; // 0 when not an Alpha field
    QString autoIncField() const;              // empty when none
    QStringList fieldNames(bool includeUpgradeFields = true) const;
};

struct ViewDef {
    QString name;
    QString select; // the SELECT that defines the view
};

// The permanent tables, in the order they are opened at start-up.
const QList<TableDef> &permanentTables();
// Tables created and dropped by the single window that owns them.
const QList<TableDef> &workTables();
// Lookup fields as views over the permanent tables.
const QList<ViewDef> &views();

const TableDef *table(const QString &name); // permanent or work table
const TableDef &tableRef(const QString &name); // asserts it exists

bool isNumeric(FieldType type);
QString typeName(FieldType type);

} // namespace rw::schema
