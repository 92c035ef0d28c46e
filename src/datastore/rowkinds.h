#pragma once

#include <QString>

// Class entries that are not competitors: breaks in the running order,
// withdrawn slots and empty slots. Counters, reports, exports and publishing
// leave them out.
namespace rw::rowkinds {

inline bool isBreak(const QString &horseName)
{
    return horseName == QLatin1String("Tea") || horseName == QLatin1String("Lunch");
}

inline bool isWithdrawn(const QString &horseName)
{
    return horseName == QLatin1String("Withdrawn");
}

inline bool isEmptySlot(qint64 riderIndex, qint64 horseIndex)
{
    return riderIndex == 0 || horseIndex == 0;
}

inline bool isCompetitor(const QString &horseName, qint64 riderIndex, qint64 horseIndex)
{
    return !isBreak(horseName) && !isWithdrawn(horseName) && !isEmptySlot(riderIndex, horseIndex);
}

} // namespace rw::rowkinds
