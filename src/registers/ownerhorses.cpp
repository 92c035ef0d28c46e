/*
 * Lists an owner's horses, or every horse, for the owner window's grids, and gives a horse to an
 * owner or takes it away after asking the user. Both give and take first read the horse's
 * HorsesExtra row through extraRow, which yields nothing when the row is missing; give then
 * returns true and take returns false. The grid lists go through byName, which sorts the query's
 * rows by folded horse name.
 */
#include "ownerhorses.h"

#include "datastore.h"
#include "registerrules.h"
#include "rowrules.h"
#include "sql.h"
#include "validation.h"

#include <algorithm>
#include <optional>

namespace rw::ownerhorses {

namespace {

// The owner key and horse name read for one horse; give treats an owner index of zero or less as
// no owner.
struct HorseOwner {
    qint64 ownerIndex = 0; // 0: none
    QString horseName;
};

// Expects the query to select the key first and three texts after it. The stable sort keeps the
// query's HorseIndex order among equal names, so two horses named Star with keys 9 and 5 are
// listed 5 then 9.
QList<TextGridModel::Row> byName(QSqlQuery &q)
{
    QList<TextGridModel::Row> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}, {}, -1});
    std::stable_sort(rows.begin(), rows.end(), [](const TextGridModel::Row &a, const TextGridModel::Row &b) {
        return validation::foldCase(a.texts.at(0)) < validation::foldCase(b.texts.at(0));
    });
    return rows;
}

// The horse's HorsesExtra row; nothing (and the error shown) when missing.
std::optional<HorseOwner> extraRow(DataStore &store, qint64 horseIndex)
{
    std::optional<HorseOwner> found;
    const Outcome o = rowrules::guarded(store, [&] {
        QSqlQuery q = sql::exec(store.db(),
                                QStringLiteral("SELECT x.OwnerIndex, h.HorseName FROM HorsesExtra x "
                                               "LEFT JOIN Horses h ON h.HorseIndex = x.HorseIndex WHERE x.HorseIndex = ?"),
                                {horseIndex});
        if (q.next())
            found = HorseOwner{q.value(0).toLongLong(), q.value(1).toString()};
        return Outcome::Done;
    });
    // The missing-row error is shown only when the guarded query reported Done.
    if (o == Outcome::Done && !found)
        store.prompts().error(QStringLiteral("Owners Module - ") + kLfCr + QStringLiteral("Horse Index not found in HorsesExtra"));
    return found;
}

} // namespace

QStringList headings()
{
    return {QStringLiteral("Horse Name"), QStringLiteral("BD Number"), QStringLiteral("Passport Number")};
}

QList<TextGridModel::Row> ofOwner(const QSqlDatabase &db, qint64 ownerFcc)
{
    // A key of zero or less returns no rows and runs no query.
    if (ownerFcc <= 0)
        return {};
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT x.HorseIndex, h.HorseName, h.HorseBDNumber, h.HorsePassportNumber "
                                           "FROM HorsesExtra x LEFT JOIN Horses h ON h.HorseIndex = x.HorseIndex "
                                           "WHERE x.OwnerIndex = ? ORDER BY x.HorseIndex"),
                            {ownerFcc});
    return byName(q);
}

QList<TextGridModel::Row> allHorses(const QSqlDatabase &db)
{
    QSqlQuery q = sql::exec(
        db, QStringLiteral("SELECT HorseIndex, HorseName, HorseBDNumber, HorsePassportNumber FROM Horses ORDER BY HorseIndex"),
        {});
    return byName(q);
}

bool give(DataStore &store, const OwnerName &owner, qint64 horseIndex)
{
    const std::optional<HorseOwner> horse = extraRow(store, horseIndex);
    if (!horse)
        return true;
    // First name then surname, so Ann and Lee read as Ann Lee in every question.
    const QString name = owner.firstName + QLatin1Char(' ') + owner.surname;
    bool change = true;
    // Only a horse that already has an owner gets this question first; Cancel here skips the
    // second question but still reaches the question about going on.
    if (horse->ownerIndex > 0) {
        const Answer a = store.prompts().confirm(
            horse->horseName + QStringLiteral(" already has an owner.") + kLfCr + kLfCr
                + QStringLiteral("Are you sure that you want to allocate ") + name + QStringLiteral(" as its owner?"),
            Button::Yes | Button::Cancel);
        change = a == Button::Yes;
    }
    if (change) {
        const Answer a = store.prompts().confirm(QStringLiteral("You are about to make: ") + kLfCr + name + kLfCr
                                                     + QStringLiteral("the owner of") + kLfCr + horse->horseName,
                                                 Button::Ok | Button::Cancel);
        if (a == Button::Ok)
            registerrules::setHorseOwner(store, horseIndex, owner.ownerFcc);
    }
    // Asked whether or not the horse was given, so a missing HorsesExtra row is the only way give
    // returns without asking it.
    return store.prompts().confirm(QStringLiteral("Do you want to continue adding horses to ") + kLfCr + name
                                       + QStringLiteral("?"),
                                   Button::Yes | Button::No)
        == Button::Yes;
}

bool take(DataStore &store, const OwnerName &owner, qint64 horseIndex)
{
    const std::optional<HorseOwner> horse = extraRow(store, horseIndex);
    if (!horse)
        return false;
    const Answer a = store.prompts().confirm(QStringLiteral("You are about to remove: ") + kLfCr + owner.firstName
                                                 + QLatin1Char(' ') + owner.surname + kLfCr
                                                 + QStringLiteral("as the owner of") + kLfCr + horse->horseName,
                                             Button::Ok | Button::Cancel);
    if (a != Button::Ok)
        return false;
    // Clears the owner by setting it to zero; true only when that reports Done.
    return registerrules::setHorseOwner(store, horseIndex, 0) == Outcome::Done;
}

} // namespace rw::ownerhorses
