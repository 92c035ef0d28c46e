#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace rw::schema {
struct FieldDef;
}

namespace rw::sql {

// An INSERT of a fixed list of fields, prepared once and run for many rows
// (a bulk writer's loop). The field names must be fields of the table's
// schema; they are never taken from outside input. Throws SqlError.
class PreparedInsert {
public:
    PreparedInsert(const QSqlDatabase &db, const QString &table, const QStringList &fields);

    // Writes one row, values in the order of the fields; returns the new
    // rowid (a server's new key from the statement, 0 without one).
    qint64 insert(const QVariantList &values);

private:
    QSqlQuery m_query;
    QList<const schema::FieldDef *> m_fields; // null: a table outside the schema
    bool m_server = false;
    bool m_returnsKey = false;
};

} // namespace rw::sql
