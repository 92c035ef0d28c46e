#pragma once

#include "dialect.h"
#include "schema.h"

#include <QStringList>

// SQL text generated from the schema description.
namespace rw::ddl {

QString quoted(const QString &identifier);

// Column definition as used in CREATE TABLE and ALTER TABLE ADD COLUMN.
QString columnSql(const schema::FieldDef &field, dialect::Dialect dialect = dialect::Dialect::SQLite);

// CREATE TABLE for the table. Without upgrade fields it yields the layout of
// a database from before the schema upgrade.
QString createTableSql(const schema::TableDef &table, bool includeUpgradeFields = true,
                       const QString &nameOverride = {}, dialect::Dialect dialect = dialect::Dialect::SQLite);

// What else a server needs beside the table: a trigger that stores a NULL
// written into a key field as the field's empty value (SQLite's column
// conflict clause does that there). Empty for SQLite.
QStringList createTableExtrasSql(const schema::TableDef &table, dialect::Dialect dialect,
                                 const QString &nameOverride = {});

// The unique index carrying the described primary key (when it is not the
// AutoInc key) and every named secondary index. Index names are prefixed with
// the table name, as SQLite index names are global.
QStringList createIndexSql(const schema::TableDef &table, bool includeUpgradeFields = true);

// An index as it is kept in the database: its global name, columns, and
// per column whether it compares without regard to case.
struct PhysicalIndex {
    QString table;
    QString name;
    QStringList fields;
    QList<bool> nocase;
    bool unique = false;
    bool descending = false;
};
QList<PhysicalIndex> physicalIndexes(const schema::TableDef &table, bool includeUpgradeFields = true);
QString createIndexSql(const PhysicalIndex &index);

// The fields of the table that some unique index covers.
QStringList uniqueKeyFields(const schema::TableDef &table);
QString indexName(const schema::TableDef &table, const QString &index);
QString primaryIndexName(const schema::TableDef &table);

QString createViewSql(const schema::ViewDef &view);
// A server keeps a view's text only in its own rewritten form: the text it
// was made from is kept as the view's comment, for the schema check.
QString commentViewSql(const schema::ViewDef &view);

} // namespace rw::ddl
