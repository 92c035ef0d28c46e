#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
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

// The show's bridle number bookkeeping, for the allocation of entries'
// numbers. Its statements are prepared once, so that a window taking many
// entries does not prepare them again for each one.
class BridleNumberFields {
public:
    explicit BridleNumberFields(const QSqlDatabase &db);
    void setLastBridleNumber(int showIndex, int number);
    // After the end of the set has been passed: numbering starts again at 1
    // and the set now ends at 999.
    void setEndOfSetTo999(int showIndex);

private:
    QSqlQuery m_setLast;
    QSqlQuery m_setEndOfSet;
};

} // namespace showwrite
} // namespace rw
