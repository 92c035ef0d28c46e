#include "registerrules.h"

#include "datastore.h"
#include "rowdefaults.h"
#include "sql.h"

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
        sql::updateRow(store.db(), QStringLiteral("Riders"), QStringLiteral("RiderIndex"), riderIndex, changes);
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
