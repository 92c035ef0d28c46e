#pragma once

#include "newclass.h"

#include <optional>

namespace rw {

class DataStore;

// The rules of "View a Show's Classes" beyond its grids.
namespace showclasses {

inline const QString kCaption = QStringLiteral("View a Show's Classes");
inline const QString kNoClasses = QStringLiteral("No classes exist for this show");
inline const QString kLegendWithdrawn = QStringLiteral("Withdrawn Enrty");
inline const QString kLegendTea = QStringLiteral("Tea Break");
inline const QString kLegendLunch = QStringLiteral("Lunch Break");
inline constexpr int kMaxGroups = 9;

// "&Insert Class": the kind of class to insert, nothing when the user
// cancels or the show has all its groups. A Quillbrooke format show asks
// whether the new class is a group.
std::optional<newclass::Mode> insertMode(DataStore &store, int showIndex);

} // namespace showclasses
} // namespace rw
