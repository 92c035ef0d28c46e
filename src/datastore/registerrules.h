#pragma once

#include "rowrules.h"

#include <QDate>
#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

// Writing register rows: riders and horses always with their extra row, new
// judges and teams dated today, and the rider's first-name check.
namespace registerrules {

// Inserts a rider (Riders fields) with its RidersExtra row (extra fields).
// An empty first name is refused with "A First Name must be entered".
std::optional<qint64> insertRider(DataStore &store, const QVariantMap &rider, const QVariantMap &extra = {},
                                  Outcome *outcome = nullptr);
Outcome updateRider(DataStore &store, qint64 riderIndex, const QVariantMap &changes);

std::optional<qint64> insertHorse(DataStore &store, const QVariantMap &horse, const QVariantMap &extra = {},
                                  Outcome *outcome = nullptr);
std::optional<qint64> insertJudge(DataStore &store, const QVariantMap &judge, Outcome *outcome = nullptr);
std::optional<qint64> insertTeam(DataStore &store, const QVariantMap &team, Outcome *outcome = nullptr);

// A judge of the register was used on `date`. Runs inside the caller's
// transaction (a database error is thrown to it); false when the register
// has no such judge.
bool markJudgeUsed(DataStore &store, qint64 judgeIndex, const QDate &date);

} // namespace registerrules
} // namespace rw
