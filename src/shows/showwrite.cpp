/*
 * Thin wrappers that write one row of the Shows table through the sql helpers; updates find the
 * row by ShowIndex.
 */
#include "showwrite.h"

#include "datastore.h"
#include "sql.h"

namespace rw::showwrite {

int insertShow(DataStore &store, const QVariantMap &row)
{
    return int(sql::insertRow(store.db(), QStringLiteral("Shows"), row));
}

void updateShow(DataStore &store, int showIndex, const QVariantMap &changes)
{
    sql::updateRow(store.db(), QStringLiteral("Shows"), QStringLiteral("ShowIndex"), showIndex, changes);
}

} // namespace rw::showwrite
