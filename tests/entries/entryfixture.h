/*
 * Helpers that write riders, horses and entries straight into the tables with sql::insertRow,
 * bypassing the rules under test, plus thin wrappers for scalar queries and for a show's bridle
 * counters. The keys returned by addRider and addHorse are the Rider and Horse values that
 * addEntry stores.
 */
#pragma once

#include "../shows/showfixture.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

// Riders, horses and shows for the entry tests.
namespace rw::test::entries {

inline qint64 addRider(DataStore &store, const QString &surname, const QString &firstName, bool withExtra = true)
{
    // BD numbers are built from the name: "BD-" plus the surname here and "H-" plus the name for a
    // horse, which later tests compare against.
    const qint64 rider = sql::insertRow(store.db(), QStringLiteral("Riders"),
                                        {{QStringLiteral("Surname"), surname},
                                         {QStringLiteral("FirstName"), firstName},
                                         {QStringLiteral("BDNumber"), QStringLiteral("BD-") + surname}});
    // withExtra false leaves the rider with no RidersExtra row, for tests of a rider lacking one.
    if (withExtra)
        sql::insertRow(store.db(), QStringLiteral("RidersExtra"),
                       {{QStringLiteral("RiderIndex"), rider}, {QStringLiteral("RidingClub"), QStringLiteral("Vale RC")}});
    return rider;
}

inline qint64 addHorse(DataStore &store, const QString &name)
{
    return sql::insertRow(store.db(), QStringLiteral("Horses"),
                          {{QStringLiteral("HorseName"), name}, {QStringLiteral("HorseBDNumber"), QStringLiteral("H-") + name}});
}

// An entry written straight into the table (the rules under test add theirs).
inline void addEntry(DataStore &store, qint64 show, int bridle, qint64 horse, qint64 rider, QVariantMap extra = {})
{
    QVariantMap row{{QStringLiteral("Show"), show},
                    {QStringLiteral("BridleNumber"), bridle},
                    {QStringLiteral("Horse"), horse},
                    {QStringLiteral("Rider"), rider},
                    {QStringLiteral("Timing"), QStringLiteral("I")}};
    // Keys in extra replace the defaults, since QVariantMap::insert overwrites an existing key;
    // Timing "I" applies only when extra gives none.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    sql::insertRow(store.db(), QStringLiteral("Entries"), row);
}

inline int count(DataStore &store, const QString &statement, const QVariantList &binds = {})
{
    return sql::scalar(store.db(), statement, binds).toInt();
}

inline QVariant value(DataStore &store, const QString &statement, const QVariantList &binds = {})
{
    return sql::scalar(store.db(), statement, binds);
}

inline void setLastBridle(DataStore &store, qint64 show, int last, int endOfSet)
{
    // The binds follow the placeholders: last number, then end of set, then the show key.
    sql::exec(store.db(), QStringLiteral("UPDATE Shows SET LastBridleNumber = ?, BridleNumberEndOfSet = ? WHERE ShowIndex = ?"),
              {last, endOfSet, show});
}

} // namespace rw::test::entries
