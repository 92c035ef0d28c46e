/*
 * Builds the rows that the export tests share in a test data store: one show on a fixed day at one
 * venue, its class, riders with a matching extra-table row, horses, and scored result rows. Rows
 * are inserted through sql::insertRow or the row builders in rw::test::rows. Each helper starts
 * from fixed defaults and takes a QVariantMap whose entries are inserted last, so a test names
 * only the columns it cares about. The show, classes and results all take their date from kDay, so
 * file names and sheet headers built from that day agree across tests. The helpers that create
 * rows other rows point at return the new key.
 */
#pragma once

#include "formats.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QDate>
#include <QVariantMap>

// A small show for the export tests: show 5/6/24 at Hill Farm, class "1"
// (code N1, judged by Jo Ray) and the rows each test adds.
namespace rw::test::exportfixture {

// The one day used for the show, its classes and every result row; the tests compare date text and
// file names built from it.
inline const QDate kDay(2024, 6, 5);

// Writes the Riders row first so its key can be stored as RiderIndex in the RidersExtra row.
// `rider` is applied after the two names, so it can replace Surname or FirstName as well as add
// columns, while `extra` only fills the second table.
inline qint64 addRider(DataStore &store, const QString &first, const QString &surname, QVariantMap extra = {},
                       QVariantMap rider = {})
{
    QVariantMap row{{QStringLiteral("Surname"), surname}, {QStringLiteral("FirstName"), first}};
    for (auto it = rider.cbegin(); it != rider.cend(); ++it)
        row.insert(it.key(), it.value());
    const qint64 key = sql::insertRow(store.db(), QStringLiteral("Riders"), row);
    QVariantMap x{{QStringLiteral("RiderIndex"), key}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        x.insert(it.key(), it.value());
    sql::insertRow(store.db(), QStringLiteral("RidersExtra"), x);
    return key;
}

inline qint64 addHorse(DataStore &store, const QString &name, const QString &number = {})
{
    return sql::insertRow(store.db(), QStringLiteral("Horses"),
                          {{QStringLiteral("HorseName"), name}, {QStringLiteral("HorseBDNumber"), number}});
}

inline qint64 addShow(DataStore &store)
{
    // Location is the venue text that the result sheet and its page footers print.
    return rows::addShow(store, kDay, 1, {{QStringLiteral("Location"), QStringLiteral("Hill Farm")}});
}

inline qint64 addClass(DataStore &store, qint64 show, const QString &identifier = QStringLiteral("1"),
                       QVariantMap extra = {})
{
    // These are the code, judge and arena that the result-sheet checks look for; `extra` is
    // inserted afterwards and so overrides any of them.
    QVariantMap row{{QStringLiteral("Code"), QStringLiteral("N1")},
                    {QStringLiteral("JudgeFirstName"), QStringLiteral("Jo")},
                    {QStringLiteral("JudgeSurname"), QStringLiteral("Ray")},
                    {QStringLiteral("ArenaName"), QStringLiteral("Main")}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    // Description and test number are fixed here, so a second class added by a test differs from
    // the first only by identifier.
    return rows::addClass(store, show, kDay, identifier, QStringLiteral("Novice 24"), 24, row);
}

// A scored start of Ann Lee on Bay Lad unless `extra` says otherwise.
inline void addResult(DataStore &store, qint64 show, qint64 classFcc, QVariantMap extra = {},
                      const QString &identifier = QStringLiteral("1"))
{
    // The class columns repeat what addClass writes, with the same default identifier "1", so the
    // row belongs to that class; the points give the sheet texts the tests search for, such as
    // 245.50, 70.00 and 68.75.
    QVariantMap row{{QStringLiteral("Show"), show},
                    {QStringLiteral("ClassFCC"), classFcc},
                    {QStringLiteral("ClassDate"), formats::isoDate(kDay)},
                    {QStringLiteral("ClassIdentifier"), identifier},
                    {QStringLiteral("ClassTestNumber"), 24},
                    {QStringLiteral("ClassTestStandard"), QStringLiteral("Novice")},
                    {QStringLiteral("ClassTestIdentifier"), QStringLiteral("24")},
                    {QStringLiteral("ClassTestYear"), 2016},
                    {QStringLiteral("HorseName"), QStringLiteral("Bay Lad")},
                    {QStringLiteral("HorseNumber"), QStringLiteral("H12")},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Lee")},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("Ann")},
                    {QStringLiteral("RiderNumber"), QStringLiteral("R34")},
                    {QStringLiteral("TotalPoints"), 245.5},
                    {QStringLiteral("CollectivePoints"), 70},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), 68.75},
                    {QStringLiteral("SortPoints"), 68750070},
                    {QStringLiteral("Ranking"), 1},
                    {QStringLiteral("SectionRank"), 1},
                    {QStringLiteral("PrizeMoney"), 12.5},
                    {QStringLiteral("OpenRestrictedHors"), QStringLiteral("O")}};
    // Applied last so a test can change section, rank or horse, or add columns such as
    // BridleNumber or Info.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    sql::insertRow(store.db(), QStringLiteral("ClassRecords"), row);
}

} // namespace rw::test::exportfixture
