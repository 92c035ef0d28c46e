#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace rw {
class Clock;
class DataStore;
}

// The removal of riders and horses that have not been used since a date:
// the candidates, their list in a work table, and the run that deletes the
// listed rows through the data store's deletion rules.
namespace rw::clearout {

enum class Register { Riders, Horses };

// The date the window starts with: a year before today.
QDate startingCutOff(const Clock &clock);

// One candidate, with what its list shows.
struct Candidate {
    qint64 key = 0;      // RiderIndex / HorseIndex
    qint64 extraKey = 0; // the horse's ExtraHorseFCC
    QDate lastUsed;      // LastShow / DateLastUsed; invalid when empty
    QStringList shown;   // the list's columns
};

// Rows never used, or last used before `cutOff` (compared as dates), in the
// order of that date (never used first), then by key. Horses come from
// HorsesExtra: a horse without its extra row is never a candidate.
QList<Candidate> candidates(const QSqlDatabase &db, Register kind, const QDate &cutOff);

// The list's column headings.
QStringList columnsOf(Register kind);

QString workTableOf(Register kind); // RidersClearOut / HorsesClearOut

// Makes the work table afresh (asking while it cannot be had) and writes
// the candidates into it in one transaction; `step` is called once per
// row for a progress bar. False when the table could not be made or written.
bool writeList(DataStore &store, Register kind, const QList<Candidate> &list,
               const std::function<void(int done, int total)> &step = {});

// The keys listed in the work table, in its order.
QList<qint64> listedKeys(DataStore &store, Register kind);

struct RunResult {
    int deleted = 0;
    bool stopped = false; // Cancel to a question ended the run
};

// Deletes the listed rows one by one through the data store, which asks
// (Yes, No, Cancel, Yes to All) and refuses rows in use. A row no longer in
// the register gives "Rider Index: " + key + " not found". The run stops
// when the user cancels this row's question. The store's Yes to All is off
// before the run and after it.
RunResult deleteListed(DataStore &store, Register kind, const QList<qint64> &keys);

} // namespace rw::clearout
