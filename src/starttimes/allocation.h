#pragma once

#include "prompts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

namespace rw::allocation {

// The stages of the allocation as the status bar shows them.
inline const QString kCopyingEntries = QStringLiteral("Create table of all entries");
inline const QString kRidersWithHorses = QStringLiteral("Idenitify Riders with multiple Horses");
inline const QString kHorsesWithRiders = QStringLiteral("Identify Horses with multiple Riders");
inline const QString kNotTogetherEntries = QStringLiteral("Identify NotTogether entries within a class");
inline const QString kMakingSlots = QStringLiteral("Create table of classes with a timed slot for each entry");
inline const QString kAllocating = QStringLiteral("Allocate entries to slots");
inline const QString kClassGone = QStringLiteral("OOps");
inline const QString kClassDataChanged =
    QStringLiteral("Class Data (Arena Name, Date or ClassID) has changed\n\rThis may have invalidated start times or "
                   "conflict intervals\n\rYou are recommended to recreate all Start Times");

// Absolute times: seconds since the start of the Julian day count, so that
// comparisons take the date along with the time of day.
using Moment = qint64;
inline constexpr qint64 kDay = 86400;
inline Moment momentOf(const QDate &date, int secondsOfDay)
{
    return (date.isValid() ? date.toJulianDay() : 0) * kDay + secondsOfDay;
}
inline QDate dateOf(Moment m)
{
    return QDate::fromJulianDay(m / kDay);
}
inline QTime timeOf(Moment m)
{
    return QTime(0, 0).addSecs(int(m % kDay));
}

// A class as the slot layout sees it.
struct ClassInfo {
    qint64 classFcc = 0;
    QDate date;
    QString arenaName;
    QString identifier;
    std::optional<int> start; // seconds after midnight; nothing when blank or 00:00
    int entries = 0;          // slots laid for the class
    int duration = 0;         // minutes: test length + judging time
};

// One class entry of the show, copied to be placed (a row of ToAllocate).
struct Entry {
    qint64 fcc = 0; // its number among the copies
    qint64 classEntryFcc = 0;
    qint64 showFcc = 0;
    QDate date;
    QString arenaName;
    qint64 classFcc = 0;
    QString classId;
    QTime startTime; // as copied
    int duration = 0; // minutes, as the class entry holds it
    qint64 riderIndex = 0; // 0: no one (breaks, withdrawn and empty slots)
    qint64 horseIndex = 0;
    QString timing;
    QString lorry;
    int togetherness = 0;
    qint64 runningSeq = 0;
    qint64 bridleNumber = 0;
    // False marks a constraint; a blank stored flag counts as true.
    bool multipleRider = true;
    bool multipleHorse = true;
    bool notTogether = true;
    bool allocated = false;
    bool inToAllocate = true; // false once moved into a slot by the existing-show path
    bool classMissing = false;
    // Carried along, not used by the placing.
    qint64 bridleDescription = 0;
    QString section;
    QString info;
    double toPay = 0;
    qint64 quillbrookeGroupFcc = 0;
    QString quillbrookeGroupId;
    qint64 classBridleNumber = 0;
    qint64 baseClass = 0;
    qint64 baseBridleNumber = 0;
    // For the pages.
    QString horseName;
    QString riderSurname;
    QString riderFirstName;
};

// A timed place in a class (a row of Allocated); empty while `occupant` is -1.
struct Slot {
    qint64 fcc = 0;
    qint64 classFcc = 0;
    QString classId;
    QString arenaName;
    Moment at = 0;
    int duration = 0; // minutes
    qint64 runningSeq = 0;
    int occupant = -1; // index into Proposal::entries
    bool removed = false;

    bool occupied() const { return occupant >= 0; }
    QDate date() const { return dateOf(at); }
    QTime startTime() const { return timeOf(at); }
};

struct Settings {
    qint64 showIndex = 0;
    QDate startDate;
    int showStart = 0;       // seconds after midnight
    QTime showFinish;        // the show's FinishTime; invalid when blank
    int riderConflict = 0;   // minutes
    int horseConflict = 0;
    int bridleNumberConflict = 0;
    int classInterval = 15;  // minutes, from the preferences
    int defaultFinish = 0;   // seconds after midnight, from the preferences
};

struct Input {
    Settings settings;
    QList<ClassInfo> classes;
    QList<Entry> entries;
};

struct Proposal {
    Settings settings;
    QList<ClassInfo> classes;
    QList<Entry> entries;
    QList<Slot> allSlots; // removed slots left out
    QStringList arenas; // one page each, in arena order
    bool existingShow = false;

    // The slots of an arena in date, arena and start order.
    QList<Slot> slotsOfArena(const QString &arena) const;
    // The copies still waiting for a slot, by bridle number and class
    // identifier, both descending.
    QList<Entry> unallocated() const;
};

// Told of each stage and of the share of the placing done.
struct Progress {
    std::function<void(const QString &)> status;
    std::function<void(int percent)> percent;
};

// Proposes a start time for every class entry of a show: classes checked
// against their rows, constraint flags set, a timed slot laid for each
// entry of each class, and the entries placed in four passes so that no
// rider, horse or not-together pair comes within the largest conflict time
// of each other. A show whose entries were allocated before is shown as it
// was saved. Built in memory; messages go through `prompts`.
Proposal allocate(Input input, Prompts &prompts, const Progress &progress = {});

} // namespace rw::allocation
