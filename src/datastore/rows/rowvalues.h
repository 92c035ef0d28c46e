#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariantList>
#include <optional>

// What the row types of the show database share: the one column list of a
// table (its fields as the schema lists them) and the typed reads of a
// column by name.
namespace rw::rowvalues {

// "SELECT <every field of the table> FROM <table>", for a row type's readers
// to complete with their WHERE and ORDER BY.
QString selectFrom(const QString &table);

QString text(const QSqlQuery &q, const char *column);
bool isEmpty(const QSqlQuery &q, const char *column);      // NULL or an empty text
int integer(const QSqlQuery &q, const char *column);      // 0 for NULL
qint64 key(const QSqlQuery &q, const char *column);       // 0 for NULL
std::optional<qint64> optionalKey(const QSqlQuery &q, const QString &column); // nothing for NULL
double number(const QSqlQuery &q, const char *column);    // 0 for NULL
bool logical(const QSqlQuery &q, const char *column);
QDate date(const QSqlQuery &q, const char *column);       // invalid for NULL or empty
QTime time(const QSqlQuery &q, const char *column);       // invalid for NULL or empty

// Runs a statement and maps every row it returns.
template<typename Row>
QList<Row> all(const QSqlDatabase &db, const QString &statement, const QVariantList &values);
// The first row a statement returns, nothing when there is none.
template<typename Row>
std::optional<Row> first(const QSqlDatabase &db, const QString &statement, const QVariantList &values);

QSqlQuery run(const QSqlDatabase &db, const QString &statement, const QVariantList &values);

template<typename Row>
QList<Row> all(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = run(db, statement, values);
    QList<Row> rows;
    while (q.next())
        rows << Row::fromQuery(q);
    return rows;
}

template<typename Row>
std::optional<Row> first(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = run(db, statement, values);
    if (!q.next())
        return std::nullopt;
    return Row::fromQuery(q);
}

} // namespace rw::rowvalues
