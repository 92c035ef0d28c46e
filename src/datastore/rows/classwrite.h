#pragma once

#include "rowrules.h"

#include <QVariantMap>

namespace rw {

class DataStore;

// Writing a class row. Results are tied to their class by its date and
// identifier, so a class that moves to another date or identifier takes its
// results along; a move onto another class's date and identifier is refused.
namespace classwrite {

// "There is already a Class 03 dated 02/06/25"
QString clashMessage(const QString &identifier, const QDate &date);

// Adds a class row inside the caller's transaction; throws sql::SqlError.
// Returns its ClassFCC.
qint64 insertClass(DataStore &store, const QVariantMap &row);

// Writes the named Classes fields of one class (found by its ClassFCC) in
// one transaction. Refused with its message when another class already has
// the new date and identifier; nothing is then written.
Outcome updateClass(DataStore &store, qint64 classFcc, const QVariantMap &changes);

// The same inside the caller's transaction; throws sql::SqlError. Returns
// Refused (after the message) on a clash, Done otherwise.
Outcome writeClass(DataStore &store, qint64 classFcc, const QVariantMap &changes);

// The class counters, kept by the rules whose rows they count.
// Raises or lowers the class's Entries count inside the caller's transaction;
// false when there is no such class.
bool adjustEntries(DataStore &store, qint64 classFcc, int delta);
// Sets Starters of every class of the show to the number of its results
// that are not hors concours ("H"), inside the caller's transaction. Returns
// the classes counted.
int setStartersFromResults(DataStore &store, qint64 showIndex);

} // namespace classwrite
} // namespace rw
