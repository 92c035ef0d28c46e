#pragma once

#include <QDate>
#include <QVariantMap>

namespace rw {

struct PreferenceValues;

// The values a new row starts with. Callers add their own values on top and
// insert the row through the rule that owns the table.
namespace rowdefaults {

QVariantMap newShow(const PreferenceValues &prefs);
QVariantMap newClass(const PreferenceValues &prefs, const QDate &today);
QVariantMap newEntry(int showIndex);
QVariantMap newRidersExtra(qint64 riderIndex, const QDate &today);
QVariantMap newHorsesExtra(qint64 horseIndex, const QDate &today);
QVariantMap newJudgesExtra(const QDate &today);
QVariantMap newTeam(const QDate &today);

} // namespace rowdefaults
} // namespace rw
