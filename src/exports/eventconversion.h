#pragma once

#include "classrow.h"
#include "rowrules.h"

#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace rw {
class DataStore;
}

// The conversion of a dressage show into a one-day event: for each dressage
// class a show-jumping class "S" + c and a cross-country class "X" + c (c the
// second character of its identifier) holding the same riders, with start
// times that follow each rider's dressage time.
namespace rw::eventconversion {

// A dressage class has an identifier of digits only (an empty one counts).
bool isDressageIdentifier(const QString &identifier);
// The classes a conversion makes, and deletes again before it runs anew:
// "S" or "X" followed by a digit.
bool isCompanionIdentifier(const QString &identifier);

// The class's arena field holds 12 characters.
inline const QString kDefaultSjArena = QStringLiteral("SJ Arena");
inline const QString kDefaultXcArena = QStringLiteral("XC Start Gat");

struct Settings {
    QTime dressageStart; // written into the show's StartTime
    int sjGap = 30;      // minutes from a rider's dressage start to show jumping
    int xcGap = 30;      // minutes from show jumping to cross country
    int sjInterval = 2;  // minutes between show-jumping starts
    int xcInterval = 2;  // minutes between cross-country starts
    QString sjArena = kDefaultSjArena;
    QString xcArena = kDefaultXcArena;
};
// The window's first values: the show's start time and the defaults above.
Settings defaultSettings(const DataStore &store, qint64 showIndex);

// The times of one class's companions, in seconds from midnight (they may
// fall outside the day; the conversion refuses that).
struct DressageStart {
    int start = 0;    // seconds from midnight
    int duration = 0; // minutes
};
struct PhaseTimes {
    int sjClassStart = 0;
    int xcClassStart = 0;
    QList<int> sjStarts; // one per dressage start, in the same order
    QList<int> xcStarts;
};
// `starts` in start-time order; `entriesCounter` is the class's Entries
// (withdrawn slots count). With no starts, the companions start at the
// class start plus the gaps.
PhaseTimes phaseTimes(const QList<DressageStart> &starts, int entriesCounter, int classStart, const Settings &s);

// Texts of the command.
QString startQuestion();
inline const QString kNoClasses = QStringLiteral("No Class records in this Show");
QString tooManyClassesMessage(int count);
inline const QString kNonDressageClass = QStringLiteral("Non Dressage class found");
inline const QString kMoreThanNine = QStringLiteral("More than nine Dressage Class records in this Show");
QString companionClashMessage(const QString &identifier, const QDate &date);
QString createdMessage();

// The classes of the show a fresh conversion would delete first.
QList<ClassRow> companionClasses(const DataStore &store, qint64 showIndex);
// Whether the command may open its window: after the question, a show of ten
// or more dressage classes or none at all is refused with its message.
Outcome checkShow(DataStore &store, qint64 showIndex);

// Deletes the show's companion classes with their entries and results, in
// one transaction, without asking (the Yes to All of class deletions is left
// as it was).
Outcome deleteCompanions(DataStore &store, qint64 showIndex);

// Checks everything first (no class other than dressage classes, at most
// nine, companion identifiers free on the show's start date and made once,
// every time within the day), then writes the show's start time and creates
// the companion classes and entries in one transaction. Anything but Done
// leaves every row as it was.
Outcome generate(DataStore &store, qint64 showIndex, const Settings &settings);

} // namespace rw::eventconversion
