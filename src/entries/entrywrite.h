#pragma once

#include "showentry.h"

#include <QVariantMap>

namespace rw {

class DataStore;

// The writes of show entries and class entries that the entry windows make
// beyond adding and deleting rows (entryrules and bridlenumbers do those).
// Each runs inside the caller's transaction; a database error is thrown to it.
namespace entrywrite {

// The entry takes another horse or rider, and each of its class entries
// (competitor rows, not breaks or withdrawn slots) the new keys, names and
// numbers.
void changeHorseRider(DataStore &store, qint64 showIndex, qint64 bridleNumber, qint64 horse, qint64 rider);

// A class entry's section, requests, placeholder time or rider's test, as
// the class entry editor changes them (fields of ShowClassEntries only).
void updateClassEntry(DataStore &store, qint64 fcc, const QVariantMap &changes);

// A withdrawn slot becomes the given entry, keeping its place and start
// time; the conflict rules then leave it where it is.
void fillSlot(DataStore &store, qint64 slotFcc, const ShowEntry &entry, const QString &section);

} // namespace entrywrite
} // namespace rw
