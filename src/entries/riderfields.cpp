/*
 * One static table describes every rider box. The other functions convert between a rider's two
 * rows and the map of box texts the form edits. textsOf fills the map from a Riders row and its
 * RidersExtra row, starting from emptyTexts so every box has a value. riderOf and extraOf split an
 * edited map back into the two rows for a given rider index. lengthChecked fixes which boxes
 * Accept measures and in what order.
 */
#include "riderfields.h"

#include "formats.h"

namespace rw::riderfields {

namespace {

using F = RiderField;
using K = forms::FieldKind;

const forms::FieldTable<RiderField> &table()
{
    // Built once, on the first call. Each line gives the box, its label, its column in Riders or
    // RidersExtra, its kind and the name used in the too-long message. Group has no such name but
    // carries a hint; Last Show date and Rider Index are read-only with none.
    static const forms::FieldTable<RiderField> fields{
        QStringList{QStringLiteral("Riders"), QStringLiteral("RidersExtra")},
        {
            {F::Surname, "Surname", "Surname", K::Name, "Surname"},
            {F::FirstName, "First Name", "FirstName", K::Name, "FirstName"},
            {F::BDNumber, "British Dressage Number", "BDNumber", K::Text, "BDNumber"},
            {F::TBNumber, "Trail Blazers Number", "TBNumber", K::Text, "TBNumber"},
            {F::RCNumber, "Riding Club Number", "RCNumber", K::Text, "RCNumber"},
            {F::AddressLine1, "AddressLine1", "AddressLine1", K::Name, "AddressLine"},
            {F::AddressLine2, "AddressLine2", "AddressLine2", K::Name, "AddressLine2"},
            {F::AddressLine3, "AddressLine3", "AddressLine3", K::Name, "AddressLine3"},
            {F::PostTown, "PostTown", "PostTown", K::Name, "PostTown"},
            {F::County, "County", "County", K::Name, "County"},
            {F::PostCode, "PostCode", "PostCode", K::Name, "PostCode"},
            {F::Country, "Country", "Country", K::Name, "Country"},
            {F::RidingClub, "Club / Group Name", "RidingClub", K::Name, "RidingClub"},
            {F::Group, "British Dressage Group", "RiderNumber1", K::Count, {}, "Use 0 if unknown or not in a Group"},
            {F::RdaGrade, "RDA Grade", "RiderAlpha1", K::Text, "RiderAlpha1"},
            {F::Email, "EMail address", "Email", K::Text, "EmailAddress"},
            {F::Mobile, "Mobile Number", "Mobile", K::Text, "Mobile"},
            {F::Phone, "Phone Number", "Phone", K::Text, "Phone"},
            {F::Fax, "Fax Number", "Fax", K::Text, "Fax"},
            {F::LastShow, "Last Show date", "LastShow", K::ReadOnly, {}},
            {F::RiderIndex, "Rider Index", "RiderIndex", K::ReadOnly, {}},
        }};
    return fields;
}

} // namespace

const QList<forms::Field<RiderField>> &all()
{
    return table().all();
}

const forms::Field<RiderField> &info(RiderField field)
{
    return table().info(field);
}

const QList<RiderField> &lengthChecked()
{
    // Group, RDA Grade, Last Show and Rider Index are not measured. The club is checked straight
    // after the three numbers and before the address, unlike the layout order.
    static const QList<RiderField> order{F::Surname,      F::FirstName,    F::BDNumber, F::TBNumber, F::RCNumber,
                                         F::RidingClub,   F::AddressLine1, F::AddressLine2, F::AddressLine3,
                                         F::PostTown,     F::County,       F::PostCode, F::Country,  F::Email,
                                         F::Mobile,       F::Phone,        F::Fax};
    return order;
}

RiderTexts emptyTexts()
{
    RiderTexts texts;
    // Every box gets a key, so value() on the map always finds an entry.
    for (const forms::Field<RiderField> &f : all())
        texts.insert(f.id, QString());
    texts.insert(F::Group, QStringLiteral("0"));
    return texts;
}

RiderTexts textsOf(const RiderRow &r, const RiderExtraRow &x)
{
    RiderTexts t = emptyTexts();
    t.insert(F::Surname, r.surname);
    t.insert(F::FirstName, r.firstName);
    t.insert(F::BDNumber, r.bdNumber);
    t.insert(F::TBNumber, r.tbNumber);
    t.insert(F::RCNumber, r.rcNumber);
    t.insert(F::AddressLine1, r.address.line1);
    t.insert(F::AddressLine2, r.address.line2);
    t.insert(F::AddressLine3, r.address.line3);
    t.insert(F::PostTown, r.address.postTown);
    t.insert(F::County, r.address.county);
    t.insert(F::PostCode, r.address.postCode);
    t.insert(F::Country, r.address.country);
    t.insert(F::RidingClub, x.ridingClub);
    t.insert(F::Group, QString::number(x.riderNumber1));
    t.insert(F::RdaGrade, x.riderAlpha1);
    t.insert(F::Email, x.email);
    t.insert(F::Mobile, x.mobile);
    t.insert(F::Phone, x.phone);
    t.insert(F::Fax, x.fax);
    t.insert(F::LastShow, formats::date(r.lastShow));
    // Rider index 0, a rider not yet stored, shows an empty box rather than '0'.
    t.insert(F::RiderIndex, r.riderIndex ? QString::number(r.riderIndex) : QString());
    return t;
}

RiderRow riderOf(const RiderTexts &t, qint64 riderIndex)
{
    RiderRow r;
    // Only the Riders columns are taken. LastShow keeps RiderRow's default, and the text of the
    // read-only boxes is ignored.
    r.riderIndex = riderIndex;
    r.surname = t.value(F::Surname);
    r.firstName = t.value(F::FirstName);
    r.bdNumber = t.value(F::BDNumber);
    r.tbNumber = t.value(F::TBNumber);
    r.rcNumber = t.value(F::RCNumber);
    r.address.line1 = t.value(F::AddressLine1);
    r.address.line2 = t.value(F::AddressLine2);
    r.address.line3 = t.value(F::AddressLine3);
    r.address.postTown = t.value(F::PostTown);
    r.address.county = t.value(F::County);
    r.address.postCode = t.value(F::PostCode);
    r.address.country = t.value(F::Country);
    return r;
}

RiderExtraRow extraOf(const RiderTexts &t, qint64 riderIndex)
{
    RiderExtraRow x;
    x.riderIndex = riderIndex;
    x.ridingClub = t.value(F::RidingClub);
    // Group text that is not a number, such as '' or 'x', becomes 0.
    x.riderNumber1 = t.value(F::Group).toInt();
    x.riderAlpha1 = t.value(F::RdaGrade);
    x.email = t.value(F::Email);
    x.mobile = t.value(F::Mobile);
    x.phone = t.value(F::Phone);
    x.fax = t.value(F::Fax);
    return x;
}

} // namespace rw::riderfields
