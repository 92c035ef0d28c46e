#pragma once

#include "field.h"
#include "registerrows.h"

#include <QList>
#include <QMap>
#include <QString>

namespace rw {

// The boxes of the rider form, in the order they are laid out.
enum class RiderField {
    Surname, FirstName, BDNumber, TBNumber, RCNumber, AddressLine1, AddressLine2, AddressLine3, PostTown, County,
    PostCode, Country, RidingClub, Group, RdaGrade, Email, Mobile, Phone, Fax, LastShow, RiderIndex,
};

using RiderTexts = QMap<RiderField, QString>;

namespace riderfields {

// The boxes with their labels, the Riders or RidersExtra field each shows,
// kinds, the names the too-long message gives them, and widths.
const QList<forms::Field<RiderField>> &all();
const forms::Field<RiderField> &info(RiderField field);

// The boxes whose length Accept checks, in the order it checks them.
const QList<RiderField> &lengthChecked();

// The highest British Dressage group; the list runs from 0.
inline constexpr int kHighestGroup = 8;

// The boxes of a rider and its extra row (an empty group shows 0).
RiderTexts textsOf(const RiderRow &rider, const RiderExtraRow &extra);
// Empty boxes, the group at 0.
RiderTexts emptyTexts();
// The rider and the extra row the boxes describe, for the rider `riderIndex`
// (0: a new rider).
RiderRow riderOf(const RiderTexts &texts, qint64 riderIndex);
RiderExtraRow extraOf(const RiderTexts &texts, qint64 riderIndex);

} // namespace riderfields
} // namespace rw
