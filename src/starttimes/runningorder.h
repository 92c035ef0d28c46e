#pragma once

#include "keyrule.h"
#include "rowrules.h"
#include "startclock.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace rw {

class DataStore;

// The running order of a show and its start times: what the start-times
// window, the automatic allocation and imports all call. Every change is one
// transaction; a refused or failed change leaves the rows as they were.
namespace runningorder {

inline const QString kNoEntries = QStringLiteral("No entries for this Show");
inline const QString kClassMissing = QStringLiteral("Class Record not found for this entry");
inline const QString kPreparing = QStringLiteral("Preparing Start Time Table");
inline const QString kEmptySlot = QStringLiteral("Empty Slot");
inline const QString kEquoShow =
    QStringLiteral("Selected Show has been defined as an Equo show so \r\nManage Start Times has been disabled for this show.");

// The refusal for a show whose start times cannot be managed (an Equo show),
// or nothing.
std::optional<QString> openingRefusal(const QSqlDatabase &db, qint64 showIndex);

// Prepares the show's class entries as the window opens: class dates and
// arenas copied, names looked up, durations from the class, grouping of a
// grouped show (any grouping left by an earlier opening undone first), the
// first ordering while placeholder times remain, and every start time
// worked out.
Outcome open(DataStore &store, qint64 showIndex);

// Puts every grouped class entry back under its own class and bridle number
// (the window closing).
Outcome close(DataStore &store, qint64 showIndex);

// Works out the start times after the row with running sequence `from` up
// to `to` (0 and 0: the whole show); see startclock::calculate.
Outcome calculate(DataStore &store, qint64 showIndex, qint64 from = 0, qint64 to = 0);

// The rows of a show as the calculation sees them, in running order; with
// `toSeq` only those whose running sequence is from `fromSeq` to `toSeq`.
QList<startclock::RunningRow> load(const QSqlDatabase &db, qint64 showIndex, qint64 fromSeq = 0, qint64 toSeq = 0);

// A row picked up to be moved, with the range its move recalculates.
struct MoveMark {
    qint64 fcc = 0;
    qint64 classFcc = 0;
    qint64 from = 0;
    qint64 to = 0;
};
enum class Placement { After, Before };

MoveMark markForMove(const QSqlDatabase &db, qint64 fcc);
// Moves the marked row after or before the target (within its class only).
Outcome move(DataStore &store, qint64 showIndex, const MoveMark &mark, qint64 targetFcc, Placement placement);

// Deletes a row (asking as every class-entry deletion does) and works out
// the times from the row before it. `reselectSeq` is the running sequence
// the cursor goes to.
Outcome deleteRow(DataStore &store, qint64 showIndex, qint64 fcc, qint64 *reselectSeq = nullptr);

enum class BreakKind { Tea, Lunch };
// The show's default length of a break.
int defaultBreakLength(const QSqlDatabase &db, qint64 showIndex, BreakKind kind);
// A key typed into a box of minutes (a break's length, the longest wait):
// digits, Backspace, Tab and Enter; any other key is refused with
// "Invalid input " + key.
forms::KeyResult minutesKey(const QString &key, Prompts &prompts);
// The message refusing a typed break length, or nothing when it is fine.
std::optional<QString> breakLengthProblem(const QString &text);
// Inserts a break of `minutes` after the row; its placeholder entry takes
// the next bridle number. Gives the break row's FCC.
std::optional<qint64> insertBreak(DataStore &store, qint64 showIndex, qint64 afterFcc, BreakKind kind, int minutes,
                                  Outcome *outcome = nullptr);

// Withdraws a competitor from its class after asking: the row keeps its
// place and time as a withdrawn slot.
Outcome withdraw(DataStore &store, qint64 fcc);
// Whether a row can be given to the entry chooser to be filled (a withdrawn
// slot); shows "This entry cannot be replaced" when not.
bool checkFillable(DataStore &store, qint64 fcc);

// Back to the times the entries were made with, breaks and withdrawn slots
// gone, after two questions.
Outcome resetAll(DataStore &store, qint64 showIndex);

} // namespace runningorder
} // namespace rw
