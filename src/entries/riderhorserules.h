#pragma once

#include "registerform.h"
#include "registerrows.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <utility>

namespace rw {

class Prompts;

// What the rider and horse forms share: their modes, the question when a
// required name is left empty, the too-long message, the names that mark
// break rows and the clash checks against the rest of the register.
namespace riderhorse {

using Mode = forms::RegisterMode;

// Leaving a required name box empty (and accepting with one): asks whether
// to cancel the insert or change. True when the user answered Yes.
bool askCancelForEmptyBox(Prompts &prompts, Mode mode);

// name + " field is " + excess + " Characters too long".
QString tooLongMessage(const QString &name, int excess);

// "Break" marks a break row's rider and "Bridle Number" heads the running
// order's column: neither may be a rider's surname. Compared exactly.
bool isReservedSurname(const QString &surname);
inline const QString kReservedSurname =
    QStringLiteral("The value Break and Bridle Number cannot be used as a surname");

// "Tea" and "Lunch" mark break rows and "Withdrawn" a withdrawn slot: none
// may be a horse's name. Compared exactly, so "Teatime" is a horse.
bool isReservedHorseName(const QString &horseName);
inline const QString kReservedHorseName =
    QStringLiteral("The values Lunch, Tea and Withdrawn cannot be used as a Horse Name");

inline const QString kNoDataToAccept = QStringLiteral("No data to Accept");

// The first clash of a rider with another rider of the register (the rider
// itself, by its key, is left out), values compared exactly:
// the same surname, first name and address; or a non-empty BD, RC or TB
// number another rider holds.
enum class RiderClash { None, NameAndAddress, BDNumber, RCNumber, TBNumber };
RiderClash riderClash(const QSqlDatabase &db, const RiderRow &rider);
QString clashMessage(RiderClash clash);

// The same for horses: name, BD and passport number all the same; or a
// non-empty BD or passport number another horse holds.
enum class HorseClash { None, Combination, BDNumber, PassportNumber };
HorseClash horseClash(const QSqlDatabase &db, const HorseRow &horse);
QString clashMessage(HorseClash clash);

// The finders' condition: a row shares any one of the non-empty values.
// Field names are the program's own; only the values come from outside and
// are bound. An empty `where` means nothing was sought.
struct AnyOfValues {
    QString where;
    QVariantList bound;
};
AnyOfValues anyOfValues(const QList<std::pair<const char *, QString>> &values);

} // namespace riderhorse
} // namespace rw
