/*
 * Renumbers the bridle numbers of one show. keyTyped and checkNumbers vet the two number boxes,
 * confirm asks three questions, and renumber does the work inside one rowrules transaction.
 * renumber reads the show's entries in show, horse, rider order, deletes those without a horse,
 * and maps each competitor's old number to a new one. It then removes breaks, clears not-together
 * links, deletes class entries left without an entry, and moves entries and class entries to their
 * new numbers. The show's stored numbering is written inside the transaction and realigned after
 * it commits.
 */
#include "renumbering.h"

#include "bridlenumbers.h"
#include "datastore.h"
#include "entryrules.h"
#include "sql.h"

#include <QHash>
#include <QSet>
#include <tuple>

namespace rw::renumbering {

namespace {

// The largest bridle number. It is the end of set when that box is blank, and the cap on how many
// competitors one run can number.
constexpr int kHighestNumber = 999;

struct OldEntry {
    int bridle = 0;
    qint64 horse = 0;
};

// A missing rider still yields a one-space name after its error message, so the link warning can
// be built anyway.
QString riderName(const QSqlDatabase &db, qint64 riderIndex, Prompts &prompts)
{
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT FirstName, Surname FROM Riders WHERE RiderIndex = ?"), {riderIndex});
    if (q.next())
        return q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    prompts.error(QStringLiteral("No Rider record for index number ") + QString::number(riderIndex));
    return QStringLiteral(" ");
}

QString classIdentifier(const QSqlDatabase &db, qint64 classFcc, Prompts &prompts)
{
    const QVariant id = sql::scalar(db, QStringLiteral("SELECT Identifier FROM Classes WHERE ClassFCC = ?"), {classFcc});
    if (id.isValid())
        return id.toString();
    prompts.error(QStringLiteral("No Class record for index number ") + QString::number(classFcc));
    return {};
}

} // namespace

forms::KeyResult keyTyped(const QString &currentText, const QString &key, Prompts &prompts)
{
    // Backspace, Tab and an empty key get the default result, the same result a digit within the
    // limit gets.
    if (key == QLatin1String("\b") || key.isEmpty() || key == QLatin1String("\t"))
        return {};
    if (key == QLatin1String("\r"))
        return {forms::KeyAction::MoveNext, {}};
    if (key.size() == 1 && key.at(0).isDigit()) {
        // The length checked is that of the text before the key, so only a fourth digit is
        // refused: '123' plus '4' gives the message and Drop.
        if (currentText.size() >= 3) {
            prompts.error(QStringLiteral("Bridle Numbers cannot be greater than 999"));
            return {forms::KeyAction::Drop, {}};
        }
        return {};
    }
    prompts.error(forms::invalidInput(key));
    return {forms::KeyAction::Drop, {}};
}

std::optional<Numbers> checkNumbers(const QString &startText, const QString &endOfSetText, Prompts &prompts)
{
    Numbers n;
    // toInt gives 0 for text that is not a number, so a blank or 'abc' Start is refused below as
    // not greater than 0.
    n.start = startText.trimmed().toInt();
    // A blank end of set means 999. Values such as '0' or '1000' are refused below.
    n.endOfSet = endOfSetText.trimmed().isEmpty() ? kHighestNumber : endOfSetText.trimmed().toInt();
    if (n.start < 1) {
        prompts.error(QStringLiteral("Starting Bridle Number must be greater than 0"));
        return std::nullopt;
    }
    if (n.endOfSet < 1 || n.endOfSet > kHighestNumber) {
        prompts.error(QStringLiteral("End of Set must be greater than 0 and less than 1000"));
        return std::nullopt;
    }
    return n;
}

bool confirm(Prompts &prompts)
{
    // The questions are asked in order. The first answer other than OK or Yes returns false at
    // once, and the later questions are not asked.
    if (prompts.ask({MessageKind::Warning, {}, QStringLiteral("This will destroy all existing Bridle Numbers"),
                     Button::Ok | Button::Cancel})
        != Button::Ok)
        return false;
    if (prompts.ask({MessageKind::Warning, {}, QStringLiteral("This will ALSO destroy all Tea and Lunch breaks!"),
                     Button::Ok | Button::Cancel})
        != Button::Ok)
        return false;
    return prompts.confirm(QStringLiteral("Do you really want to change all the Bridle Numbers?"), Button::Yes | Button::No)
        == Button::Yes;
}

Outcome renumber(DataStore &store, int showIndex, const Numbers &numbers, Report *report)
{
    const QSqlDatabase db = store.db();
    Prompts &prompts = store.prompts();
    Report r;
    r.endOfSet = numbers.endOfSet;
    // Everything in the lambda runs in one transaction. Any step that returns an outcome other
    // than Done leaves early with that outcome.
    const Outcome outcome = rowrules::inTransaction(store, [&] {
        // The report is reset at the start of the body, so its counts come only from the work done
        // here.
        r = Report{};
        r.endOfSet = numbers.endOfSet;
        QList<OldEntry> entries;
        // This ORDER BY decides who gets which number: the first competitor in show, horse, rider
        // order gets the start number.
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT BridleNumber, Horse FROM Entries WHERE Show = ? "
                                               "ORDER BY Show, Horse, Rider, BridleNumber"),
                                {showIndex});
        while (q.next())
            entries << OldEntry{q.value(0).toInt(), q.value(1).toLongLong()};

        // Old number -> new number, given in show, horse, rider order.
        QHash<int, int> newNumber;
        if (entries.isEmpty()) {
            prompts.information(QStringLiteral("No entries for this Show"));
        } else {
            for (const OldEntry &e : entries) {
                // Entries with horse 0 are deleted but stay in the list. Each later loop skips
                // them by the same test.
                if (e.horse == 0) {
                    // Not a competitor: it goes, with anything under its number.
                    ScopedSwitch quiet(store.state().entryDeleteConfirmation, false);
                    const Outcome gone = entryrules::deleteEntry(store, showIndex, e.bridle);
                    if (gone != Outcome::Done)
                        return gone;
                }
            }
            int competitors = 0;
            for (const OldEntry &e : entries)
                competitors += e.horse == 0 ? 0 : 1;
            // More than 999 competitors could not all get distinct numbers from 1 to 999. With 999
            // or fewer, the counting below stays within 999.
            if (competitors > kHighestNumber) {
                prompts.error(QStringLiteral("A show of more than 999 entries cannot be numbered within one set"));
                return Outcome::Refused;
            }
            QSet<int> given;
            // Worked example: start 1, end of set 2, three competitors. The first two get 1 and 2.
            // The third passes the end, the count restarts at 1, and 1 and 2 are skipped, giving
            // 3. A start above the end of set wraps at the very first competitor.
            int counter = numbers.start - 1;
            for (const OldEntry &e : entries) {
                if (e.horse == 0)
                    continue;
                ++counter;
                if (counter > r.endOfSet) {
                    prompts.information(QStringLiteral("End of Set reached. Bridle Numbers will now be allocated "
                                                       "starting at 1. End of Set reset to 999"));
                    // After a wrap the end of set becomes 999, and the report carries that value
                    // back to the caller.
                    r.endOfSet = kHighestNumber;
                    counter = 1;
                }
                while (given.contains(counter)) // after a wrap, pass over the numbers already given
                    ++counter;
                given.insert(counter);
                // Keyed by the old number, which is how the move loop below finds each row.
                newNumber.insert(e.bridle, counter);
            }
        }

        // Breaks go; everything else moves out of the way of the new numbers
        // (negated, so no row ever keeps a number that means something).
        {
            // Breaks are class entries whose RiderSurname is 'Break'. Each is deleted through
            // entryrules while classEntryDeleteConfirmation is held false, for as long as quiet is
            // in scope.
            ScopedSwitch quiet(store.state().classEntryDeleteConfirmation, false);
            QList<qint64> breaks;
            QSqlQuery b = sql::exec(db, QStringLiteral("SELECT FCC FROM ShowClassEntries WHERE Show = ? AND RiderSurname = 'Break'"),
                                    {showIndex});
            while (b.next())
                breaks << b.value(0).toLongLong();
            for (qint64 fcc : breaks) {
                const Outcome gone = entryrules::deleteClassEntry(store, fcc);
                if (gone != Outcome::Done)
                    return gone;
                ++r.breaksRemoved;
            }
        }

        // Counted after the breaks are gone, so a show whose only class entries were breaks counts
        // as having none.
        const int classEntries =
            sql::scalar(db, QStringLiteral("SELECT count(*) FROM ShowClassEntries WHERE Show = ?"), {showIndex}).toInt();
        if (classEntries == 0 && !entries.isEmpty())
            prompts.information(QStringLiteral("No entries allocated to classes for this Show"));

        // Not-together links name old numbers: they are cleared, each class
        // entry's with a warning.
        QSqlQuery links = sql::exec(db,
                                    QStringLiteral("SELECT RiderIndex, ClassFCC, Togetherness FROM ShowClassEntries "
                                                   "WHERE Show = ? AND coalesce(Togetherness, 0) <> 0 "
                                                   "ORDER BY Show, HorseIndex, RiderIndex, ClassFCC"),
                                    {showIndex});
        QList<std::tuple<qint64, qint64, int>> linked;
        while (links.next())
            linked << std::tuple{links.value(0).toLongLong(), links.value(1).toLongLong(), links.value(2).toInt()};
        // Each linked class entry gets one warning, naming the rider, the class and the old number
        // it pointed at. The UPDATE below then clears every row of the show, linked or not.
        for (const auto &[rider, classFcc, old] : linked) {
            const QString name = riderName(db, rider, prompts);
            const QString identifier = classIdentifier(db, classFcc, prompts);
            prompts.warning(QStringLiteral("Not Together Link destroyed") + kCrLf + name + QStringLiteral(" in Class ")
                            + identifier + kCrLf + QStringLiteral("Previously linked to old Bridle Number ")
                            + QString::number(old));
            ++r.linksCleared;
        }
        sql::exec(db, QStringLiteral("UPDATE ShowClassEntries SET Togetherness = NULL WHERE Show = ?"), {showIndex});
        // Links held in Entries are cleared as well, without a warning.
        sql::exec(db, QStringLiteral("UPDATE Entries SET Togetherness = NULL WHERE Show = ?"), {showIndex});

        // Class entries under a number no entry holds any more cannot follow
        // an entry: they go.
        {
            ScopedSwitch quiet(store.state().classEntryDeleteConfirmation, false);
            QList<qint64> orphans;
            // This runs after the non-competitor entries are deleted and before any number
            // changes, so it catches class entries whose number no remaining entry holds.
            QSqlQuery o = sql::exec(db,
                                    QStringLiteral("SELECT c.FCC FROM ShowClassEntries c WHERE c.Show = ? AND NOT EXISTS "
                                                   "(SELECT 1 FROM Entries e WHERE e.Show = c.Show "
                                                   "AND e.BridleNumber = c.BridleNumber)"),
                                    {showIndex});
            while (o.next())
                orphans << o.value(0).toLongLong();
            for (qint64 fcc : orphans) {
                const Outcome gone = entryrules::deleteClassEntry(store, fcc);
                if (gone != Outcome::Done)
                    return gone;
            }
        }

        // Negating first keeps swaps from colliding. For example, if 5 becomes 3 and 3 becomes 5,
        // the row at -5 is set to 3 while the old 3 already sits at -3.
        sql::exec(db, QStringLiteral("UPDATE Entries SET BridleNumber = -BridleNumber WHERE Show = ?"), {showIndex});
        sql::exec(db, QStringLiteral("UPDATE ShowClassEntries SET BridleNumber = -BridleNumber WHERE Show = ?"),
                  {showIndex});
        QSqlQuery moveEntry = sql::prepare(db, QStringLiteral("UPDATE Entries SET BridleNumber = ? WHERE Show = ? "
                                                              "AND BridleNumber = ?"));
        // A class entry whose HorseName is 'Withdrawn' also gets its new number, as text, in
        // RiderFirstName.
        QSqlQuery moveClassEntries = sql::prepare(
            db, QStringLiteral("UPDATE ShowClassEntries SET BridleNumber = ?, "
                               "RiderFirstName = CASE WHEN HorseName = 'Withdrawn' THEN ? ELSE RiderFirstName END "
                               "WHERE Show = ? AND BridleNumber = ?"));
        int last = 0;
        // QHash order is arbitrary, and that does not matter here, because each pair of updates
        // touches only the rows at one negated old number. The class-entry count adds the rows
        // each update affected.
        for (auto it = newNumber.cbegin(); it != newNumber.cend(); ++it) {
            sql::execPrepared(moveEntry, {it.value(), showIndex, -it.key()});
            sql::execPrepared(moveClassEntries, {it.value(), QString::number(it.value()), showIndex, -it.key()});
            r.classEntries += moveClassEntries.numRowsAffected();
            ++r.entries;
        }
        // The hash cannot tell which number was given last, so the entries are walked again in
        // their read order and the last mapped one wins.
        for (const OldEntry &e : entries) {
            if (newNumber.contains(e.bridle))
                last = newNumber.value(e.bridle); // the number given last
        }
        if (classEntries > 0)
            prompts.information(QStringLiteral("Finished Updating Show Class Entries file"));
        // With no competitors nothing was numbered, so the show's stored last number is written
        // back unchanged, together with the report's end of set.
        const int stored = sql::scalar(db, QStringLiteral("SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?"),
                                       {showIndex})
                               .toInt();
        bridlenumbers::storeNumbering(store, showIndex, newNumber.isEmpty() ? stored : last, r.endOfSet);
        return Outcome::Done;
    });
    // Realignment happens only after a committed run. On any other outcome the report still holds
    // whatever counts the body reached.
    if (outcome == Outcome::Done)
        bridlenumbers::realignLastBridleNumber(store, showIndex);
    if (report)
        *report = r;
    return outcome;
}

} // namespace rw::renumbering
