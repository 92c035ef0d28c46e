/*
 * Asks the user, checks whether rows are still in use, and deletes rows of the show database for
 * classes, shows, riders, horses, judges and owners. Each public function runs its work through
 * rowrules::guarded or rowrules::inTransaction on the store's connection. Confirmations go through
 * store.prompts(), and the Yes to All answers are kept in the shared SessionState, so once a kind
 * of row has been answered Yes to All it is not asked again until a caller switches that flag off.
 * Riders and horses share one routine set up by a RegisterKind. That routine refuses while a class
 * entry or an entry still names the row, found either by its own queries or from a UsedRows map
 * that usedRiders or usedHorses read once for a batch. deleteShow calls deleteClass for each of
 * the show's classes before removing the show's remaining rows.
 */
#include "deletions.h"

#include "datastore.h"
#include "formats.h"
#include "sql.h"

namespace rw::deletions {

namespace {

// The button set for the deletions that offer Yes to All: classes, shows, riders and horses.
const Buttons kYesNoCancelAll = Button::Yes | Button::No | Button::Cancel | Button::YesToAll;

// Turns a stored ISO date into its display form; the refusals below treat an empty result as
// "Unknown".
QString displayDate(const QVariant &isoDate)
{
    return formats::date(formats::fromIsoDate(isoDate.toString()));
}

// Deletes a class with its results and class entries inside the caller's
// transaction.
Outcome deleteClassRows(DataStore &store, qint64 classFcc)
{
    // A missing class counts as already deleted, so the function returns Done without asking.
    const QSqlDatabase db = store.db();
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Date, Identifier FROM Classes WHERE ClassFCC = ?"), {classFcc});
    if (!q.next())
        return Outcome::Done;
    const QVariant date = q.value(QStringLiteral("Date"));
    const QString identifier = q.value(QStringLiteral("Identifier")).toString();
    // With class Yes to All on, the question is skipped entirely. The flag set at 90 stays on for
    // later calls until someone clears it, as deleteShow does at 224.
    if (!store.state().classDeleteYesToAll) {
        const Answer a = store.prompts().confirm(QStringLiteral("Are you sure that you want to delete Class ") + identifier
                                                     + QStringLiteral(" dated ") + displayDate(date)
                                                     + QStringLiteral(" and all entries associated with it?"),
                                                 kYesNoCancelAll);
        if (a == Button::YesToAll)
            store.state().classDeleteYesToAll = true;
        if (const Outcome o = rowrules::outcomeOf(a); o != Outcome::Done)
            return o;
    }
    // Results are matched by the class's date and identifier read above, not by ClassFCC, so the
    // SELECT must come before the class row is deleted at 99.
    sql::exec(db, QStringLiteral("DELETE FROM ClassRecords WHERE ClassDate = ? AND ClassIdentifier = ?"), {date, identifier});
    // The class's entries go with it, as its question promises: a class entry
    // left without its class could never be deleted afterwards.
    sql::exec(db, QStringLiteral("DELETE FROM ShowClassEntries WHERE ClassFCC = ?"), {classFcc});
    // The class row goes last, after the rows that refer to it.
    sql::exec(db, QStringLiteral("DELETE FROM Classes WHERE ClassFCC = ?"), {classFcc});
    return Outcome::Done;
}

// Describes one register (riders or horses) so that deleteRegisterRow can serve both. The table
// and column names are spliced into the SQL with arg(), so they must be plain identifiers.
struct RegisterKind {
    QString question;      // "Are you sure that you want to delete Rider "
    QString classColumn;   // RiderIndex / HorseIndex in ShowClassEntries
    QString entryColumn;   // Rider / Horse in Entries
    // Deleted last, after extraTable, both by `key = index`.
    QString mainTable;
    QString extraTable;
    QString key;
    // Pointers to the SessionState members for this register, so each register keeps its own Yes
    // to All flag and last answer.
    bool SessionState::*yesToAll;
    Answer SessionState::*lastAnswer;
};

// Asks (unless this register's Yes to All is on), then refuses if the row is still used, and
// otherwise deletes the extra row and the main row together. A non-null `used` replaces the two
// usage queries with lookups in the batch maps.
Outcome deleteRegisterRow(DataStore &store, const RegisterKind &k, qint64 index, const QString &name,
                          const UsedRows *used)
{
    const QSqlDatabase db = store.db();
    SessionState &state = store.state();
    if (!(state.*k.yesToAll)) {
        const Answer a = store.prompts().confirm(k.question + name + QStringLiteral("?"), kYesNoCancelAll);
        // The answer is stored before the Cancel or No return, so callers can see what was
        // answered even when nothing was deleted.
        state.*k.lastAnswer = a;
        if (a == Button::YesToAll)
            state.*k.yesToAll = true;
        if (const Outcome o = rowrules::outcomeOf(a); o != Outcome::Done)
            return o;
    }
    const QString usedIn = QStringLiteral("The record for ") + name;
    auto unknownIfEmpty = [](const QString &date) { return date.isEmpty() ? QStringLiteral("Unknown") : date; };
    // A use in a class entry is checked before a use in an entry, so a row used in both is refused
    // with the class message.
    if (used && used->classDate.contains(index)) {
        store.prompts().error(usedIn + QStringLiteral(" cannot be deleted as it is used in a show class dated: ")
                              + unknownIfEmpty(used->classDate.value(index)));
        return Outcome::Refused;
    }
    if (used && used->showDate.contains(index)) {
        store.prompts().error(usedIn + QStringLiteral(" cannot be deleted as it is used in a show dated: ")
                              + unknownIfEmpty(used->showDate.value(index)));
        return Outcome::Refused;
    }
    // In batch mode the maps have already cleared the row, so the queries at 146 and 160 are
    // skipped.
    if (used) {
        return rowrules::inTransaction(store, [&] {
            sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.extraTable, k.key), {index});
            sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.mainTable, k.key), {index});
            return Outcome::Done;
        });
    }
    // Finds any one class entry that uses the row. The LEFT JOIN keeps class entries whose class
    // is gone, and their own Date serves as the fallback at 154.
    QSqlQuery inClass = sql::exec(db,
                                  QStringLiteral("SELECT c.Date AS ClassDate, sce.Date AS EntryDate FROM ShowClassEntries sce "
                                                 "LEFT JOIN Classes c ON c.ClassFCC = sce.ClassFCC "
                                                 "WHERE sce.%1 = ? LIMIT 1")
                                      .arg(k.classColumn),
                                  {index});
    if (inClass.next()) {
        // Example: if the joined class has no Date, displayDate gives an empty text and the class
        // entry's own Date is used instead; if that is empty too, the message says "Unknown".
        QString date = displayDate(inClass.value(QStringLiteral("ClassDate")));
        if (date.isEmpty())
            date = displayDate(inClass.value(QStringLiteral("EntryDate")));
        store.prompts().error(usedIn + QStringLiteral(" cannot be deleted as it is used in a show class dated: ")
                              + (date.isEmpty() ? QStringLiteral("Unknown") : date));
        return Outcome::Refused;
    }
    QSqlQuery inEntry = sql::exec(db,
                                  QStringLiteral("SELECT s.StartDate FROM Entries e LEFT JOIN Shows s ON s.ShowIndex = e.Show "
                                                 "WHERE e.%1 = ? LIMIT 1")
                                      .arg(k.entryColumn),
                                  {index});
    if (inEntry.next()) {
        const QString date = displayDate(inEntry.value(0));
        store.prompts().error(usedIn + QStringLiteral(" cannot be deleted as it is used in a show dated: ")
                              + (date.isEmpty() ? QStringLiteral("Unknown") : date));
        return Outcome::Refused;
    }
    // The extra row goes before the main row, in one transaction.
    return rowrules::inTransaction(store, [&] {
        sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.extraTable, k.key), {index});
        sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.mainTable, k.key), {index});
        return Outcome::Done;
    });
}

} // namespace

