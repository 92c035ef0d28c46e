/*
 * Finds riders or horses not used since a cut-off, copies them into a work table for the user to
 * review, and deletes the keys read back from that table. candidates() reads the register and
 * writeList() stores the keys in RidersClearOut or HorsesClearOut in candidate order; for horses
 * it also stores the shown columns. listedKeys() reads the keys back by rowid, and deleteListed()
 * passes each one to the deletions module. deleteListed() shares the session's per-register Yes to
 * All flag with the deletion prompts and clears it at the start and end of every run.
 */
#include "clearout.h"

#include "clock.h"
#include "datastore.h"
#include "deletions.h"
#include "formats.h"
#include "rowrules.h"
#include "sessionstate.h"
#include "sql.h"
#include "worktables.h"

namespace rw::clearout {

namespace {

// Picks the session flag by pointer to member, so deleteListed can read and reset the right one
// without branching; any kind other than Riders gets the horse flag.
bool SessionState::*yesToAllOf(Register kind)
{
    return kind == Register::Riders ? &SessionState::riderDeleteYesToAll : &SessionState::horseDeleteYesToAll;
}

} // namespace

// Goes back 365 days, not one calendar year, so when a 29 February lies in between, the result is
// a day later than the same date last year.
QDate startingCutOff(const Clock &clock)
{
    return clock.today().addDays(-365);
}

QList<Candidate> candidates(const QSqlDatabase &db, Register kind, const QDate &cutOff)
{
    QList<Candidate> list;
    // The cut-off is bound as ISO text, and the test is strictly less than, so a row last used on
    // the cut-off day itself is not a candidate.
    const QString date = formats::isoDate(cutOff);
    if (kind == Register::Riders) {
        // An empty date is never used: NULL first, then the oldest.
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT RiderIndex, LastShow, Surname, FirstName, PostTown, BDNumber, "
                                               "RCNumber, TBNumber FROM Riders WHERE LastShow IS NULL OR LastShow < ? "
                                               "ORDER BY CASE WHEN LastShow IS NULL THEN 0 ELSE 1 END, LastShow, RiderIndex"),
                                {date});
        while (q.next()) {
            Candidate c;
            c.key = q.value(0).toLongLong();
            c.lastUsed = formats::fromIsoDate(q.value(1).toString());
            // shown holds the formatted date and then query columns 2 to 7, surname to TB number:
            // seven texts in the order of columnsOf(Riders).
            c.shown = {formats::date(c.lastUsed)};
            for (int column = 2; column < 8; ++column)
                c.shown << q.value(column).toString();
            list << c;
        }
        return list;
    }
    // The horse rows come from HorsesExtra left-joined to Horses, so an extra row whose Horses row
    // is gone still appears, with an empty name, BD number and passport.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT x.HorseIndex, x.ExtraHorseFCC, x.DateLastUsed, h.HorseName, "
                                           "h.HorseBDNumber, h.HorsePassportNumber FROM HorsesExtra x "
                                           "LEFT JOIN Horses h ON h.HorseIndex = x.HorseIndex "
                                           "WHERE x.DateLastUsed IS NULL OR x.DateLastUsed < ? "
                                           "ORDER BY CASE WHEN x.DateLastUsed IS NULL THEN 0 ELSE 1 END, "
                                           "x.DateLastUsed, x.HorseIndex"),
                            {date});
    while (q.next()) {
        Candidate c;
        c.key = q.value(0).toLongLong();
        c.extraKey = q.value(1).toLongLong();
        c.lastUsed = formats::fromIsoDate(q.value(2).toString());
        // writeList copies shown indices 1 to 3 into HorsesClearOut by position, so their order
        // here must stay name, BD number, passport.
        c.shown = {formats::date(c.lastUsed), q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
        list << c;
    }
    return list;
}

QStringList columnsOf(Register kind)
{
    if (kind == Register::Riders)
        return {QStringLiteral("Last Show Date"), QStringLiteral("Surname"),  QStringLiteral("First Name"),
                QStringLiteral("Post Town"),      QStringLiteral("BDNumber"), QStringLiteral("RCNumber"),
                QStringLiteral("TBNumber")};
    return {QStringLiteral("DateLastUsed"), QStringLiteral("HorseName"), QStringLiteral("BDNumber"),
            QStringLiteral("PassportNumber")};
}

QString workTableOf(Register kind)
{
    return kind == Register::Riders ? QStringLiteral("RidersClearOut") : QStringLiteral("HorsesClearOut");
}

