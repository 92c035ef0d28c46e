/*
 * Writes Classes rows. writeClass reads the class's current date and identifier and refuses a
 * change that would land on another class's pair. It then updates the row and moves its results to
 * the new pair through classrecordrules::moveResults. updateClass wraps writeClass in
 * rowrules::inTransaction; insertClass and the two counter functions run inside the caller's
 * transaction.
 */
#include "classwrite.h"

#include "classrecordrules.h"
#include "datastore.h"
#include "formats.h"
#include "sql.h"

namespace rw::classwrite {

QString clashMessage(const QString &identifier, const QDate &date)
{
    return QStringLiteral("There is already a Class ") + identifier + QStringLiteral(" dated ") + formats::date(date);
}

Outcome writeClass(DataStore &store, qint64 classFcc, const QVariantMap &changes)
{
    const QSqlDatabase db = store.db();
    // A ClassFCC with no row is refused with a message before anything is written.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Date, Identifier FROM Classes WHERE ClassFCC = ?"), {classFcc});
    if (!q.next()) {
        store.prompts().error(QStringLiteral("Class Record Not Located"));
        return Outcome::Refused;
    }
    const QString oldDate = q.value(QStringLiteral("Date")).toString();
    const QString oldIdentifier = q.value(QStringLiteral("Identifier")).toString();
    // A field missing from changes keeps its old value. Changing only Identifier from "03" to "04"
    // compares the old date with "04", and moved is true.
    const QString newDate = changes.value(QStringLiteral("Date"), oldDate).toString();
    const QString newIdentifier = changes.value(QStringLiteral("Identifier"), oldIdentifier).toString();
    const bool moved = newDate != oldDate || newIdentifier != oldIdentifier;
    if (moved) {
        // ClassFCC <> ? leaves the class itself out, so rewriting its own date and identifier is
        // no clash.
        const QVariant other = sql::scalar(
            db, QStringLiteral("SELECT ClassFCC FROM Classes WHERE Date = ? AND Identifier = ? AND ClassFCC <> ?"),
            {newDate, newIdentifier, classFcc});
        if (other.isValid()) {
            store.prompts().error(clashMessage(newIdentifier, formats::fromIsoDate(newDate)));
            return Outcome::Refused;
        }
    }
    // The row is written first, then its results are moved using both the old and the new date and
    // identifier.
    sql::updateRow(db, QStringLiteral("Classes"), QStringLiteral("ClassFCC"), classFcc, changes);
    if (moved)
        classrecordrules::moveResults(store, oldDate, oldIdentifier, newDate, newIdentifier);
    return Outcome::Done;
}

qint64 insertClass(DataStore &store, const QVariantMap &row)
{
    return sql::insertRow(store.db(), QStringLiteral("Classes"), row);
}

Outcome updateClass(DataStore &store, qint64 classFcc, const QVariantMap &changes)
{
    return rowrules::inTransaction(store, [&] { return writeClass(store, classFcc, changes); });
}

bool adjustEntries(DataStore &store, qint64 classFcc, int delta)
{
    // coalesce makes a NULL Entries count from 0, so a delta of 1 on such a class gives 1, and a
    // negative delta lowers the count.
    QSqlQuery q = sql::exec(store.db(),
                            QStringLiteral("UPDATE Classes SET Entries = coalesce(Entries, 0) + ? WHERE ClassFCC = ?"),
                            {delta, classFcc});
    // No affected row means no class has that ClassFCC.
    return q.numRowsAffected() > 0;
}

int setStartersFromResults(DataStore &store, qint64 showIndex)
{
    // Results belong to their class by its date and identifier, so class "01"
    // on two days of a show counts its own results only.
    QSqlQuery q = sql::exec(store.db(), QStringLiteral(
        "UPDATE Classes SET Starters = ("
        "  SELECT COUNT(*) FROM ClassRecords r"
        "  WHERE r.ClassDate = Classes.Date AND r.ClassIdentifier = Classes.Identifier"
        "    AND COALESCE(r.OpenRestrictedHors, '') <> 'H') "
        "WHERE Show = ?"), {showIndex});
    // Gives the number of classes updated, which includes classes set to 0 because they have no
    // counted results.
    return q.numRowsAffected();
}

} // namespace rw::classwrite