// Each class deletion gets its own transaction, which is what lets deleteShow keep classes deleted
// before one that was refused.
Outcome deleteClass(DataStore &store, qint64 classFcc)
{
    return rowrules::inTransaction(store, [&] { return deleteClassRows(store, classFcc); });
}

// Runs in three stages: it asks about the show, deletes each class through deleteClass, and then
// deletes the remaining class entries, entries and show row in one final transaction.
Outcome deleteShow(DataStore &store, int showIndex)
{
    const QSqlDatabase db = store.db();
    SessionState &state = store.state();
    // Counters of classes that are going anyway are not kept, and the
    // confirmations of single deletions do not apply; every path out
    // restores the switches.
    ScopedSwitch bookkeeping(state.classBookkeepingOff, true);
    ScopedSwitch entryConfirm(state.entryDeleteConfirmation, false);
    ScopedSwitch classEntryConfirm(state.classEntryDeleteConfirmation, false);
    // The query and the questions run inside guarded, and the three switches above are restored
    // when bookkeeping, entryConfirm and classEntryConfirm go out of scope.
    return rowrules::guarded(store, [&] {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT StartDate FROM Shows WHERE ShowIndex = ?"), {showIndex});
        if (!q.next())
            return Outcome::Done;
        const QVariant startDate = q.value(0);
        if (!state.showDeleteYesToAll) {
            const Answer a = store.prompts().confirm(QStringLiteral("Are you sure that you want to delete Show number ")
                                                         + QString::number(showIndex) + QStringLiteral(" dated ")
                                                         + displayDate(startDate) + QStringLiteral(" ")
                                                         + QStringLiteral(" and all classes and entries associated with it?"),
                                                     kYesNoCancelAll);
            if (a == Button::YesToAll)
                state.showDeleteYesToAll = true;
            if (const Outcome o = rowrules::outcomeOf(a); o != Outcome::Done)
                return o;
        }

        // Each class is its own deletion: classes deleted before one that is
        // answered No stay deleted.
        QList<qint64> classes;
        QSqlQuery c = sql::exec(db, QStringLiteral("SELECT ClassFCC FROM Classes WHERE Show = ? ORDER BY Date, Identifier"),
                                {showIndex});
        while (c.next())
            classes << c.value(0).toLongLong();
        // A class answered No or Cancel stops the show deletion at once. The show and the entries
        // of the classes not yet reached stay in place.
        for (qint64 classFcc : classes) {
            const Outcome o = deleteClass(store, classFcc);
            if (o != Outcome::Done)
                return o;
        }
        // Without show Yes to All, a class Yes to All given for this show's classes is cleared so
        // the next show asks about its classes again. With show Yes to All on, it carries over.
        if (!state.showDeleteYesToAll)
            state.classDeleteYesToAll = false;

        return rowrules::inTransaction(store, [&] {
            // Removes the class entries still tied to the show, including those whose class row
            // did not exist.
            sql::exec(db, QStringLiteral("DELETE FROM ShowClassEntries WHERE Show = ?"), {showIndex});
            sql::exec(db, QStringLiteral("DELETE FROM Entries WHERE Show = ?"), {showIndex});
            sql::exec(db, QStringLiteral("DELETE FROM Shows WHERE ShowIndex = ?"), {showIndex});
            return Outcome::Done;
        });
    });
}

