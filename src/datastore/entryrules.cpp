/*
 * Adds and removes class entries and entries, keeping each class's Entries count in step through
 * classwrite::adjustEntries. A row that counts (bookkeeping not switched off and not a break row)
 * moves the count by one before the insert or delete. If the class row is missing, the change is
 * refused after a warning. deleteEntry removes every class entry under one bridle number through
 * the same per-row routine that deleteClassEntry uses, and then the Entries row, all inside one
 * inTransaction call; SessionState's confirmation switches decide whether each step asks.
 */
#include "entryrules.h"

#include "classwrite.h"
#include "datastore.h"
#include "rowkinds.h"
#include "sql.h"

namespace rw::entryrules {

namespace {

// Raises or lowers the class's Entries count. Returns false (after the
// warning) when the class is not there.
bool adjustClassCount(DataStore &store, qint64 classFcc, int delta)
{
    // Reports a missing class with the number it was given; with delta 0 it still reports a class
    // that is not there.
    if (classwrite::adjustEntries(store, classFcc, delta))
        return true;
    store.prompts().warning(QStringLiteral("Show Class ") + QString::number(classFcc) + QStringLiteral(" record not found"));
    return false;
}

// deleteShow switches bookkeeping off while it deletes whole classes, and break rows never count
// toward a class.
bool countsForClass(DataStore &store, const QString &horseName)
{
    return !store.state().classBookkeepingOff && !rowkinds::isBreak(horseName);
}

// Deletes one class entry inside the caller's transaction.
Outcome deleteClassEntryRow(DataStore &store, qint64 fcc)
{
    const QSqlDatabase db = store.db();
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT BridleNumber, BaseBridleNumber, ClassFCC, HorseName "
                                           "FROM ShowClassEntries WHERE FCC = ?"),
                            {fcc});
    if (!q.next())
        return Outcome::Done;
    const qint64 bridle = q.value(QStringLiteral("BridleNumber")).toLongLong();
    const qint64 base = q.value(QStringLiteral("BaseBridleNumber")).toLongLong();
    const qint64 classFcc = q.value(QStringLiteral("ClassFCC")).toLongLong();
    const QString horseName = q.value(QStringLiteral("HorseName")).toString();

    // Example: a row with BaseBridleNumber 0 and BridleNumber 45 is asked about as 45; a nonzero
    // base number is shown instead of the bridle number.
    if (store.state().classEntryDeleteConfirmation) {
        const Answer a = store.prompts().confirm(QStringLiteral("Are you sure that you want to delete Bridle Number ")
                                                     + QString::number(base != 0 ? base : bridle)
                                                     + QStringLiteral(" from this Class?"),
                                                 Button::Yes | Button::No | Button::Cancel);
        if (a != Button::Yes)
            return rowrules::outcomeOf(a);
    }
    // The count is lowered before the delete. If the class is missing, the row is kept and the
    // call ends as Refused.
    if (countsForClass(store, horseName) && !adjustClassCount(store, classFcc, -1))
        return Outcome::Refused;
    sql::exec(db, QStringLiteral("DELETE FROM ShowClassEntries WHERE FCC = ?"), {fcc});
    return Outcome::Done;
}

} // namespace

// Raises the class count before inserting, in one transaction. A duplicate key is reported with
// rowrules::kKeyViolation and ends as Refused, while any other SqlError is rethrown. The outcome
// and the new FCC are then handed to keyWhenDone.
std::optional<qint64> addClassEntry(DataStore &store, const QVariantMap &row, Outcome *outcome)
{
    const QSqlDatabase db = store.db();
    // Stays 0 unless insertRow ran; keyWhenDone receives it together with the outcome.
    qint64 fcc = 0;
    const Outcome o = rowrules::inTransaction(store, [&] {
        if (countsForClass(store, row.value(QStringLiteral("HorseName")).toString())
            && !adjustClassCount(store, row.value(QStringLiteral("ClassFCC")).toLongLong(), +1))
            return Outcome::Refused;
        try {
            fcc = sql::insertRow(db, QStringLiteral("ShowClassEntries"), row);
        } catch (const sql::SqlError &e) {
            if (!e.isUniqueViolation())
                throw;
            store.prompts().error(rowrules::kKeyViolation);
            return Outcome::Refused;
        }
        return Outcome::Done;
    });
    return rowrules::keyWhenDone(o, fcc, outcome);
}

Outcome deleteClassEntry(DataStore &store, qint64 fcc)
{
    return rowrules::inTransaction(store, [&] { return deleteClassEntryRow(store, fcc); });
}

// Does the same bookkeeping and delete as deleteClassEntryRow, but never asks and opens no
// transaction of its own. A missing row returns Done.
Outcome removeClassEntry(DataStore &store, qint64 fcc)
{
    const QSqlDatabase db = store.db();
    // An invalid QVariant here means no such class entry.
    const QVariant classFcc = sql::scalar(db, QStringLiteral("SELECT ClassFCC FROM ShowClassEntries WHERE FCC = ?"), {fcc});
    if (!classFcc.isValid())
        return Outcome::Done;
    const QString horseName =
        sql::scalar(db, QStringLiteral("SELECT HorseName FROM ShowClassEntries WHERE FCC = ?"), {fcc}).toString();
    if (countsForClass(store, horseName) && !adjustClassCount(store, classFcc.toLongLong(), -1))
        return Outcome::Refused;
    sql::exec(db, QStringLiteral("DELETE FROM ShowClassEntries WHERE FCC = ?"), {fcc});
    return Outcome::Done;
}

// Asks once for the whole entry before the transaction opens. Inside it, each class entry may
// still ask when classEntryDeleteConfirmation is on.
Outcome deleteEntry(DataStore &store, int showIndex, int bridleNumber)
{
    if (store.state().entryDeleteConfirmation) {
        const Answer a = store.prompts().confirm(QStringLiteral("Are you sure that you want to delete entry ")
                                                     + QString::number(bridleNumber)
                                                     + QStringLiteral(" from all Classes?"),
                                                 Button::Yes | Button::No | Button::Cancel);
        if (a != Button::Yes)
            return rowrules::outcomeOf(a);
    }
    const QSqlDatabase db = store.db();
    return rowrules::inTransaction(store, [&] {
        QList<qint64> rows;
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT FCC FROM ShowClassEntries WHERE Show = ? AND BridleNumber = ? "
                                                   "ORDER BY FCC"),
                                {showIndex, bridleNumber});
        while (q.next())
            rows << q.value(0).toLongLong();
        // The class entries go in FCC order. The first one refused or answered No stops the loop,
        // and the Entries row at 776 is then not deleted.
        for (qint64 fcc : rows) {
            const Outcome o = deleteClassEntryRow(store, fcc);
            if (o != Outcome::Done)
                return o;
        }
        sql::exec(db, QStringLiteral("DELETE FROM Entries WHERE Show = ? AND BridleNumber = ?"), {showIndex, bridleNumber});
        return Outcome::Done;
    });
}

} // namespace rw::entryrules
