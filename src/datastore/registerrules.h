#pragma once

#include "registerrows.h"
#include "rowrules.h"

#include <QDate>
#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

// Writing register rows: riders and horses always with their extra row, new
// judges and teams dated today, and the rider's first-name check.
namespace registerrules {

// Inserts a rider (Riders fields) with its RidersExtra row (extra fields).
// An empty first name is refused with "A First Name must be entered".
std::optional<qint64> insertRider(DataStore &store, const QVariantMap &rider, const QVariantMap &extra = {},
                                  Outcome *outcome = nullptr);
Outcome updateRider(DataStore &store, qint64 riderIndex, const QVariantMap &changes);

std::optional<qint64> insertHorse(DataStore &store, const QVariantMap &horse, const QVariantMap &extra = {},
                                  Outcome *outcome = nullptr);
// What saving a rider or horse did. When it was not Done nothing was
// written, and failedPart says which write the database refused.
enum class RegisterPart { Register, Extra };
struct RegisterSave {
    Outcome outcome = Outcome::Failed;
    qint64 key = 0; // the row saved; a new row's key
    RegisterPart failedPart = RegisterPart::Register;
};

// Saves what the rider form edits: names, numbers and address in Riders,
// contact numbers, club, group and RDA grade in RidersExtra. A rider with
// key 0 is inserted with a new RidersExtra row dated today; otherwise both
// rows are changed (a missing extra row is made). One transaction, so a
// refused extra row never leaves a rider behind; an empty first name is
// refused first. LastShow, DateCreated and the spare fields are left to the
// rules that keep them.
RegisterSave saveRider(DataStore &store, const RiderRow &rider, const RiderExtraRow &extra);
// Saves a horse's name and numbers; a horse with key 0 is inserted with its
// HorsesExtra row dated today, in one transaction.
RegisterSave saveHorse(DataStore &store, const HorseRow &horse);

std::optional<qint64> insertJudge(DataStore &store, const QVariantMap &judge, Outcome *outcome = nullptr);
// Saves what the judge window edits (JudgesExtra fields): key 0 inserts a
// judge dated today, any other key changes that judge.
RegisterSave saveJudge(DataStore &store, qint64 judgeIndex, const QVariantMap &fields);
// The same for the owner window (Owners fields): a new owner dated today.
RegisterSave saveOwner(DataStore &store, qint64 ownerFcc, const QVariantMap &fields);
// Gives a horse to an owner, or takes it from its owner with owner 0 (the
// field emptied). Only a horse with its HorsesExtra row: Refused otherwise.
Outcome setHorseOwner(DataStore &store, qint64 horseIndex, qint64 ownerFcc);

std::optional<qint64> insertTeam(DataStore &store, const QVariantMap &team, Outcome *outcome = nullptr);

// A judge of the register was used on `date`. Runs inside the caller's
// transaction (a database error is thrown to it); false when the register
// has no such judge.
bool markJudgeUsed(DataStore &store, qint64 judgeIndex, const QDate &date);

// A rider and horse were entered into a show starting on `showDate`: the
// rider's LastShow and the horse's DateLastUsed (its extra row is made when
// missing). Runs inside the caller's transaction.
void markEntered(DataStore &store, qint64 riderIndex, qint64 horseIndex, const QDate &showDate);

// A new owner (Owners fields) made the owner of a horse. One transaction.
std::optional<qint64> insertOwner(DataStore &store, const QVariantMap &owner, qint64 horseIndex,
                                  Outcome *outcome = nullptr);
// The horse's owner (HorsesExtra.OwnerIndex), inside the caller's transaction.
void linkOwner(DataStore &store, qint64 horseIndex, qint64 ownerFcc);
Outcome setOwnerEmail(DataStore &store, qint64 ownerFcc, const QString &email);
// The rider's mobile, phone and e-mail (RidersExtra fields).
Outcome updateRiderContact(DataStore &store, qint64 riderIndex, const QVariantMap &changes);

} // namespace registerrules
} // namespace rw