namespace {

// Key and the date its refusal names, one row per key.
QHash<qint64, QString> datesOf(const QSqlDatabase &db, const QString &statement)
{
    // A key that appears in more than one row keeps the date from its last row, but the GROUP BY
    // queries in usedBy return one row per key.
    QHash<qint64, QString> dates;
    QSqlQuery q = sql::exec(db, statement, {});
    while (q.next())
        dates.insert(q.value(0).toLongLong(), displayDate(q.value(1)));
    return dates;
}

// Reads, in two grouped queries, every key used by class entries and every key used by entries,
// each with the smallest stored date. The column names come from usedRiders and usedHorses.
UsedRows usedBy(const QSqlDatabase &db, const QString &classColumn, const QString &entryColumn)
{
    UsedRows used;
    // COALESCE takes the class's Date and falls back to the class entry's own Date when the class
    // row is missing or has no Date, matching the single-row lookup at 153.
    used.classDate = datesOf(db, QStringLiteral("SELECT sce.%1, MIN(COALESCE(c.Date, sce.Date)) FROM ShowClassEntries sce "
                                                "LEFT JOIN Classes c ON c.ClassFCC = sce.ClassFCC "
                                                "WHERE sce.%1 IS NOT NULL GROUP BY sce.%1")
                                     .arg(classColumn));
    // A key whose show is missing gets a NULL date here; deleteRegisterRow then shows it as
    // "Unknown".
    used.showDate = datesOf(db, QStringLiteral("SELECT e.%1, MIN(s.StartDate) FROM Entries e "
                                               "LEFT JOIN Shows s ON s.ShowIndex = e.Show "
                                               "WHERE e.%1 IS NOT NULL GROUP BY e.%1")
                                    .arg(entryColumn));
    return used;
}

// A rider that no longer exists counts as deleted. Otherwise the name shown in the question and
// the refusals is the first name and surname joined by a space.
Outcome deleteRiderRow(DataStore &store, qint64 riderIndex, const UsedRows *used)
{
    return rowrules::guarded(store, [&] {
        QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT FirstName, Surname FROM Riders WHERE RiderIndex = ?"),
                                {riderIndex});
        if (!q.next())
            return Outcome::Done;
        const QString name =
            q.value(QStringLiteral("FirstName")).toString() + QLatin1Char(' ') + q.value(QStringLiteral("Surname")).toString();
        // Built once on first use and shared by both deleteRider overloads.
        static const RegisterKind kind{QStringLiteral("Are you sure that you want to delete Rider "),
                                       QStringLiteral("RiderIndex"),
                                       QStringLiteral("Rider"),
                                       QStringLiteral("Riders"),
                                       QStringLiteral("RidersExtra"),
                                       QStringLiteral("RiderIndex"),
                                       &SessionState::riderDeleteYesToAll,
                                       &SessionState::lastRiderAnswer};
        return deleteRegisterRow(store, kind, riderIndex, name, used);
    });
}

