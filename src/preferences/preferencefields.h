#pragma once

#include "field.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rw {

// The boxes of the Preferences window, in the order they are laid out.
enum class PrefField {
    // User information
    Venue, Name, AddressLine1, AddressLine2, AddressLine3, PostTown, County, PostCode, Country, Phone, Mobile, Fax,
    Email, WebSite, ContactForename, ContactSurname,
    // Default values
    ShowStartTime, ClassInterval, TestLength, JudgingTime, TeaBreak, LunchBreak, RiderConflict, HorseConflict,
    NotTogether, QuillbrookeFormat, QuillbrookeNumbers, BridleNumberEndOfSet, ShowFinishTime, Section, Arena1,
    Arena2, Arena3, Arena4, Arena5,
    // Donation
    DonationAmount, DonationReference, DonationDate,
};

namespace preferencefields {

// The boxes with their labels, Preferences fields, kinds, hints and placeholders.
const QList<forms::Field<PrefField>> &all();
const forms::Field<PrefField> &info(PrefField field);

// Boxes that may not be left empty (the minute boxes, the bridle-number end
// of set, the start time and the two Quillbrooke boxes).
bool mustHaveValue(PrefField field);

} // namespace preferencefields
} // namespace rw
