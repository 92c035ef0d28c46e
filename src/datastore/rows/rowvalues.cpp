/*
 * Supplies the pieces that every row type reads with: a cached SELECT that names each field a
 * table has in the schema, typed readers that turn NULL into zero, an empty value or an invalid
 * value, and the run helper through which all and first execute their statements.
 */
#include "rowvalues.h"

#include "ddl.h"
#include "formats.h"
#include "schema.h"
#include "sql.h"

#include <QHash>
#include <QMutex>

namespace rw::rowvalues {

QString selectFrom(const QString &table)
{
    // Built once per table: the readers run in loops (bridle numbers, reports).
    static QMutex mutex;
    static QHash<QString, QString> statements;
    // Every caller shares the static hash, so both the lookup and the insert happen under the
    // lock. tableRef requires a known table name.
    QMutexLocker lock(&mutex);
    auto it = statements.constFind(table);
    if (it != statements.constEnd())
        return *it;
    QStringList columns;
    // Passing true keeps the upgrade fields, so the statement for ClassRecords names the judge and
    // TQ columns and ClassEntriesFCC.
    for (const QString &name : schema::tableRef(table).fieldNames(true))
        columns << ddl::quoted(name);
    const QString statement =
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + ddl::quoted(table);
    statements.insert(table, statement);
    return statement;
}

QString text(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toString();
}

bool isEmpty(const QSqlQuery &q, const char *column)
{
    const QVariant v = q.value(QLatin1String(column));
    // A NULL counts as empty, but a stored 0 does not, because its text is "0".
    return v.isNull() || v.toString().isEmpty();
}

int integer(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toInt();
}

qint64 key(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toLongLong();
}

std::optional<qint64> optionalKey(const QSqlQuery &q, const QString &column)
{
    const QVariant v = q.value(column);
    // Unlike key(), this tells a NULL apart from a stored 0.
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

double number(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toDouble();
}

bool logical(const QSqlQuery &q, const char *column)
{
    // A NULL, or a text that does not convert to an integer, gives 0 and so false.
    return q.value(QLatin1String(column)).toInt() != 0;
}

QDate date(const QSqlQuery &q, const char *column)
{
    return formats::fromIsoDate(text(q, column));
}

QTime time(const QSqlQuery &q, const char *column)
{
    return formats::fromIsoTime(text(q, column));
}

QSqlQuery run(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    return sql::exec(db, statement, values);
}

} // namespace rw::rowvalues