// Like deleteRiderRow, but the name shown is HorseName and the kind points at the horse tables and
// the horse Yes to All flag.
Outcome deleteHorseRow(DataStore &store, qint64 horseIndex, const UsedRows *used)
{
    return rowrules::guarded(store, [&] {
        QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT HorseName FROM Horses WHERE HorseIndex = ?"), {horseIndex});
        if (!q.next())
            return Outcome::Done;
        static const RegisterKind kind{QStringLiteral("Are you sure that you want to delete horse "),
                                       QStringLiteral("HorseIndex"),
                                       QStringLiteral("Horse"),
                                       QStringLiteral("Horses"),
                                       QStringLiteral("HorsesExtra"),
                                       QStringLiteral("HorseIndex"),
                                       &SessionState::horseDeleteYesToAll,
                                       &SessionState::lastHorseAnswer};
        return deleteRegisterRow(store, kind, horseIndex, q.value(0).toString(), used);
    });
}

} // namespace

// A null UsedRows makes deleteRegisterRow run its own usage queries for this one row.
Outcome deleteRider(DataStore &store, qint64 riderIndex)
{
    return deleteRiderRow(store, riderIndex, nullptr);
}

Outcome deleteHorse(DataStore &store, qint64 horseIndex)
{
    return deleteHorseRow(store, horseIndex, nullptr);
}

// The batch form: `used` must come from usedRiders on the same data, since a rider it does not
// list is taken to be unused.
Outcome deleteRider(DataStore &store, qint64 riderIndex, const UsedRows &used)
{
    return deleteRiderRow(store, riderIndex, &used);
}

Outcome deleteHorse(DataStore &store, qint64 horseIndex, const UsedRows &used)
{
    return deleteHorseRow(store, horseIndex, &used);
}

// Riders are found by RiderIndex in ShowClassEntries and by Rider in Entries.
UsedRows usedRiders(const QSqlDatabase &db)
{
    return usedBy(db, QStringLiteral("RiderIndex"), QStringLiteral("Rider"));
}

UsedRows usedHorses(const QSqlDatabase &db)
{
    return usedBy(db, QStringLiteral("HorseIndex"), QStringLiteral("Horse"));
}

// Offers no Yes to All and touches only JudgesExtra, with no check that the judge is used
// anywhere.
Outcome deleteJudge(DataStore &store, qint64 judgeIndex)
{
    return rowrules::guarded(store, [&] {
        const QSqlDatabase db = store.db();
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Firstname, Surname FROM JudgesExtra WHERE JudgeIndex = ?"),
                                {judgeIndex});
        if (!q.next())
            return Outcome::Done;
        const Answer a = store.prompts().confirm(QStringLiteral("Are you sure that you want to delete Judge ")
                                                     + q.value(QStringLiteral("Firstname")).toString() + QLatin1Char(' ')
                                                     + q.value(QStringLiteral("Surname")).toString(),
                                                 Button::Yes | Button::No | Button::Cancel);
        // Only Yes goes on; any other answer is passed to outcomeOf.
        if (a != Button::Yes)
            return rowrules::outcomeOf(a);
        sql::exec(db, QStringLiteral("DELETE FROM JudgesExtra WHERE JudgeIndex = ?"), {judgeIndex});
        return Outcome::Done;
    });
}

// Offers only Yes and Cancel, so any answer but Yes ends as Cancelled.
Outcome deleteOwner(DataStore &store, qint64 ownerFcc)
{
    return rowrules::guarded(store, [&] {
        const QSqlDatabase db = store.db();
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT FirstName, Surname FROM Owners WHERE OwnerFCC = ?"), {ownerFcc});
        if (!q.next())
            return Outcome::Done;
        const Answer a = store.prompts().confirm(QStringLiteral("Are you sure that you want to delete Owner: ")
                                                     + q.value(QStringLiteral("FirstName")).toString() + QLatin1Char(' ')
                                                     + q.value(QStringLiteral("Surname")).toString()
                                                     + QStringLiteral("?"),
                                                 Button::Yes | Button::Cancel);
        if (a != Button::Yes)
            return Outcome::Cancelled;
        // The horses are unlinked before the owner row goes, and both steps share one transaction,
        // so no horse is left pointing at a deleted owner key.
        return rowrules::inTransaction(store, [&] {
            sql::exec(db, QStringLiteral("UPDATE HorsesExtra SET OwnerIndex = NULL WHERE OwnerIndex = ?"), {ownerFcc});
            sql::exec(db, QStringLiteral("DELETE FROM Owners WHERE OwnerFCC = ?"), {ownerFcc});
            return Outcome::Done;
        });
    });
}

} // namespace rw::deletions
