/*
 * Inline helpers that fill a test DataStore with the rows the publishing tests need: riders,
 * horses, owners, the Spring Show, its starts and posted results, and the organisation's
 * preferences. Each one writes directly through sql::insertRow, sql::exec, or the rows:: and
 * preferences:: helpers, using keys the caller chooses, so a test must not reuse a key within one
 * store. Several helpers use one integer as the rider, horse and bridle key, which links a rider
 * to their horse and start without further lookups.
 */
#pragma once

#include "datastore.h"
#include "formats.h"
#include "preferences.h"
#include "rowbuilders.h"
#include "sql.h"

#include <QDate>

// The small show the publishing tests share: show 1 "Spring Show" of
// 05/06/24 at Hill Farm, class "01" (Novice 24) and class "02" (the
// choose-your-own test 367), riders in the register with their addresses.
namespace rw::test::publishing {

// 5 June 2024, the day the "05/06/24" strings in the tests refer to.
inline const QDate kShowDay(2024, 6, 5);

inline void addRider(DataStore &store, qint64 key, const QString &first, const QString &surname,
                     const QString &email)
{
    // A rider spans two tables joined by RiderIndex: names in Riders, and email plus a fixed phone
    // in RidersExtra.
    sql::insertRow(store.db(), QStringLiteral("Riders"),
                   {{QStringLiteral("RiderIndex"), key},
                    {QStringLiteral("FirstName"), first},
                    {QStringLiteral("Surname"), surname}});
    sql::insertRow(store.db(), QStringLiteral("RidersExtra"),
                   {{QStringLiteral("RiderIndex"), key}, {QStringLiteral("Email"), email},
                    {QStringLiteral("Phone"), QStringLiteral("01234 567890")}});
}

inline void addHorse(DataStore &store, qint64 key, const QString &name)
{
    sql::insertRow(store.db(), QStringLiteral("Horses"),
                   {{QStringLiteral("HorseIndex"), key}, {QStringLiteral("HorseName"), name}});
}

inline qint64 addSpringShow(DataStore &store)
{
    return rows::addShow(store, kShowDay, 1,
                         {{QStringLiteral("Name"), QStringLiteral("Spring Show")},
                          {QStringLiteral("Location"), QStringLiteral("Hill Farm")},
                          {QStringLiteral("Sponser"), QStringLiteral("Acme")}});
}

// A posted result of class "01" on the show day.
struct ResultOf {
    // This one value is written as RiderIndex, HorseIndex and BridleNumber.
    int rider = 1; // also the horse and the bridle number
    QString firstName = QStringLiteral("Ann");
    QString surname;
    QString horse;
    QString section;
    int rank = 0;
    int sectionRank = 0;
    double percentage = 60;
};

inline void addResult(DataStore &store, qint64 show, qint64 classFcc, const ResultOf &r)
{
    // Always class "01", test 24, on kShowDay, whatever classFcc names. SortPoints is
    // qRound64(percentage * 1000) * 1000 + 30 + rider. For example, 68.75 for rider 2 gives 68750
    // * 1000 + 32 = 68750032, so a higher percentage dominates and equal percentages differ only
    // by rider number. TotalPoints is 200 + rider.
    sql::insertRow(store.db(), QStringLiteral("ClassRecords"),
                   {{QStringLiteral("Show"), show},
                    {QStringLiteral("ClassFCC"), classFcc},
                    {QStringLiteral("ClassDate"), formats::isoDate(kShowDay)},
                    {QStringLiteral("ClassIdentifier"), QStringLiteral("01")},
                    {QStringLiteral("ClassTestNumber"), 24},
                    {QStringLiteral("HorseName"), r.horse},
                    {QStringLiteral("RiderSurname"), r.surname},
                    {QStringLiteral("RiderFirstName"), r.firstName},
                    {QStringLiteral("RiderIndex"), r.rider},
                    {QStringLiteral("HorseIndex"), r.rider},
                    {QStringLiteral("BridleNumber"), r.rider},
                    {QStringLiteral("TotalPoints"), 200 + r.rider},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("SortPoints"), qRound64(r.percentage * 1000) * 1000 + 30 + r.rider},
                    {QStringLiteral("Percentage"), r.percentage},
                    {QStringLiteral("Ranking"), r.rank},
                    {QStringLiteral("SectionRank"), r.sectionRank},
                    {QStringLiteral("OpenRestrictedHors"), r.section}});
}

