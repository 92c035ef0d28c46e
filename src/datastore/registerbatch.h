#pragma once

#include "preparedinsert.h"

#include <QDate>
#include <QVariantList>
#include <optional>

namespace rw {

class DataStore;

namespace registerrules {

// Riders or horses written many at a time inside the caller's transaction,
// as an import writes them: each row with its extra row dated today, as
// insertRider and insertHorse make them, but with both inserts prepared once
// and no savepoint per row. A database refusal is thrown (SqlError) to the
// caller, whose transaction then leaves the register as it was.
class RegisterBatch {
public:
    enum class Kind { Riders, Horses };
    // `fields` are the register table's fields every row gives, in order.
    RegisterBatch(DataStore &store, Kind kind, const QStringList &fields);

    // The new key; nullopt when a rider's first name is empty (refused with
    // "A First Name must be entered", nothing written).
    std::optional<qint64> insert(const QVariantList &values);

private:
    DataStore &m_store;
    Kind m_kind;
    QDate m_today;
    sql::PreparedInsert m_row;
    sql::PreparedInsert m_extra;
    int m_firstName = -1; // the position of a rider's FirstName
};

} // namespace registerrules
} // namespace rw
