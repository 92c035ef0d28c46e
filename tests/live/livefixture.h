/*
 * Builds one fixed show in a DataStore for the live-page tests and returns the ids of what it
 * added. Class A runs in the Main arena from 09:00 with three riders, a tea break, and a fourth
 * ride by a rider already in the class. Class B has one ride and no results. Results are written
 * straight into ClassRecords with rankings that differ from bridle order, so the tests can check
 * ordering, escaping and formatting against known names, times and percentages.
 */
#pragma once

#include "datastore.h"
#include "formats.h"
#include "rowbuilders.h"
#include "sql.h"

#include <QDate>
#include <QTime>

// A small show for the live pages: class A (Main arena, 09:00) with four
// rides, a tea break and three results; class B with one ride and none.
namespace rw::test::live {

inline QDate showDate()
{
    // Every class, entry and result uses this one date, so lookups by date find all of them.
    return QDate(2025, 6, 15);
}

// A horse name shaped like a script element, used to check that pages show it as escaped text.
inline const QString kScriptHorse = QStringLiteral("<script>alert(1)</script>");

// Holds the ids of the show and both classes. Each stays 0 until addLiveShow fills it.
struct LiveFixture {
    qint64 show = 0;
    qint64 classA = 0;
    qint64 classB = 0;
};

inline void addRide(DataStore &store, qint64 show, qint64 classFcc, int bridle, const QTime &start,
                    const QString &first, const QString &surname, const QString &horse)
{
    // RunningSeq is ten times the bridle, so bridle 3 gets 30 and bridle 4 gets 40. This leaves
    // gaps, such as the 35 given to the tea break.
    rows::addClassEntry(store, show, classFcc, bridle,
                        {{QStringLiteral("StartTime"), formats::isoTime(start)},
                         {QStringLiteral("RunningSeq"), bridle * 10},
                         {QStringLiteral("RiderFirstName"), first},
                         {QStringLiteral("RiderSurname"), surname},
                         {QStringLiteral("HorseName"), horse},
                         {QStringLiteral("Section"), QStringLiteral("O")}});
}

// A result as posting and ranking leave it (ranking 0: not ranked yet).
inline void addResult(DataStore &store, qint64 show, qint64 classFcc, const QString &identifier, int bridle,
                      const QString &first, const QString &surname, const QString &horse, double percentage,
                      int ranking, const QString &info = {})
{
    // The row is inserted directly, as posting and ranking would leave it, without running either
    // of them.
    sql::insertRow(store.db(), QStringLiteral("ClassRecords"),
                   {{QStringLiteral("Show"), show},
                    {QStringLiteral("ClassFCC"), classFcc},
                    {QStringLiteral("ClassDate"), formats::isoDate(showDate())},
                    {QStringLiteral("ClassIdentifier"), identifier},
                    {QStringLiteral("ClassTestNumber"), 24},
                    {QStringLiteral("BridleNumber"), bridle},
                    {QStringLiteral("HorseName"), horse},
                    {QStringLiteral("RiderSurname"), surname},
                    {QStringLiteral("RiderFirstName"), first},
                    {QStringLiteral("RiderNumber"), QStringLiteral("BD%1").arg(bridle)},
                    {QStringLiteral("TotalPoints"), 200},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), percentage},
                    {QStringLiteral("SortPoints"), qRound(percentage * 100) * 10000 + 30},
                    {QStringLiteral("Ranking"), ranking},
                    {QStringLiteral("SectionRank"), ranking},
                    {QStringLiteral("Info"), info},
                    {QStringLiteral("OpenRestrictedHors"), QStringLiteral("O")}});
}

inline LiveFixture addLiveShow(DataStore &store)
{
    LiveFixture f;
    f.show = rows::addShow(store, showDate(), 1,
                           {{QStringLiteral("Name"), QStringLiteral("Spring Show & Fair")},
                            {QStringLiteral("Location"), QStringLiteral("Hill Farm")}});
    f.classA = rows::addClass(store, f.show, showDate(), QStringLiteral("A"), QStringLiteral("Novice 24"), 24,
                              {{QStringLiteral("ArenaName"), QStringLiteral("Main")},
                               {QStringLiteral("StartTime"), QStringLiteral("09:00:00")}});
    f.classB = rows::addClass(store, f.show, showDate(), QStringLiteral("B"), QStringLiteral("Elementary 42"), 42,
                              {{QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    addRide(store, f.show, f.classA, 1, QTime(9, 0), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Bramble"));
    addRide(store, f.show, f.classA, 2, QTime(9, 7), QStringLiteral("Bob"), QStringLiteral("Roe"), kScriptHorse);
    addRide(store, f.show, f.classA, 3, QTime(9, 14), QStringLiteral("Cy"), QStringLiteral("Day"), QStringLiteral("Copper"));
    // The break is an entry with bridle 90 and rider and horse indexes of 0, with its label held
    // in the name fields. Its RunningSeq of 35 places it between ride 3 (30) and ride 4 (40), and
    // it starts at 09:21, seven minutes after the 09:14 ride.
    rows::addClassEntry(store, f.show, f.classA, 90,
                        {{QStringLiteral("StartTime"), QStringLiteral("09:21:00")},
                         {QStringLiteral("RunningSeq"), 35},
                         {QStringLiteral("RiderSurname"), QStringLiteral("Break")},
                         {QStringLiteral("RiderFirstName"), QStringLiteral("15 minutes")},
                         {QStringLiteral("HorseName"), QStringLiteral("Tea")},
                         {QStringLiteral("RiderIndex"), 0},
                         {QStringLiteral("HorseIndex"), 0}});
    // Ride 4 starts at 09:36, fifteen minutes after the break begins.
    addRide(store, f.show, f.classA, 4, QTime(9, 36), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dancer"));
    addRide(store, f.show, f.classB, 5, QTime(11, 0), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Bramble"));
    // The rankings reverse neither bridle nor percentage order by chance. Bob at 70.25 ranks 1, Cy
    // at 68 ranks 2 and Ann at 65.5 ranks 3, so a page listed by bridle would fail the rank-order
    // test.
    addResult(store, f.show, f.classA, QStringLiteral("A"), 1, QStringLiteral("Ann"), QStringLiteral("Lee"),
              QStringLiteral("Bramble"), 65.5, 3);
    addResult(store, f.show, f.classA, QStringLiteral("A"), 2, QStringLiteral("Bob"), QStringLiteral("Roe"), kScriptHorse,
              70.25, 1);
    addResult(store, f.show, f.classA, QStringLiteral("A"), 3, QStringLiteral("Cy"), QStringLiteral("Day"),
              QStringLiteral("Copper"), 68, 2);
    return f;
}

} // namespace rw::test::live
