#pragma once

#include <QVariantMap>

namespace rw {

class DataStore;

// Writing a show row. Both run inside the caller's transaction and throw
// sql::SqlError; field names are fields of Shows.
namespace showwrite {

// Adds a show; returns its ShowIndex.
int insertShow(DataStore &store, const QVariantMap &row);

// Writes the named fields of one show.
void updateShow(DataStore &store, int showIndex, const QVariantMap &changes);

} // namespace showwrite
} // namespace rw
