#pragma once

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

// How a box takes its keys and what it holds.
enum class PrefFieldKind {
    UserText,   // refuses "&"; a placeholder is emptied on entering
    Minutes,    // digits only; Enter draws the tab hint
    Time,       // hh:mm, digits only like the minute boxes
    YesNo,      // Y or N, small letters made capitals
    Count,      // a small whole number
    Section,    // drop-down of the section set
    Arena,      // at most 12 characters
    Amount,     // whole pounds
    Reference,  // the last 20 characters are kept
    Date,       // dd/mm/yy
};

struct PrefFieldInfo {
    PrefField field;
    QString label;        // the window's label
    QString column;       // the Preferences field it is stored in; empty when packed
    PrefFieldKind kind;
    QString hint;
    QStringList placeholders; // texts that entering the box empties
};

namespace preferencefields {

const QList<PrefFieldInfo> &all();
const PrefFieldInfo &info(PrefField field);

// Boxes that may not be left empty (the minute boxes, the bridle-number end
// of set, the start time and the two Quillbrooke boxes).
bool mustHaveValue(PrefField field);

} // namespace preferencefields
} // namespace rw
