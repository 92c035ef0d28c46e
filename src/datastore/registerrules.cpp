/*
 * Creates and updates rows of the rider, horse, judge, owner and team tables and of their extra
 * tables. Most functions run their writes through rowrules::inTransaction. For these, makeRow
 * passes the new key on through keyWhenDone. New riders and horses get an extra row built by
 * rowdefaults with today's date from the store's clock, and fields given by the caller are merged
 * over it. markJudgeUsed, markEntered and linkOwner run their statements directly, without opening
 * a transaction of their own.
 */
#include "registerrules.h"

#include "datastore.h"
#include "formats.h"
#include "rowdefaults.h"
#include "sql.h"

#include <functional>

namespace rw::registerrules {

namespace {

// A blank-only name counts as missing. The error box is shown here, so callers only need to return
// Refused.
bool firstNameMissing(DataStore &store, const QVariant &firstName)
{
    if (!firstName.toString().trimmed().isEmpty())
        return false;
    store.prompts().error(QStringLiteral("A First Name must be entered"));
    return true;
}

// base is taken by value and returned changed. On a duplicate key the value from over wins.
QVariantMap merged(QVariantMap base, const QVariantMap &over)
{
    for (auto it = over.cbegin(); it != over.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Runs a rule that makes a row in one transaction; the key when Done.
std::optional<qint64> makeRow(DataStore &store, Outcome *outcome, const std::function<qint64()> &insert)
{
    // key stays 0 if insert throws before returning.
    qint64 key = 0;
    const Outcome o = rowrules::inTransaction(store, [&] {
        key = insert();
        return Outcome::Done;
    });
    return rowrules::keyWhenDone(o, key, outcome);
}

} // namespace

std::optional<qint64> insertRider(DataStore &store, const QVariantMap &rider, const QVariantMap &extra, Outcome *outcome)
{
    // The name check runs before any transaction, so a refused rider opens none and writes
    // nothing.
    if (firstNameMissing(store, rider.value(QStringLiteral("FirstName"))))
        return rowrules::keyWhenDone(Outcome::Refused, std::nullopt, outcome);
    return makeRow(store, outcome, [&] {
        const qint64 index = sql::insertRow(store.db(), QStringLiteral("Riders"), rider);
        sql::insertRow(store.db(), QStringLiteral("RidersExtra"),
                       merged(rowdefaults::newRidersExtra(index, store.clock().today()), extra));
        return index;
    });
}

Outcome updateRider(DataStore &store, qint64 riderIndex, const QVariantMap &changes)
{
    // The name is checked only when FirstName is among the changes, so an update that leaves it
    // out is never refused for it.
    if (changes.contains(QStringLiteral("FirstName")) && firstNameMissing(store, changes.value(QStringLiteral("FirstName"))))
        return Outcome::Refused;
    return rowrules::inTransaction(store, [&] {
        sql::updateRow(store.db(), QStringLiteral("Riders"), QStringLiteral("RiderIndex"), riderIndex, changes);
        return Outcome::Done;
    });
}

std::optional<qint64> insertHorse(DataStore &store, const QVariantMap &horse, const QVariantMap &extra, Outcome *outcome)
{
    return makeRow(store, outcome, [&] {
        const qint64 index = sql::insertRow(store.db(), QStringLiteral("Horses"), horse);
        sql::insertRow(store.db(), QStringLiteral("HorsesExtra"),
                       merged(rowdefaults::newHorsesExtra(index, store.clock().today()), extra));
        return index;
    });
}

namespace {

QVariantMap riderFields(const RiderRow &r)
{
    return {{QStringLiteral("Surname"), r.surname},
            {QStringLiteral("FirstName"), r.firstName},
            {QStringLiteral("BDNumber"), r.bdNumber},
            {QStringLiteral("TBNumber"), r.tbNumber},
            {QStringLiteral("RCNumber"), r.rcNumber},
            {QStringLiteral("AddressLine1"), r.address.line1},
            {QStringLiteral("AddressLine2"), r.address.line2},
            {QStringLiteral("AddressLine3"), r.address.line3},
            {QStringLiteral("PostTown"), r.address.postTown},
            {QStringLiteral("County"), r.address.county},
            {QStringLiteral("PostCode"), r.address.postCode},
            {QStringLiteral("Country"), r.address.country}};
}

QVariantMap riderExtraFields(const RiderExtraRow &x)
{
    return {{QStringLiteral("RiderNumber1"), x.riderNumber1},
            {QStringLiteral("RidingClub"), x.ridingClub},
            {QStringLiteral("RiderAlpha1"), x.riderAlpha1},
            {QStringLiteral("Mobile"), x.mobile},
            {QStringLiteral("Phone"), x.phone},
            {QStringLiteral("Email"), x.email},
            {QStringLiteral("Fax"), x.fax}};
}

QVariantMap horseFields(const HorseRow &h)
{
    return {{QStringLiteral("HorseName"), h.horseName},
            {QStringLiteral("HorseBDNumber"), h.horseBDNumber},
            {QStringLiteral("HorsePassportNumber"), h.horsePassportNumber}};
}

} // namespace

RegisterSave saveRider(DataStore &store, const RiderRow &rider, const RiderExtraRow &extra)
{
    RegisterSave saved;
    if (firstNameMissing(store, rider.firstName)) {
        saved.outcome = Outcome::Refused;
        return saved;
    }
    const QSqlDatabase db = store.db();
    saved.outcome = rowrules::inTransaction(store, [&] {
        // failedPart is set before each stage, so a stage that throws leaves it naming that stage.
        // After success it stays Extra.
        saved.failedPart = RegisterPart::Register;
        qint64 key = rider.riderIndex;
        // A riderIndex of 0 means a new rider.
        if (key == 0)
            key = sql::insertRow(db, QStringLiteral("Riders"), riderFields(rider));
        else
            sql::updateRow(db, QStringLiteral("Riders"), QStringLiteral("RiderIndex"), key, riderFields(rider));
        saved.failedPart = RegisterPart::Extra;
        // For a new rider the count query is skipped, since its extra row cannot exist yet. An
        // existing rider without an extra row gets one inserted with the defaults.
        const bool hasExtra = rider.riderIndex != 0
            && sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM RidersExtra WHERE RiderIndex = ?"), {key}).toInt() > 0;
        if (hasExtra)
            sql::updateRow(db, QStringLiteral("RidersExtra"), QStringLiteral("RiderIndex"), key, riderExtraFields(extra));
        else
            sql::insertRow(db, QStringLiteral("RidersExtra"),
                           merged(rowdefaults::newRidersExtra(key, store.clock().today()), riderExtraFields(extra)));
        saved.key = key;
        return Outcome::Done;
    });
    return saved;
}

RegisterSave saveHorse(DataStore &store, const HorseRow &horse)
{
    RegisterSave saved;
    const QSqlDatabase db = store.db();
    saved.outcome = rowrules::inTransaction(store, [&] {
        saved.failedPart = RegisterPart::Register;
        qint64 key = horse.horseIndex;
        // Updating an existing horse never touches HorsesExtra; only a new horse gets its default
        // extra row.
        if (key != 0) {
            sql::updateRow(db, QStringLiteral("Horses"), QStringLiteral("HorseIndex"), key, horseFields(horse));
        } else {
            key = sql::insertRow(db, QStringLiteral("Horses"), horseFields(horse));
            saved.failedPart = RegisterPart::Extra;
            sql::insertRow(db, QStringLiteral("HorsesExtra"), rowdefaults::newHorsesExtra(key, store.clock().today()));
        }
        saved.key = key;
        return Outcome::Done;
    });
    return saved;
}

std::optional<qint64> insertJudge(DataStore &store, const QVariantMap &judge, Outcome *outcome)
{
    return makeRow(store, outcome, [&] {
        return sql::insertRow(store.db(), QStringLiteral("JudgesExtra"),
                              merged(rowdefaults::newJudgesExtra(store.clock().today()), judge));
    });
}

namespace {

RegisterSave saveRegisterRow(DataStore &store, const QString &table, const QString &keyField, qint64 key,
                             const QVariantMap &fields, const QVariantMap &newRowDefaults)
{
    RegisterSave saved;
    saved.outcome = rowrules::inTransaction(store, [&] {
        if (key != 0) {
            sql::updateRow(store.db(), table, keyField, key, fields);
            saved.key = key;
        } else {
            // The defaults come first and the caller's fields override them. Updates of existing
            // rows get no defaults.
            saved.key = sql::insertRow(store.db(), table, merged(newRowDefaults, fields));
        }
        return Outcome::Done;
    });
    return saved;
}

} // namespace

RegisterSave saveJudge(DataStore &store, qint64 judgeIndex, const QVariantMap &fields)
{
    return saveRegisterRow(store, QStringLiteral("JudgesExtra"), QStringLiteral("JudgeIndex"), judgeIndex, fields,
                           rowdefaults::newJudgesExtra(store.clock().today()));
}

RegisterSave saveOwner(DataStore &store, qint64 ownerFcc, const QVariantMap &fields)
{
    // A new owner's only default is its creation date.
    return saveRegisterRow(store, QStringLiteral("Owners"), QStringLiteral("OwnerFCC"), ownerFcc, fields,
                           {{QStringLiteral("DateCreated"), formats::isoDate(store.clock().today())}});
}

Outcome setHorseOwner(DataStore &store, qint64 horseIndex, qint64 ownerFcc)
{
    return rowrules::inTransaction(store, [&] {
        QSqlQuery q = sql::exec(store.db(), QStringLiteral("UPDATE HorsesExtra SET OwnerIndex = ? WHERE HorseIndex = ?"),
                                {ownerFcc > 0 ? QVariant(ownerFcc) : QVariant(), horseIndex});
        // With no HorsesExtra row for the horse the result is Refused; unlike linkOwner, this
        // creates no row.
        return q.numRowsAffected() > 0 ? Outcome::Done : Outcome::Refused;
    });
}

std::optional<qint64> insertTeam(DataStore &store, const QVariantMap &team, Outcome *outcome)
{
    return makeRow(store, outcome, [&] {
        return sql::insertRow(store.db(), QStringLiteral("Teams"), merged(rowdefaults::newTeam(store.clock().today()), team));
    });
}

bool markJudgeUsed(DataStore &store, qint64 judgeIndex, const QDate &date)
{
    // Gives false when no JudgesExtra row has this index.
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("UPDATE JudgesExtra SET DateLastUsed = ? WHERE JudgeIndex = ?"),
                            {formats::isoDate(date), judgeIndex});
    return q.numRowsAffected() > 0;
}

void markEntered(DataStore &store, qint64 riderIndex, qint64 horseIndex, const QDate &showDate)
{
    const QString date = formats::isoDate(showDate);
    // The effect of the rider update is not checked; only the horse's extra row gets a fallback.
    sql::exec(store.db(), QStringLiteral("UPDATE Riders SET LastShow = ? WHERE RiderIndex = ?"), {date, riderIndex});
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("UPDATE HorsesExtra SET DateLastUsed = ? WHERE HorseIndex = ?"),
                            {date, horseIndex});
    // A horse without an extra row gets a default one carrying the show date.
    if (q.numRowsAffected() == 0) {
        QVariantMap extra = rowdefaults::newHorsesExtra(horseIndex, store.clock().today());
        extra.insert(QStringLiteral("DateLastUsed"), date);
        sql::insertRow(store.db(), QStringLiteral("HorsesExtra"), extra);
    }
}

std::optional<qint64> insertOwner(DataStore &store, const QVariantMap &owner, qint64 horseIndex, Outcome *outcome)
{
    return makeRow(store, outcome, [&] {
        QVariantMap row = owner;
        // This overrides any DateCreated the caller gave.
        row.insert(QStringLiteral("DateCreated"), formats::isoDate(store.clock().today()));
        const qint64 fcc = sql::insertRow(store.db(), QStringLiteral("Owners"), row);
        // Runs inside the same makeRow call as the owner insert.
        linkOwner(store, horseIndex, fcc);
        return fcc;
    });
}

void linkOwner(DataStore &store, qint64 horseIndex, qint64 ownerFcc)
{
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("UPDATE HorsesExtra SET OwnerIndex = ? WHERE HorseIndex = ?"),
                            {ownerFcc, horseIndex});
    // The same fallback as in markEntered: a missing extra row is created with the owner already
    // linked.
    if (q.numRowsAffected() == 0) {
        QVariantMap extra = rowdefaults::newHorsesExtra(horseIndex, store.clock().today());
        extra.insert(QStringLiteral("OwnerIndex"), ownerFcc);
        sql::insertRow(store.db(), QStringLiteral("HorsesExtra"), extra);
    }
}

Outcome setOwnerEmail(DataStore &store, qint64 ownerFcc, const QString &email)
{
    return rowrules::inTransaction(store, [&] {
        // Reports Done even when no owner has this key.
        sql::exec(store.db(), QStringLiteral("UPDATE Owners SET Email = ? WHERE OwnerFCC = ?"), {email, ownerFcc});
        return Outcome::Done;
    });
}

Outcome updateRiderContact(DataStore &store, qint64 riderIndex, const QVariantMap &changes)
{
    return rowrules::inTransaction(store, [&] {
        // Unlike saveRider, a missing RidersExtra row is not created here.
        sql::updateRow(store.db(), QStringLiteral("RidersExtra"), QStringLiteral("RiderIndex"), riderIndex, changes);
        return Outcome::Done;
    });
}

} // namespace rw::registerrules
