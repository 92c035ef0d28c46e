/*
 * Writes class results into ClassRecords and finds the class a result belongs to. Inserts and
 * updates each run in their own transaction through rowrules, with ClassTestStandard cut to its
 * column width first. A unique violation on the result key is explained and turned into Refused,
 * and any other database error is thrown on out of the transaction's lambda. moveResults runs in
 * the caller's transaction instead.
 */
#include "classrecordrules.h"

#include "datastore.h"
#include "ddl.h"
#include "formats.h"
#include "schema.h"
#include "sql.h"

namespace rw::classrecordrules {

namespace {

// The test library allows a longer standard than a result holds: the result
// keeps the first characters, as many as its field takes.
QVariantMap fittedToResults(QVariantMap row)
{
    const QString field = QStringLiteral("ClassTestStandard");
    const auto it = row.find(field);
    // Only a present string value is cut; example: with a width of 10, "ABCDEFGHIJKL" becomes
    // "ABCDEFGHIJ".
    if (it != row.end() && it->typeId() == QMetaType::QString)
        *it = it->toString().left(schema::tableRef(QStringLiteral("ClassRecords")).width(field));
    return row;
}

// A unique violation on any other index is not this clash, and the callers rethrow it.
bool isResultKeyClash(const sql::SqlError &e)
{
    // SQLite names the key's columns, a server the index that carries it.
    return e.isUniqueViolation()
        && (e.constraintName().startsWith(QLatin1String("ClassRecords.ClassDate"))
            || e.constraintName() == ddl::primaryIndexName(schema::tableRef(QStringLiteral("ClassRecords"))));
}

} // namespace

std::optional<qint64> classOfResult(DataStore &store, const QDate &classDate, const QString &classIdentifier)
{
    // Returns nothing, without a warning, while bookkeeping is off.
    if (store.state().classBookkeepingOff)
        return std::nullopt;
    const QVariant fcc = sql::scalar(store.db(), QStringLiteral("SELECT ClassFCC FROM Classes WHERE Date = ? AND Identifier = ?"),
                                     {formats::isoDate(classDate), classIdentifier});
    // An invalid value means no class has that date and identifier.
    if (!fcc.isValid()) {
        store.prompts().warning(QStringLiteral("Class record not found"));
        return std::nullopt;
    }
    return fcc.toLongLong();
}

std::optional<qint64> insertResult(DataStore &store, const QVariantMap &row, Outcome *outcome)
{
    // Stays 0 unless the insert succeeds; keyWhenDone decides what the caller gets from the key
    // and outcome.
    qint64 key = 0;
    const Outcome o = rowrules::inTransaction(store, [&] {
        try {
            key = sql::insertRow(store.db(), QStringLiteral("ClassRecords"), fittedToResults(row));
            return Outcome::Done;
        } catch (const sql::SqlError &e) {
            if (!isResultKeyClash(e))
                throw;
            // The explanation comes first, then the key violation, so the user reads them in that
            // order.
            store.prompts().error(kResultKeyClash);
            store.prompts().error(rowrules::kKeyViolation);
            return Outcome::Refused;
        }
    });
    return rowrules::keyWhenDone(o, key, outcome);
}

Outcome updateResult(DataStore &store, qint64 classEntriesFcc, const QVariantMap &changes)
{
    return rowrules::inTransaction(store, [&] {
        try {
            // The row is found by its ClassEntriesFCC; the same fitting applies to a changed
            // standard.
            sql::updateRow(store.db(), QStringLiteral("ClassRecords"), QStringLiteral("ClassEntriesFCC"),
                           classEntriesFcc, fittedToResults(changes));
            return Outcome::Done;
        } catch (const sql::SqlError &e) {
            if (!isResultKeyClash(e))
                throw;
            store.prompts().error(QStringLiteral(
                "The combination of Date, Identifier, Test, Horse, Rider Surname and Rider First Name must be unique. "
                "Click OK to this message and the following Key Violation message and change one of the fields. However "
                "if the next message is Master Record Missing this means that the Date and Class Idenifier does not point "
                "to an existing class and needs to be changed"));
            store.prompts().error(rowrules::kKeyViolation);
            return Outcome::Refused;
        }
    });
}

void moveResults(DataStore &store, const QString &oldDate, const QString &oldIdentifier, const QString &newDate,
                 const QString &newIdentifier)
{
    // Every result under the old date and identifier moves; none at all is no error.
    sql::exec(store.db(),
              QStringLiteral("UPDATE ClassRecords SET ClassDate = ?, ClassIdentifier = ? "
                             "WHERE ClassDate = ? AND ClassIdentifier = ?"),
              {newDate, newIdentifier, oldDate, oldIdentifier});
}

} // namespace rw::classrecordrules
