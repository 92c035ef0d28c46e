/*
 * Writes to Shows: a generic insert and update through the sql helpers, and a class holding two
 * prepared UPDATEs for bridle-number bookkeeping, which are reused on every call. The prepared
 * queries belong to the database given to the constructor.
 */
#include "showwrite.h"

#include "datastore.h"
#include "sql.h"

namespace rw::showwrite {

int insertShow(DataStore &store, const QVariantMap &row)
{
    // The new row's id is narrowed to int.
    return int(sql::insertRow(store.db(), QStringLiteral("Shows"), row));
}

void updateShow(DataStore &store, int showIndex, const QVariantMap &changes)
{
    sql::updateRow(store.db(), QStringLiteral("Shows"), QStringLiteral("ShowIndex"), showIndex, changes);
}

BridleNumberFields::BridleNumberFields(const QSqlDatabase &db)
{
    m_setLast = sql::prepare(db, QStringLiteral("UPDATE Shows SET LastBridleNumber = ? WHERE ShowIndex = ?"));
    m_setEndOfSet = sql::prepare(db, QStringLiteral("UPDATE Shows SET BridleNumberEndOfSet = 999 WHERE ShowIndex = ?"));
}

void BridleNumberFields::setLastBridleNumber(int showIndex, int number)
{
    // Values are bound in statement order: the number first, then the show index.
    sql::execPrepared(m_setLast, {number, showIndex});
}

void BridleNumberFields::setEndOfSetTo999(int showIndex)
{
    sql::execPrepared(m_setEndOfSet, {showIndex});
}

} // namespace rw::showwrite
