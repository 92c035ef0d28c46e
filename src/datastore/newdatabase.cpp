#include "newdatabase.h"

#include "ddl.h"
#include "preferences.h"
#include "schema.h"
#include "sql.h"

namespace rw {

static void createTable(const QSqlDatabase &db, const schema::TableDef &t)
{
    sql::run(db, ddl::createTableSql(t));
    for (const QString &s : ddl::createIndexSql(t))
        sql::run(db, s);
}

void layDownNewDatabase(const QSqlDatabase &db)
{
    sql::Transaction tx(db);
    for (const schema::TableDef &t : schema::permanentTables())
        createTable(db, t);
    for (const schema::ViewDef &v : schema::views())
        sql::run(db, ddl::createViewSql(v));
    sql::insertRow(db, QStringLiteral("Preferences"), preferences::placeholderRow());
    tx.commit();
}

void ensureLookupViews(const QSqlDatabase &db)
{
    for (const schema::ViewDef &v : schema::views()) {
        const bool exists =
            sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = ?"),
                        {v.name})
                .toInt()
            > 0;
        if (!exists)
            sql::run(db, ddl::createViewSql(v));
    }
}

void recreateWorkTable(const QSqlDatabase &db, const QString &table)
{
    const schema::TableDef &t = schema::tableRef(table);
    sql::Transaction tx(db);
    sql::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + ddl::quoted(t.name));
    createTable(db, t);
    tx.commit();
}

} // namespace rw