bool writeList(DataStore &store, Register kind, const QList<Candidate> &list,
               const std::function<void(int, int)> &step)
{
    const QString table = workTableOf(kind);
    if (!worktables::createTable(store, table))
        return false;
    const Outcome o = rowrules::inTransaction(store, [&] {
        // ExtraFCC is a Short: nothing reads it, and a key above 32,767
        // would not fit, so it stays empty.
        QSqlQuery insert = sql::prepare(
            store.db(), kind == Register::Riders
                            ? QStringLiteral("INSERT INTO RidersClearOut (FCC) VALUES (?)")
                            : QStringLiteral("INSERT INTO HorsesClearOut (FCC, DateLastUsed, HorseName, BDNumber, "
                                             "PassportNumber) VALUES (?, ?, ?, ?, ?)"));
        int done = 0;
        for (const Candidate &c : list) {
            // Riders keep only the key; horses also store the date as ISO text and the three shown
            // texts, taken from shown by position.
            if (kind == Register::Riders)
                sql::execPrepared(insert, {c.key});
            else
                sql::execPrepared(insert, {c.key, formats::isoDate(c.lastUsed), c.shown.value(1), c.shown.value(2),
                                           c.shown.value(3)});
            // done counts from 1, so the last call is step(total, total); an empty list never
            // calls step.
            if (step)
                step(++done, int(list.size()));
        }
        return Outcome::Done;
    });
    return o == Outcome::Done;
}

QList<qint64> listedKeys(DataStore &store, Register kind)
{
    QList<qint64> keys;
    rowrules::guarded(store, [&] {
        // rowid follows insertion order, so in a table writeList has just filled the keys come
        // back in candidate order: never used first, then oldest.
        QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT FCC FROM %1 ORDER BY rowid").arg(workTableOf(kind)), {});
        while (q.next())
            keys << q.value(0).toLongLong();
        return Outcome::Done;
    });
    return keys;
}

RunResult deleteListed(DataStore &store, Register kind, const QList<qint64> &keys)
{
    RunResult result;
    bool SessionState::*yesToAll = yesToAllOf(kind);
    // Cleared first so that a Yes to All given in an earlier run cannot skip this run's questions.
    store.state().*yesToAll = false;
    const bool riders = kind == Register::Riders;
    // The in-use rows are read once here and handed to every deletion; if that read does not
    // finish, nothing is deleted and the empty result is returned.
    deletions::UsedRows used;
    if (rowrules::guarded(store, [&] {
            used = riders ? deletions::usedRiders(store.db()) : deletions::usedHorses(store.db());
            return Outcome::Done;
        })
        != Outcome::Done) {
        store.state().*yesToAll = false;
        return result;
    }
    const QString keyField = riders ? QStringLiteral("RiderIndex") : QStringLiteral("HorseIndex");
    const QString table = riders ? QStringLiteral("Riders") : QStringLiteral("Horses");
    // One row: false when the run ends here.
    auto deleteOne = [&](qint64 key) {
        bool present = false;
        // A failed lookup ends the run; a row that is already gone only reports not found, and the
        // run moves on to the next key.
        if (rowrules::guarded(store, [&] {
                present = sql::scalar(store.db(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, keyField),
                                      {key})
                              .isValid();
                return Outcome::Done;
            })
            != Outcome::Done)
            return false;
        if (!present) {
            store.prompts().error((riders ? QStringLiteral("Rider Index: ") : QStringLiteral("Horse Index: "))
                                  + QString::number(key) + QStringLiteral(" not found"));
            return true;
        }
        // Done counts a deletion. Cancelled sets stopped and ends the run, Failed ends it without
        // setting stopped, and any other outcome moves on. Because the loop ends on Cancelled, the
        // last value assigned to stopped is the one kept.
        const Outcome o = riders ? deletions::deleteRider(store, key, used) : deletions::deleteHorse(store, key, used);
        if (o == Outcome::Done)
            ++result.deleted;
        result.stopped = o == Outcome::Cancelled;
        return o != Outcome::Cancelled && o != Outcome::Failed;
    };
    qsizetype next = 0;
    bool goOn = true;
    // Keys are handled one at a time until one of them ends the run or the Yes to All flag becomes
    // set during a deletion. Example: keys 5, 9, 12, 20, with Yes on 5 and Yes to All on 9, leave
    // next at 2, so 12 and 20 are handled in the transaction below.
    while (goOn && next < keys.size() && !(store.state().*yesToAll))
        goOn = deleteOne(keys.at(next++));
    if (goOn && next < keys.size()) {
        // Yes to All: no more questions, so the rest go in one transaction
        // (each row still under its own savepoint, so a refusal keeps the others).
        rowrules::inTransaction(store, [&] {
            while (goOn && next < keys.size())
                goOn = deleteOne(keys.at(next++));
            return Outcome::Done;
        });
    }
    store.state().*yesToAll = false;
    return result;
}

} // namespace rw::clearout
