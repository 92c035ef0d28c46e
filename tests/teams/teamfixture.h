/*
 * One inline helper that writes a ClassRecords row shaped like a team-section result, always dated
 * kShowDay, with the Start triple giving its section, team name and percentage. Horse, rider and
 * their numbers all follow from the bridle number, so each bridle number stands for one horse and
 * rider throughout a test. Ranking and SectionRank are 1 on every row. A test un-ranks rows or
 * ties them to a class through the extra map, or afterwards with SQL.
 */
#pragma once

#include "datastore.h"
#include "formats.h"
#include "sql.h"

#include <QDate>
#include <QVariantMap>

// Team-section results for the team tests: only what the team competition
// reads, one horse and rider per bridle number.
namespace rw::test::teamrows {

inline const QDate kShowDay(2025, 6, 15);

// An empty team means the row belongs to no team, and its TQFCC is written as 0 instead of 7.
struct Start {
    QString section;
    QString team;
    double percentage;
};

// TotalPoints is three times the percentage. SortPoints puts the percentage in hundredths above
// the 30 collective points: 66.5 gives 6650 × 10000 + 30 = 66500030, and 70 gives 70000030.
inline void addResult(DataStore &store, qint64 show, const QString &identifier, int bridle, const Start &s,
                      QVariantMap extra = {})
{
    QVariantMap row{{QStringLiteral("Show"), show},
                    {QStringLiteral("ClassDate"), formats::isoDate(kShowDay)},
                    {QStringLiteral("ClassIdentifier"), identifier},
                    {QStringLiteral("ClassTestNumber"), 1},
                    {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(bridle)},
                    {QStringLiteral("HorseNumber"), QStringLiteral("H%1").arg(bridle)},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider %1").arg(bridle)},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("Ann")},
                    {QStringLiteral("RiderNumber"), QStringLiteral("R%1").arg(bridle)},
                    {QStringLiteral("BridleNumber"), bridle},
                    {QStringLiteral("TotalPoints"), s.percentage * 3},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), s.percentage},
                    {QStringLiteral("SortPoints"), qRound64(s.percentage * 100) * 10000 + 30},
                    {QStringLiteral("Ranking"), 1},
                    {QStringLiteral("SectionRank"), 1},
                    {QStringLiteral("OpenRestrictedHors"), s.section},
                    {QStringLiteral("TQName"), s.team},
                    {QStringLiteral("TQFCC"), s.team.isEmpty() ? 0 : 7}};
    // Keys in extra are added to the row or replace the default of the same name.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    sql::insertRow(store.db(), QStringLiteral("ClassRecords"), row);
}

} // namespace rw::test::teamrows
