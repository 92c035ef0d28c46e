#include "bridlenumbers.h"

#include "datastore.h"
#include "rowdefaults.h"
#include "sql.h"

namespace rw::bridlenumbers {

namespace {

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
    m_readShow = sql::prepare(db, QStringLiteral("SELECT LastBridleNumber, BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?"));
    m_insert = sql::prepare(db, QStringLiteral("INSERT INTO Entries (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(kEntryFields.join(QStringLiteral(", "))));
    m_countUsed = sql::prepare(db, QStringLiteral("SELECT count(*) FROM Entries WHERE Show = ? AND BridleNumber BETWEEN 1 AND ?"));
}

std::optional<int> EntryAllocator::nextNumber(int showIndex)
{
    sql::execPrepared(m_readShow, {showIndex});
    if (!m_readShow.next())
        return std::nullopt;
    int number = m_readShow.value(QStringLiteral("LastBridleNumber")).toInt() + 1;
    const int endOfSet = m_readShow.value(QStringLiteral("BridleNumberEndOfSet")).toInt();
    m_readShow.finish();
    if (number > endOfSet) {
        tellWrapped(m_store);
        number = 1;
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
            if (!kEntryFields.contains(it.key()))
                throw std::invalid_argument(qPrintable(QStringLiteral("Entries has no field ") + it.key()));
            row.insert(it.key(), it.value());
        }
        row.insert(QStringLiteral("Show"), showIndex);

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
            const int endOfSet = m_readShow.next() ? qMax(m_readShow.value(QStringLiteral("BridleNumberEndOfSet")).toInt(), 1) : 999;
            m_readShow.finish();
            sql::execPrepared(m_countUsed, {showIndex, endOfSet});
            const int used = m_countUsed.next() ? m_countUsed.value(0).toInt() : 0;
            m_countUsed.finish();
            if (used >= endOfSet) {
                m_store.prompts().error(QStringLiteral("Every bridle number from 1 to %1 is already used in this show."
                                                       " The entry has not been stored.")
                                            .arg(endOfSet));
                return Outcome::Refused;
            }
            number = nextNumber(showIndex);
        }
    });
    if (outcome)
        *outcome = o;
    return o == Outcome::Done ? number : std::nullopt;
}

std::optional<int> addEntry(DataStore &store, int showIndex, const QVariantMap &values, Outcome *outcome)
{
    std::optional<int> number;
    const Outcome o = rowrules::guarded(store, [&] {
        EntryAllocator allocator(store);
        Outcome added = Outcome::Failed;
        number = allocator.addEntry(showIndex, values, &added);
        return added;
    });
    if (outcome)
        *outcome = o;
    return o == Outcome::Done ? number : std::nullopt;
}

} // namespace rw::bridlenumbers
