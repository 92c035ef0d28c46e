/*
 * Builds the starting field maps for new rows of shows, classes, entries, extra rider and horse
 * rows, judges and teams. Nothing is written here: the caller lays its own values over a map and
 * inserts it. Dates are stored as formats::isoDate text of the `today` the caller passes, and the
 * class fields with a preference take it from PreferenceValues.
 */
#include "rowdefaults.h"

#include "formats.h"
#include "preferences.h"

namespace rw::rowdefaults {

// Only Location comes from the preferences (the venue); every other field is fixed, and the 08:30
// start is stored as formats::isoTime text.
QVariantMap newShow(const PreferenceValues &prefs)
{
    return {
        {"Days", 1},
        {"StartTime", formats::isoTime(QTime(8, 30))},
        {"Classes", 1},
        {"Interval", 15},
        {"TestLength", 5},
        {"JudgingTime", 2},
        {"Location", prefs.venue},
        {"Sponser", QString(QLatin1String(""))},
        {"HorseConflict", 30},
        {"RiderConflict", 30},
        {"BridleNumberConflict", 30},
        {"TeaBreak", 15},
        {"LunchBreak", 45},
        {"LastBridleNumber", 0},
        {"QuillbrookeFormat", QStringLiteral("N")},
        {"QuillbrookeGroups", 0},
        {"QuillbrookeEntries", 0},
    };
}

// Arena, test length, judging time and section default come from the preferences, and the class is
// dated with the caller's `today`.
QVariantMap newClass(const PreferenceValues &prefs, const QDate &today)
{
    return {
        {"NumberofJudges", 1},
        {"Date", formats::isoDate(today)},
        {"JudgePosition", QStringLiteral("C")},
        {"Colour", QStringLiteral("ClBtnFace")},
        {"ArenaName", prefs.firstArena()},
        {"TestLength", prefs.testLength},
        {"JudgingTime", prefs.judgingTime},
        {"SectionDefault", prefs.defaultSection == QLatin1Char(' ') ? QStringLiteral(" ") : QString(prefs.defaultSection)},
        {"QuillbrookeGroupID", QStringLiteral("00")},
    };
}

// A new entry carries only its show and Timing "I"; rider, horse and bridle number are left for
// the caller to add.
QVariantMap newEntry(int showIndex)
{
    return {{"Show", showIndex}, {"Timing", QStringLiteral("I")}};
}

// The extra row is tied to its rider by RiderIndex, and DateCreated is the given day.
QVariantMap newRidersExtra(qint64 riderIndex, const QDate &today)
{
    return {{"RiderIndex", riderIndex}, {"DateCreated", formats::isoDate(today)}};
}

QVariantMap newHorsesExtra(qint64 horseIndex, const QDate &today)
{
    return {{"HorseIndex", horseIndex}, {"DateCreated", formats::isoDate(today)}};
}

// No key is set here, only DateCreated; the same holds for newTeam below.
QVariantMap newJudgesExtra(const QDate &today)
{
    return {{"DateCreated", formats::isoDate(today)}};
}

QVariantMap newTeam(const QDate &today)
{
    return {{"DateCreated", formats::isoDate(today)}};
}

} // namespace rw::rowdefaults
