#pragma once

#include "rowrules.h"

#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

// Writing class results. One horse and rider can appear only once per class
// and test; a clash is explained before the engine's key violation.
namespace classrecordrules {


std::optional<qint64> insertResult(DataStore &store, const QVariantMap &row, Outcome *outcome = nullptr);
Outcome updateResult(DataStore &store, qint64 classEntriesFcc, const QVariantMap &changes);

} // namespace classrecordrules
} // namespace rw
