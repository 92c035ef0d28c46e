/*
 * Describes every preference field once, in a table built on first use and shared after that. Each
 * row pairs a PrefField with its shown text, a second name that some rows leave empty, a field
 * kind, two optional texts and a list of placeholder texts. all and info both read the same static
 * table. mustHaveValue decides from a field's kind, plus one named exception.
 */
#include "preferencefields.h"

namespace rw::preferencefields {

namespace {

using K = forms::FieldKind;
using F = PrefField;

// One text shared by the minutes rows, in the same slot that ShowStartTime fills with "Format
// HH:MM:SS".
const QString kMinutesHint = QStringLiteral("Length of time in minutes");

// The Section row and the five arena rows leave the second name empty. The QuillbrookeNumbers and
// Section rows stop after their note, so their later slots keep default values. Several rows use
// second names unlike their labels, such as PrefTime1 for the finish time, PrefName3 and PrefName4
// for the contact, and BridleNumberConflict for Not Together.
forms::FieldTable<PrefField> build()
{
    // Placeholders: the texts a new database starts with, and the older
    // sample texts of the same boxes.
    return {QStringLiteral("Preferences"), {
        {F::Venue, "Show Venue", "Venue", K::UserText, {}, {}, {"Venue"}},
        {F::Name, "Organisation Name", "Name", K::UserText, {}, {}, {"Name", "Organisation"}},
        {F::AddressLine1, "Address Line 1", "AddressLine1", K::UserText, {}, {}, {"Address Line 1"}},
        {F::AddressLine2, "Address Line 2", "AddressLine2", K::UserText, {}, {}, {"Address Line 2"}},
        {F::AddressLine3, "Address Line 3", "AddressLine3", K::UserText, {}, {}, {"Address Line 3"}},
        {F::PostTown, "Post Town", "PostTown", K::UserText, {}, {}, {"Post Town"}},
        {F::County, "County", "County", K::UserText, {}, {}, {"County"}},
        {F::PostCode, "Post Code", "PostCode", K::UserText, {}, {}, {"Post Code"}},
        {F::Country, "Country", "Country", K::UserText, {}, {}, {"Country"}},
        {F::Phone, "Phone Number", "Phone", K::UserText, {}, {}, {"Landline Number", "Land Line"}},
        {F::Mobile, "Mobile Number", "Mobile", K::UserText, {}, {}, {"Mobile Number", "Mobile"}},
        {F::Fax, "Fax Number", "Fax", K::UserText, {}, {}, {"Fax Number", "Fax"}},
        {F::Email, "Email Address", "Email", K::UserText, {}, {}, {"Email"}},
        {F::WebSite, "Website", "WebSite", K::UserText, {}, {}, {"Website"}},
        {F::ContactForename, "Contact Forename", "PrefName3", K::UserText, {}, {}, {"Forename", "PrefName3"}},
        {F::ContactSurname, "Contact Surname", "PrefName4", K::UserText, {}, {}, {"Surname", "PrefName4"}},

        {F::ShowStartTime, "Show Start Time", "ShowStartTime", K::Time, {}, "Format HH:MM:SS", {}},
        {F::ClassInterval, "Class Interval", "ClassInterval", K::Minutes, {}, kMinutesHint, {}},
        {F::TestLength, "Test length", "TestLength", K::Minutes, {}, kMinutesHint, {}},
        {F::JudgingTime, "Judging Time", "JudgingTime", K::Minutes, {}, kMinutesHint, {}},
        {F::TeaBreak, "Tea Break", "TeaBreak", K::Minutes, {}, kMinutesHint, {}},
        {F::LunchBreak, "Lunch Break", "LunchBreak", K::Minutes, {}, kMinutesHint, {}},
        {F::RiderConflict, "Rider Conflict Interval", "RiderConflict", K::Minutes, {}, kMinutesHint, {}},
        {F::HorseConflict, "Horse Conflict interval", "HorseConflict", K::Minutes, {}, kMinutesHint, {}},
        {F::NotTogether, "Not Together Interval", "BridleNumberConflict", K::Minutes, {}, kMinutesHint, {}},
        {F::QuillbrookeFormat, "Quillbrooke Format", "QuillbrookeFormat", K::YesNo, {}, {}, {}},
        {F::QuillbrookeNumbers, "Quillbrooke Numbers", "QuillbrookeEntries", K::Count,
         "Initial allocation of entries from each class", {}},
        {F::BridleNumberEndOfSet, "Bridle no. end of set", "BridleNumberEndofSet", K::Minutes, {}, {}, {}},
        {F::ShowFinishTime, "Show Finish Time", "PrefTime1", K::Time, {}, {}, {}},
        {F::Section, "Section", {}, K::Section,
         "U - Unaffiliated, O - Open, R - Restricted, H - Hors concours. S - Senior, J - Junior, A,  B, U and T are "
         "available sections",
         {}},
        {F::Arena1, "Arena One", {}, K::Arena, {}, {}, {}},
        {F::Arena2, "Arena Two", {}, K::Arena, {}, {}, {}},
        {F::Arena3, "Arena Three", {}, K::Arena, {}, {}, {}},
        {F::Arena4, "Arena Four", {}, K::Arena, {}, {}, {}},
        {F::Arena5, "Arena Five", {}, K::Arena, {}, {}, {}},

        {F::DonationAmount, "Amount", "PrefNumber2", K::Amount, {}, "Whole numbers only", {}},
        {F::DonationReference, "Ref:", {}, K::Reference, {}, "Only the last 20 characters will be used", {}},
        {F::DonationDate, "Date", "PrefDate1", K::Date, {}, "Date donation sent", {}},
    }};
}

const forms::FieldTable<PrefField> &table()
{
    // A function-local static is built once, on the first call, and C++ makes that first build
    // safe across threads. The returned reference stays valid for the rest of the program.
    static const forms::FieldTable<PrefField> fields = build();
    return fields;
}

} // namespace

const QList<forms::Field<PrefField>> &all()
{
    return table().all();
}

const forms::Field<PrefField> &info(PrefField field)
{
    return table().info(field);
}

// True for every Minutes, YesNo or Count field, and for ShowStartTime alone among the Time fields.
// Example: ClassInterval and BridleNumberEndOfSet (both Minutes) must have a value, but
// ShowFinishTime (Time), the text fields, the arenas and the donation fields may be left empty.
bool mustHaveValue(PrefField field)
{
    const K k = info(field).kind;
    return (k == K::Minutes || k == K::YesNo || k == K::Count
            || field == PrefField::ShowStartTime);
}

} // namespace rw::preferencefields
