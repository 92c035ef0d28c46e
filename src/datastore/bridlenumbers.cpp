/*
 * Hands out bridle numbers for new entries and keeps each show's LastBridleNumber in step with
 * them. EntryAllocator prepares three statements once: reading the show's numbering, inserting an
 * entry and counting the numbers in use. Its addEntry, inside one transaction, draws the next
 * number, stores it on the show, then inserts the entry, moving on to later numbers while the
 * insert hits a unique violation. The free addEntry runs one allocator under rowrules::guarded,
 * and realignLastBridleNumber moves LastBridleNumber to the edge of the run of numbers in use
 * around it.
 */
#include "bridlenumbers.h"

#include "datastore.h"
#include "dialect.h"
#include "rowdefaults.h"
#include "sql.h"

#include <QSet>

namespace rw::bridlenumbers {

namespace {

// The order here is the column order of the insert and of the values bound to it; a new field
// needs another ? in the statement too.
const QStringList kEntryFields = {QStringLiteral("Show"),  QStringLiteral("BridleNumber"), QStringLiteral("Horse"),
                                  QStringLiteral("Rider"), QStringLiteral("ToPay"),        QStringLiteral("Lorry"),
                                  QStringLiteral("Timing"), QStringLiteral("Togetherness")};

void tellWrapped(DataStore &store)
{
    store.prompts().information(QStringLiteral("End of Bridle Number set reached") + kCrLf
                                + QStringLiteral("Allocated Bridle Number 1") + kCrLf
                                + QStringLiteral("End of Set is now 999"));
}

} // namespace

EntryAllocator::EntryAllocator(DataStore &store) : m_store(store), m_showFields(store.db())
{
    const QSqlDatabase db = store.db();
    // On a server two desks may take entries into one show at once: the show
    // row is locked while its next number is drawn and written, so that the
    // second desk waits and then reads the first one's number.
    m_readShow = sql::prepare(db, QStringLiteral("SELECT LastBridleNumber, BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?")
                                      + (dialect::isServer(db) ? QStringLiteral(" FOR UPDATE") : QString()));
    m_insert = sql::prepare(db, QStringLiteral("INSERT INTO Entries (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(kEntryFields.join(QStringLiteral(", "))));
    m_countUsed = sql::prepare(db, QStringLiteral("SELECT count(*) FROM Entries WHERE Show = ? AND BridleNumber BETWEEN 1 AND ?"));
}

std::optional<int> EntryAllocator::nextNumber(int showIndex)
{
    sql::execPrepared(m_readShow, {showIndex});
    if (!m_readShow.next())
        return std::nullopt;
    // Example: LastBridleNumber 150 and end of set 150 give 151, which wraps to 1; with end of set
    // 0 the 151 stands.
    int number = m_readShow.value(QStringLiteral("LastBridleNumber")).toInt() + 1;
    const int endOfSet = m_readShow.value(QStringLiteral("BridleNumberEndOfSet")).toInt();
    // Releases the result so the same prepared statement can run again at the next call.
    m_readShow.finish();
    // An Equo show (end of set 0) has no set of cards: its numbers count on
    // and the 0 that marks it stays.
    if (endOfSet != 0 && number > endOfSet) {
        tellWrapped(m_store);
        number = 1;
        // Only the end of set is written here; the caller stores the number, and until it does
        // each call returns the same one.
        m_showFields.setEndOfSetTo999(showIndex);
    }
    return number;
}

std::optional<int> EntryAllocator::addEntry(int showIndex, const QVariantMap &values, Outcome *outcome)
{
    std::optional<int> number;
    const Outcome o = rowrules::inTransaction(m_store, [&] {
        number = nextNumber(showIndex);
        if (!number) {
            m_store.prompts().error(QStringLiteral("Show number %1 not found").arg(showIndex));
            return Outcome::Refused;
        }
        QVariantMap row = rowdefaults::newEntry(showIndex);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // An unknown field is thrown as invalid_argument rather than dropped; Show and
            // BridleNumber from values are overwritten below.
            if (!kEntryFields.contains(it.key()))
                throw std::invalid_argument(qPrintable(QStringLiteral("Entries has no field ") + it.key()));
            row.insert(it.key(), it.value());
        }
        row.insert(QStringLiteral("Show"), showIndex);

        // Each pass writes the number on the show before inserting, so a taken number is stepped
        // past on the next draw.
        for (;;) {
            // The show remembers the number before the entry is written.
            m_showFields.setLastBridleNumber(showIndex, *number);
            row.insert(QStringLiteral("BridleNumber"), *number);
            QVariantList binds;
            for (const QString &f : kEntryFields)
                binds << row.value(f);
            try {
                sql::execPrepared(m_insert, binds);
                return Outcome::Done;
            } catch (const sql::SqlError &e) {
                // Only a clash on a unique key is retried; any other database error ends the entry
                // as Failed.
                if (!e.isUniqueViolation()) {
                    m_store.prompts().error(QStringLiteral("Error writing entry into database"));
                    return Outcome::Failed;
                }
            }
            m_store.prompts().error(rowrules::kKeyViolation + QStringLiteral(" Bridle Number ") + QString::number(*number)
                                    + QStringLiteral(" is already used. The LastBridleNumber index = ")
                                    + QString::number(*number)
                                    + QStringLiteral(". Close all forms, restart and check for any missing entries."));
            // Stop when no number of the set is free, instead of trying forever.
            sql::execPrepared(m_readShow, {showIndex});
            // A show row that cannot be read is taken to have a set of 999.
            const int endOfSet = m_readShow.next() ? m_readShow.value(QStringLiteral("BridleNumberEndOfSet")).toInt() : 999;
            m_readShow.finish();
            if (endOfSet == 0) { // an Equo show always has a higher number free
                number = nextNumber(showIndex);
                continue;
            }
            sql::execPrepared(m_countUsed, {showIndex, endOfSet});
            const int used = m_countUsed.next() ? m_countUsed.value(0).toInt() : 0;
            m_countUsed.finish();
            // Example: end of set 10 with ten entries numbered 1 to 10 in the show counts 10, so
            // no number is left and the loop stops.
            if (used >= endOfSet) {
                m_store.prompts().error(QStringLiteral("Every bridle number from 1 to %1 is already used in this show."
                                                       " The entry has not been stored.")
                                            .arg(endOfSet));
                return Outcome::Refused;
            }
            // Draws from the LastBridleNumber written at the top of this pass, so the taken number
            // is skipped, wrapping to 1 past the end of the set.
            number = nextNumber(showIndex);
        }
    });
    if (outcome)
        *outcome = o;
    // A number drawn before a refusal or failure is not returned.
    return o == Outcome::Done ? number : std::nullopt;
}

std::optional<int> addEntry(DataStore &store, int showIndex, const QVariantMap &values, Outcome *outcome)
{
    std::optional<int> number;
    const Outcome o = rowrules::guarded(store, [&] {
        // The allocator lives only for this call, so its statements are prepared for one entry.
        EntryAllocator allocator(store);
        Outcome added = Outcome::Failed;
        number = allocator.addEntry(showIndex, values, &added);
        return added;
    });
    if (outcome)
        *outcome = o;
    return o == Outcome::Done ? number : std::nullopt;
}

Outcome realignLastBridleNumber(DataStore &store, int showIndex)
{
    const QSqlDatabase db = store.db();
    return rowrules::inTransaction(store, [&] {
        const QVariant stored = sql::scalar(db, QStringLiteral("SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?"),
                                            {showIndex});
        // No value for the show means its row was not found.
        if (!stored.isValid()) {
            store.prompts().error(QStringLiteral("Show Entries First Locate Processing Failed"));
            return Outcome::Refused;
        }
        QSet<int> used;
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT BridleNumber FROM Entries WHERE Show = ?"), {showIndex});
        while (q.next())
            used.insert(q.value(0).toInt());
        // Example: stored 5 with 3 to 7 in use climbs to 7; stored 5 with 1, 2 and 4 in use steps
        // down to 4 and stops, as 3 is free.
        int last = stored.toInt();
        // Up through the numbers in use above it, or down through those below
        // it when the number itself is free.
        if (used.contains(last)) {
            while (used.contains(last + 1))
                ++last;
        } else {
            while (used.contains(last - 1))
                --last;
        }
        // The show is written only when the number moved.
        if (last != stored.toInt())
            showwrite::updateShow(store, showIndex, {{QStringLiteral("LastBridleNumber"), last}});
        return Outcome::Done;
    });
}

void storeNumbering(DataStore &store, int showIndex, int lastBridleNumber, int endOfSet)
{
    showwrite::updateShow(store, showIndex,
                          {{QStringLiteral("LastBridleNumber"), lastBridleNumber},
                           {QStringLiteral("BridleNumberEndOfSet"), endOfSet}});
}

} // namespace rw::bridlenumbers
