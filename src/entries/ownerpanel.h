#pragma once

#include "registerrows.h"
#include "rowrules.h"

#include <QSet>
#include <optional>

namespace rw {

class DataStore;

// The owner panel of the entry window: who owns the chosen horse, and
// finding, making or changing that owner.
namespace ownerpanel {

enum class OwnerField { FirstName, Surname, Email };

inline const QString kFindNote = QStringLiteral("Click on Cancel on the right or select Surname and click on Save Owner");
inline const QString kInsertNote = QStringLiteral(
    "Click on Cancel on the right or complete Firstname, Surname and Email fields and click on Save Owner");
inline const QString kEmailNote = QStringLiteral("Click Cancel on the right, or change email adddress and click Save Owner");
inline const QString kChangeNote = QStringLiteral("Click on Find or Insert Owner");
inline constexpr int kFirstNameLength = 25;
inline constexpr int kSurnameLength = 48;
inline constexpr int kEmailLength = 100;

// The horse's owner; nothing when it has none (0 or a key that points
// nowhere).
std::optional<OwnerRow> ownerOf(const QSqlDatabase &db, qint64 horseIndex);

// The owners for the drop-down list, by surname and first name.
QList<OwnerRow> ownerList(const QSqlDatabase &db);

// The fields that fail, after their messages (a blank e-mail is asked about).
QSet<OwnerField> validate(DataStore &store, const QString &firstName, const QString &surname, const QString &email);

// "Save Owner": the horse gets an owner of the register.
Outcome saveExisting(DataStore &store, qint64 horseIndex, qint64 ownerFcc);
// "Save New Owner": a new owner for the horse, refused when the same
// first name, surname and e-mail (any case) exist.
std::optional<qint64> saveNew(DataStore &store, qint64 horseIndex, const QString &firstName, const QString &surname,
                              const QString &email);
// "Save Email Change".
Outcome saveEmail(DataStore &store, qint64 ownerFcc, const QString &email);

} // namespace ownerpanel
} // namespace rw
