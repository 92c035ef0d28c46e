/*
 * Writes many register rows through two statements that the constructor prepares once: one for
 * Riders or Horses, and one for the matching extra table. Each insert first writes the register
 * row. It then uses the new key to write the extra row, dated with the day the batch was built.
 * Nothing here opens a transaction; that is left to the caller.
 */
#include "registerbatch.h"

#include "clock.h"
#include "datastore.h"
#include "prompts.h"
#include "rowdefaults.h"

namespace rw::registerrules {

namespace {

// The extra row a new register row gets, as the single-row rules make it.
QVariantMap extraRow(RegisterBatch::Kind kind, qint64 key, const QDate &today)
{
    return kind == RegisterBatch::Kind::Riders ? rowdefaults::newRidersExtra(key, today)
                                               : rowdefaults::newHorsesExtra(key, today);
}

sql::PreparedInsert registerInsert(const DataStore &store, RegisterBatch::Kind kind, const QStringList &fields)
{
    return kind == RegisterBatch::Kind::Riders ? sql::PreparedInsert(store.db(), QStringLiteral("Riders"), fields)
                                               : sql::PreparedInsert(store.db(), QStringLiteral("Horses"), fields);
}

sql::PreparedInsert extraInsert(const DataStore &store, RegisterBatch::Kind kind, const QDate &today)
{
    // The extra table's field list comes from a sample row with key 0. insert passes the values of
    // a row built the same way, so both follow the same map key order.
    const QStringList fields = extraRow(kind, 0, today).keys();
    return kind == RegisterBatch::Kind::Riders ? sql::PreparedInsert(store.db(), QStringLiteral("RidersExtra"), fields)
                                               : sql::PreparedInsert(store.db(), QStringLiteral("HorsesExtra"), fields);
}

} // namespace

RegisterBatch::RegisterBatch(DataStore &store, Kind kind, const QStringList &fields)
    : m_store(store)
    , m_kind(kind)
    , m_today(store.clock().today())
    , m_row(registerInsert(store, kind, fields))
    , m_extra(extraInsert(store, kind, m_today))
    , m_firstName(kind == Kind::Riders ? int(fields.indexOf(QStringLiteral("FirstName"))) : -1)
{
}

std::optional<qint64> RegisterBatch::insert(const QVariantList &values)
{
    // A blank-only first name is refused before either insert runs.
    if (m_firstName >= 0 && values.value(m_firstName).toString().trimmed().isEmpty()) {
        m_store.prompts().error(QStringLiteral("A First Name must be entered"));
        return std::nullopt;
    }
    const qint64 key = m_row.insert(values);
    m_extra.insert(extraRow(m_kind, key, m_today).values()); // the same key order as at preparing
    return key;
}

} // namespace rw::registerrules
