/*
 * Swaps two classes of a show by exchanging every column of their Classes rows except ClassFCC. It
 * then moves the show's ShowClassEntries and ClassRecords rows from one ClassFCC to the other.
 * attributesOf reads a row's fields, rowsOf decides whether a dependent table has anything to
 * move, and exchangeKeys re-keys it through the parking values -2 and -1. swap runs all of this
 * inside rowrules::inTransaction and reports through the store's prompts. choiceRefusal is a
 * separate check that turns away grouping classes.
 */
#include "classswap.h"

#include "datastore.h"
#include "sql.h"

#include <QSqlRecord>

namespace rw::classswap {

namespace {

// Every field of a class row but its key.
QVariantMap attributesOf(const QSqlDatabase &db, qint64 classFcc)
{
    QVariantMap values;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM Classes WHERE ClassFCC = ?"), {classFcc});
    // No row for the key gives an empty map, which swap treats as a missing class.
    if (!q.next())
        return values;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        // The key is left out so that writing this map into the other class's row keeps that row's
        // own ClassFCC.
        if (rec.fieldName(i).compare(QLatin1String("ClassFCC"), Qt::CaseInsensitive) != 0)
            values.insert(rec.fieldName(i), q.value(i));
    }
    return values;
}

// Moves the rows of a table keyed by ClassFCC from one class to the other
// and back, through -2 and -1 so that no key of the table is held twice on
// the way.
void exchangeKeys(const QSqlDatabase &db, const QString &table, qint64 showIndex, qint64 first, qint64 second)
{
    // With first 5 and second 8: rows of 5 park at -2, rows of 8 park at -1, then -1 becomes 5 and
    // -2 becomes 8; only rows with this Show value are touched.
    sql::update(db, table, {{QStringLiteral("ClassFCC"), -2}}, QStringLiteral("Show = ? AND ClassFCC = ?"), {showIndex, first});
    sql::update(db, table, {{QStringLiteral("ClassFCC"), -1}}, QStringLiteral("Show = ? AND ClassFCC = ?"), {showIndex, second});
    sql::update(db, table, {{QStringLiteral("ClassFCC"), first}}, QStringLiteral("Show = ? AND ClassFCC = ?"), {showIndex, -1});
    sql::update(db, table, {{QStringLiteral("ClassFCC"), second}}, QStringLiteral("Show = ? AND ClassFCC = ?"), {showIndex, -2});
}

// Counts the show's rows in the table that belong to either class; zero means there is nothing to
// re-key.
int rowsOf(const QSqlDatabase &db, const QString &table, qint64 showIndex, qint64 first, qint64 second)
{
    return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table
                               + QStringLiteral(" WHERE Show = ? AND (ClassFCC = ? OR ClassFCC = ?)"),
                       {showIndex, first, second})
        .toInt();
}

} // namespace

std::optional<QString> choiceRefusal(const QSqlDatabase &db, qint64 classFcc)
{
    const QString grouping =
        sql::scalar(db, QStringLiteral("SELECT QuillbrookeGroup FROM Classes WHERE ClassFCC = ?"), {classFcc}).toString();
    // Only the exact text "Y" refuses; any other value lets the class be chosen.
    if (grouping == QLatin1String("Y"))
        return QStringLiteral("You have selected a Quillbrooke Grouping Class") + QStringLiteral("\r\n")
            + QStringLiteral(" These classes cannot be swapped");
    return std::nullopt;
}

Outcome swap(DataStore &store, qint64 showIndex, qint64 firstFcc, qint64 secondFcc, QString *message)
{
    const QSqlDatabase db = store.db();
    QString firstId, secondId;
    const Outcome o = rowrules::inTransaction(store, [&] {
        QVariantMap first = attributesOf(db, firstFcc);
        QVariantMap second = attributesOf(db, secondFcc);
        // A missing row on either side, or the same class picked twice, refuses before anything is
        // written.
        if (first.isEmpty() || second.isEmpty() || firstFcc == secondFcc) {
            store.prompts().error(QStringLiteral("No Class records to change"));
            return Outcome::Refused;
        }
        // The identifiers are read before the rows are overwritten, because they are needed both
        // to restore them and for the final message.
        firstId = first.value(QStringLiteral("Identifier")).toString();
        secondId = second.value(QStringLiteral("Identifier")).toString();
        // "$1" and "$2" keep the Date;Identifier key free while the rows change places.
        first.insert(QStringLiteral("Identifier"), QStringLiteral("$1"));
        second.insert(QStringLiteral("Identifier"), QStringLiteral("$2"));
        // First's fields go into second's row and second's into first's; the temporary identifiers
        // "$1" and "$2" are replaced by the real ones in the next two updates.
        sql::updateRow(db, QStringLiteral("Classes"), QStringLiteral("ClassFCC"), secondFcc, first);
        sql::updateRow(db, QStringLiteral("Classes"), QStringLiteral("ClassFCC"), firstFcc, second);
        sql::updateRow(db, QStringLiteral("Classes"), QStringLiteral("ClassFCC"), secondFcc,
                       {{QStringLiteral("Identifier"), firstId}});
        sql::updateRow(db, QStringLiteral("Classes"), QStringLiteral("ClassFCC"), firstFcc,
                       {{QStringLiteral("Identifier"), secondId}});

        // Each table is checked on its own: an empty one only draws an information message and the
        // other table is still processed.
        if (rowsOf(db, QStringLiteral("ShowClassEntries"), showIndex, firstFcc, secondFcc) == 0)
            store.prompts().information(QStringLiteral("No Entries allocated to the swapped Classes"));
        else
            exchangeKeys(db, QStringLiteral("ShowClassEntries"), showIndex, firstFcc, secondFcc);
        if (rowsOf(db, QStringLiteral("ClassRecords"), showIndex, firstFcc, secondFcc) == 0)
            store.prompts().information(QStringLiteral("No records to change within classes"));
        else
            exchangeKeys(db, QStringLiteral("ClassRecords"), showIndex, firstFcc, secondFcc);
        return Outcome::Done;
    });
    // The identifiers are set inside the lambda, and the message is only built when the
    // transaction reported Done and a target was given.
    if (o == Outcome::Done && message)
        *message = QStringLiteral("Class ") + firstId + QStringLiteral(" has been swapped with Class ") + secondId;
    return o;
}

} // namespace rw::classswap