inline void setOrganisation(DataStore &store)
{
    // The emails tests expect these values back after this call: "7" in file names such as
    // 7$Emails.XLS and in UID=7, and "Ann Lee - Hill RC" as the Sender text. WebSite is written
    // empty.
    preferences::writeFields(store.db(), {{QStringLiteral("Name"), QStringLiteral("Hill RC")},
                                          {QStringLiteral("PrefName2"), QStringLiteral("7")},
                                          {QStringLiteral("PrefName3"), QStringLiteral("Ann")},
                                          {QStringLiteral("PrefName4"), QStringLiteral("Lee")},
                                          {QStringLiteral("Phone"), QStringLiteral("0123")},
                                          {QStringLiteral("WebSite"), QString()},
                                          {QStringLiteral("Email"), QStringLiteral("ann@hill.example")}});
    // Re-read so the store sees the fields just written.
    store.readPreferences();
}

// An owner in the register, a horse belonging to them, a rider's address
// (owner and rider are one person when name and address agree) and a start
// of a rider and horse in a class at 09:30.
inline void addOwner(DataStore &store, qint64 key, const QString &first, const QString &surname, const QString &email,
                     const QString &address)
{
    // Owners are keyed by OwnerFCC, and only the first address line is stored.
    sql::insertRow(store.db(), QStringLiteral("Owners"),
                   {{QStringLiteral("OwnerFCC"), key}, {QStringLiteral("FirstName"), first},
                    {QStringLiteral("Surname"), surname}, {QStringLiteral("Email"), email},
                    {QStringLiteral("AddressLine1"), address}});
}

inline void ownHorse(DataStore &store, qint64 horse, qint64 owner)
{
    // HorsesExtra carries the horse-to-owner link that ownHorse adds.
    sql::insertRow(store.db(), QStringLiteral("HorsesExtra"),
                   {{QStringLiteral("HorseIndex"), horse}, {QStringLiteral("OwnerIndex"), owner}});
}

inline void setAddress(DataStore &store, qint64 rider, const QString &address)
{
    // Only updates an existing rider; with no such RiderIndex, nothing changes.
    sql::exec(store.db(), QStringLiteral("UPDATE Riders SET AddressLine1 = ? WHERE RiderIndex = ?"), {address, rider});
}

inline void addStart(DataStore &store, qint64 show, qint64 classFcc, int bridle, qint64 rider, qint64 horse,
                     const QString &info = {})
{
    // The bridle number is a separate argument, while the start time is always 09:30 and info
    // defaults to empty.
    rows::addClassEntry(store, show, classFcc, bridle,
                        {{QStringLiteral("RiderIndex"), rider}, {QStringLiteral("HorseIndex"), horse},
                         {QStringLiteral("Info"), info}, {QStringLiteral("StartTime"), QStringLiteral("09:30:00")}});
}

// Riders 1..n ("Rider 01", ... with their own addresses), each with a start
// on their own horse in every class given.
inline void addRidersWithStarts(DataStore &store, qint64 show, const QList<qint64> &classes, int n)
{
    // For each r, the rider, horse and bridle keys all equal r. Surnames are zero-padded to two
    // digits (r = 7 gives "Rider 07", full name "R Rider 07"), and n riders in k classes make n *
    // k starts, for example 31 * 2 = 62.
    for (int r = 1; r <= n; ++r) {
        addRider(store, r, QStringLiteral("R"), QStringLiteral("Rider %1").arg(r, 2, 10, QLatin1Char('0')),
                 QStringLiteral("r%1@x.example").arg(r));
        for (qint64 fcc : classes)
            addStart(store, show, fcc, r, r, r);
    }
}

} // namespace rw::test::publishing
