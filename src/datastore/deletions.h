#pragma once

#include "rowrules.h"

#include <QHash>
#include <QString>
#include <QSqlDatabase>

namespace rw {

class DataStore;

// Deletions that ask first, cascade to dependent rows, or are refused while
// a row is still used. Each runs in one transaction; anything but Done
// leaves every row as it was (a show deletion keeps the classes deleted
// before a class that was answered No).
namespace deletions {

// A class with its results. Asks unless class Yes to All is on; Yes to All
// switches it on.
Outcome deleteClass(DataStore &store, qint64 classFcc);

// A show with its classes (each asked as above), entries and class entries.
// Asks unless show Yes to All is on. Callers of a batch switch the Yes to All
// states off first.
Outcome deleteShow(DataStore &store, int showIndex);

// A rider or horse with its extra row; refused while used by a class entry
// or an entry.
Outcome deleteRider(DataStore &store, qint64 riderIndex);
Outcome deleteHorse(DataStore &store, qint64 horseIndex);

// For a batch of deletions: the riders (horses) that class entries and
// entries use, with the date each refusal names, read once for the batch so
// that no row needs a search of its own. The deletions below refuse with the
// same messages as the single ones.
struct UsedRows {
    QHash<qint64, QString> classDate; // key: the date of a show class using it
    QHash<qint64, QString> showDate;  // key: the start of a show entering it
};
UsedRows usedRiders(const QSqlDatabase &db);
UsedRows usedHorses(const QSqlDatabase &db);
Outcome deleteRider(DataStore &store, qint64 riderIndex, const UsedRows &used);
Outcome deleteHorse(DataStore &store, qint64 horseIndex, const UsedRows &used);

Outcome deleteJudge(DataStore &store, qint64 judgeIndex);

// An owner; the owner's horses are left with no owner.
Outcome deleteOwner(DataStore &store, qint64 ownerFcc);

} // namespace deletions
} // namespace rw
