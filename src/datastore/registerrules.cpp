#include "registerrules.h"

#include "datastore.h"
#include "ddl.h"
#include "rowdefaults.h"
#include "schema.h"
#include "sql.h"

#include <stdexcept>

namespace rw::registerrules {

namespace {

bool firstNameMissing(DataStore &store, const QVariant &firstName)
{
    if (!firstName.toString().trimmed().isEmpty())
        return false;
    store.prompts().error(QStringLiteral("A First Name must be entered"));
    return true;
}

QVariantMap merged(QVariantMap base, const QVariantMap &over)
{
    for (auto it = over.cbegin(); it != over.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

template <typename F>
std::optional<qint64> guarded(DataStore &store, Outcome *outcome, F &&body)
{
    Outcome o = Outcome::Done;
    std::optional<qint64> key;
    try {
        key = body(o);
    } catch (const sql::SqlError &e) {
        o = rowrules::reportDatabaseError(store, e);
        key.reset();
    }
    if (outcome)
        *outcome = o;
    return key;
}

} // namespace

void updateRow(const QSqlDatabase &db, const QString &table, const QString &keyField, const QVariant &key,
               const QVariantMap &changes)
{
    if (changes.isEmpty())
        return;
    const schema::TableDef &def = schema::tableRef(table);
    QStringList sets;
    QVariantList binds;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const schema::FieldDef *f = def.field(it.key());
        if (!f)
            throw std::invalid_argument(qPrintable(QStringLiteral("%1 has no field %2").arg(table, it.key())));
        sets << ddl::quoted(f->name) + QStringLiteral(" = ?");
        binds << it.value();
    }
    const schema::FieldDef *k = def.field(keyField);
    if (!k)
        throw std::invalid_argument(qPrintable(QStringLiteral("%1 has no field %2").arg(table, keyField)));
    binds << key;
    sql::exec(db,
              QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(ddl::quoted(def.name), sets.join(QStringLiteral(", ")), ddl::quoted(k->name)),
              binds);
}

std::optional<qint64> insertRider(DataStore &store, const QVariantMap &rider, const QVariantMap &extra, Outcome *outcome)
{
    return guarded(store, outcome, [&](Outcome &o) -> std::optional<qint64> {
        if (firstNameMissing(store, rider.value(QStringLiteral("FirstName")))) {
            o = Outcome::Refused;
            return std::nullopt;
        }
        sql::Transaction tx(store.db());
        const qint64 index = sql::insertRow(store.db(), QStringLiteral("Riders"), rider);
        sql::insertRow(store.db(), QStringLiteral("RidersExtra"),
                       merged(rowdefaults::newRidersExtra(index, store.clock().today()), extra));
        tx.commit();
        return index;
    });
}

Outcome updateRider(DataStore &store, qint64 riderIndex, const QVariantMap &changes)
{
    if (changes.contains(QStringLiteral("FirstName")) && firstNameMissing(store, changes.value(QStringLiteral("FirstName"))))
        return Outcome::Refused;
    try {
        updateRow(store.db(), QStringLiteral("Riders"), QStringLiteral("RiderIndex"), riderIndex, changes);
        return Outcome::Done;
    } catch (const sql::SqlError &e) {
        return rowrules::reportDatabaseError(store, e);
    }
}

std::optional<qint64> insertHorse(DataStore &store, const QVariantMap &horse, const QVariantMap &extra, Outcome *outcome)
{
    return guarded(store, outcome, [&](Outcome &) -> std::optional<qint64> {
        sql::Transaction tx(store.db());
        const qint64 index = sql::insertRow(store.db(), QStringLiteral("Horses"), horse);
        sql::insertRow(store.db(), QStringLiteral("HorsesExtra"),
                       merged(rowdefaults::newHorsesExtra(index, store.clock().today()), extra));
        tx.commit();
        return index;
    });
}

std::optional<qint64> insertJudge(DataStore &store, const QVariantMap &judge, Outcome *outcome)
{
    return guarded(store, outcome, [&](Outcome &) -> std::optional<qint64> {
        return sql::insertRow(store.db(), QStringLiteral("JudgesExtra"),
                              merged(rowdefaults::newJudgesExtra(store.clock().today()), judge));
    });
}

std::optional<qint64> insertTeam(DataStore &store, const QVariantMap &team, Outcome *outcome)
{
    return guarded(store, outcome, [&](Outcome &) -> std::optional<qint64> {
        return sql::insertRow(store.db(), QStringLiteral("Teams"), merged(rowdefaults::newTeam(store.clock().today()), team));
    });
}

} // namespace rw::registerrules
