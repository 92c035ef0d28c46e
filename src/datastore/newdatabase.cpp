/*
 * Builds the structure of a show database from the schema definitions. Each table is created with
 * its extra statements and then its indexes, and each view from its definition. On a server
 * dialect it also adds a case-insensitive collation and view comments.
 */
#include "newdatabase.h"

#include "ddl.h"
#include "dialect.h"
#include "preferences.h"
#include "schema.h"
#include "sql.h"

namespace rw {

static void createTable(const QSqlDatabase &db, const schema::TableDef &t)
{
    const dialect::Dialect d = dialect::of(db);
    sql::run(db, ddl::createTableSql(t, true, {}, d));
    for (const QString &s : ddl::createTableExtrasSql(t, d))
        sql::run(db, s);
    for (const QString &s : ddl::createIndexSql(t))
        sql::run(db, s);
}

static void createView(const QSqlDatabase &db, const schema::ViewDef &v)
{
    sql::run(db, ddl::createViewSql(v));
    if (dialect::isServer(db))
        sql::run(db, ddl::commentViewSql(v));
}

void layDownNewDatabase(const QSqlDatabase &db)
{
    sql::Transaction tx(db);
    // The collation statement runs before any table or view is created.
    if (dialect::isServer(db))
        sql::run(db, dialect::createCaseInsensitiveCollationSql());
    for (const schema::TableDef &t : schema::permanentTables())
        createTable(db, t);
    for (const schema::ViewDef &v : schema::views())
        createView(db, v);
    sql::insertRow(db, QStringLiteral("Preferences"), preferences::placeholderRow());
    tx.commit();
}

void ensureLookupViews(const QSqlDatabase &db)
{
    for (const schema::ViewDef &v : schema::views()) {
        // A view that is found by name is left as it is, even if its definition has since changed.
        if (!sql::viewExists(db, v.name))
            createView(db, v);
    }
}

void recreateWorkTable(const QSqlDatabase &db, const QString &table)
{
    const schema::TableDef &t = schema::tableRef(table);
    sql::Transaction tx(db);
    // IF EXISTS lets the first creation go through when the table is absent.
    sql::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + ddl::quoted(t.name));
    createTable(db, t);
    tx.commit();
}

} // namespace rw
