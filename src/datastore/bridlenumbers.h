#pragma once

#include "rowrules.h"
#include "showwrite.h"

#include <QSqlQuery>
#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

namespace bridlenumbers {

// Adds entries to shows under their next bridle numbers. A window that takes
// many entries keeps one allocator for its life: its statements are prepared
// once.
class EntryAllocator {
public:
    explicit EntryAllocator(DataStore &store);

    // Adds an entry to the show. `values` holds the entry's other fields
    // (Horse, Rider, ToPay, Lorry, Timing, Togetherness); new-entry defaults
    // fill what is missing. A bridle number that turns out to be taken is
    // reported and the next one tried, until every number of the set is known
    // to be in use, which is reported once and nothing is stored. Returns the
    // bridle number given, or nullopt when nothing was stored.
    std::optional<int> addEntry(int showIndex, const QVariantMap &values, Outcome *outcome = nullptr);

private:
    // The show's next bridle number: LastBridleNumber + 1, wrapping to 1
    // after the end of the set, whereupon the end of the set becomes 999 (the
    // user is told). Nothing when the show is not found.
    std::optional<int> nextNumber(int showIndex);

    DataStore &m_store;
    QSqlQuery m_readShow;
    showwrite::BridleNumberFields m_showFields;
    QSqlQuery m_insert;
    QSqlQuery m_countUsed;
};

// One entry with a short-lived allocator.
std::optional<int> addEntry(DataStore &store, int showIndex, const QVariantMap &values, Outcome *outcome = nullptr);

// Brings the show's LastBridleNumber into line with its entries: up through
// the numbers in use above it; when the number itself is not in use, down
// through the numbers in use just below it.
Outcome realignLastBridleNumber(DataStore &store, int showIndex);

// Stores the last bridle number and end of set after the show's entries were
// numbered again. Runs inside the caller's transaction.
void storeNumbering(DataStore &store, int showIndex, int lastBridleNumber, int endOfSet);

} // namespace bridlenumbers
} // namespace rw
