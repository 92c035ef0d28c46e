#pragma once

#include "rowrules.h"

#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

// Rules of show entries and of their rows in classes (ShowClassEntries,
// which also holds the tea and lunch breaks of a running order).
namespace entryrules {

// Adds a class entry. Unless class bookkeeping is off or the row is a break,
// the class's Entries count goes up by one; a class that cannot be found is
// reported ("Show Class N record not found") and nothing is stored.
// Returns the new row's FCC.
std::optional<qint64> addClassEntry(DataStore &store, const QVariantMap &row, Outcome *outcome = nullptr);

// Deletes one class entry (by FCC), asking first while class-entry delete
// confirmation is on, and lowers its class's Entries count (breaks never count).
Outcome deleteClassEntry(DataStore &store, qint64 fcc);

// Deletes one class entry without asking, inside the caller's transaction,
// lowering its class's Entries count as above (a reset of start times
// clearing its breaks and withdrawn slots).
Outcome removeClassEntry(DataStore &store, qint64 fcc);

// Deletes an entry with all its class entries, asking first while entry
// delete confirmation is on. One transaction: all or nothing.
Outcome deleteEntry(DataStore &store, int showIndex, int bridleNumber);

} // namespace entryrules
} // namespace rw
