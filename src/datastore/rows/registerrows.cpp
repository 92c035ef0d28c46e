/*
 * Maps rows of the riders, rider extras, horses, judges register, owners and teams tables into
 * plain structs, and reads them by key or in name order. Each fromQuery pulls its columns by name
 * through the rowvalues readers, so a NULL arrives as an empty text, 0, false or an invalid date.
 * Each read adds a WHERE on one key to the cached column list from selectFrom and passes it to
 * first, which gives nothing when no row matches. Each byName adds an ORDER BY and passes it to
 * all. PostalAddress and ContactNumbers read from the same query row as the struct that embeds
 * them, so the selected table must carry their column names.
 */
#include "registerrows.h"

#include "rowvalues.h"

namespace rw {

using namespace rowvalues;

PostalAddress PostalAddress::fromQuery(const QSqlQuery &q)
{
    PostalAddress a;
    a.line1 = text(q, "AddressLine1");
    a.line2 = text(q, "AddressLine2");
    a.line3 = text(q, "AddressLine3");
    a.postTown = text(q, "PostTown");
    a.county = text(q, "County");
    a.postCode = text(q, "PostCode");
    a.country = text(q, "Country");
    return a;
}

// Email is read here with the numbers, but the schema's phoneBlock adds only Phone, Mobile and
// Fax; each table that uses this struct adds Email on its own.
ContactNumbers ContactNumbers::fromQuery(const QSqlQuery &q)
{
    ContactNumbers c;
    c.phone = text(q, "Phone");
    c.mobile = text(q, "Mobile");
    c.fax = text(q, "Fax");
    c.email = text(q, "Email");
    return c;
}

// Riders has address columns but no contact columns: a rider's phone, mobile, fax and email are in
// RidersExtra and come through RiderExtraRow instead.
RiderRow RiderRow::fromQuery(const QSqlQuery &q)
{
    RiderRow r;
    r.riderIndex = key(q, "RiderIndex");
    r.surname = text(q, "Surname");
    r.firstName = text(q, "FirstName");
    r.bdNumber = text(q, "BDNumber");
    r.tbNumber = text(q, "TBNumber");
    r.rcNumber = text(q, "RCNumber");
    // LastShow is stored as text and parsed as an ISO date; a NULL or empty value gives an invalid
    // QDate rather than a default date.
    r.lastShow = date(q, "LastShow");
    r.address = PostalAddress::fromQuery(q);
    return r;
}

// The index is bound as a positional parameter. RiderIndex is the primary key, so at most one row
// matches, and an unknown index gives nothing.
std::optional<RiderRow> RiderRow::read(const QSqlDatabase &db, qint64 riderIndex)
{
    return first<RiderRow>(db, selectFrom(QStringLiteral("Riders")) + QStringLiteral(" WHERE RiderIndex = ?"),
                           {riderIndex});
}

// RiderIndex comes last so that riders with the same surname and first name still come back in a
// fixed order.
QList<RiderRow> RiderRow::byName(const QSqlDatabase &db)
{
    return all<RiderRow>(
        db, selectFrom(QStringLiteral("Riders")) + QStringLiteral(" ORDER BY Surname, FirstName, RiderIndex"), {});
}

RiderExtraRow RiderExtraRow::fromQuery(const QSqlQuery &q)
{
    RiderExtraRow r;
    r.riderIndex = key(q, "RiderIndex");
    // ExtraRiderFCC is the auto-numbered column, but the table's key is RiderIndex, which is why
    // read looks the row up by the rider and not by this number.
    r.extraRiderFcc = key(q, "ExtraRiderFCC");
    r.dateCreated = date(q, "DateCreated");
    r.phone = text(q, "Phone");
    r.mobile = text(q, "Mobile");
    r.fax = text(q, "Fax");
    r.email = text(q, "Email");
    r.ridingClub = text(q, "RidingClub");
    // key() turns a NULL group number into 0.
    r.riderNumber1 = key(q, "RiderNumber1");
    r.riderNumber2 = key(q, "RiderNumber2");
    r.riderAlpha1 = text(q, "RiderAlpha1");
    r.riderAlpha2 = text(q, "RiderAlpha2");
    return r;
}

// Looks up by the rider's index, not by ExtraRiderFCC; a rider without an extras row gives
// nothing.
std::optional<RiderExtraRow> RiderExtraRow::read(const QSqlDatabase &db, qint64 riderIndex)
{
    return first<RiderExtraRow>(
        db, selectFrom(QStringLiteral("RidersExtra")) + QStringLiteral(" WHERE RiderIndex = ?"), {riderIndex});
}

// Reads only the Horses columns; the owner and the last-used date are in HorsesExtra and are not
// read here.
HorseRow HorseRow::fromQuery(const QSqlQuery &q)
{
    HorseRow r;
    r.horseIndex = key(q, "HorseIndex");
    r.horseName = text(q, "HorseName");
    r.horseBDNumber = text(q, "HorseBDNumber");
    r.horsePassportNumber = text(q, "HorsePassportNumber");
    return r;
}

std::optional<HorseRow> HorseRow::read(const QSqlDatabase &db, qint64 horseIndex)
{
    return first<HorseRow>(db, selectFrom(QStringLiteral("Horses")) + QStringLiteral(" WHERE HorseIndex = ?"),
                           {horseIndex});
}

// HorseIndex breaks ties between horses of the same name.
QList<HorseRow> HorseRow::byName(const QSqlDatabase &db)
{
    return all<HorseRow>(db, selectFrom(QStringLiteral("Horses")) + QStringLiteral(" ORDER BY HorseName, HorseIndex"),
                         {});
}

// The order here has to match both the flags array and the flag fields that the schema adds to
// JudgesExtra, since fromQuery pairs them by position: index 0 is IPEC and index 9 is C. The array
// is a function-local static, so the returned reference stays valid for the life of the program.
const std::array<const char *, JudgeRegisterRow::kFlags> &JudgeRegisterRow::flagColumns()
{
    static const std::array<const char *, kFlags> columns = {"IPEC", "RDA", "M", "RC", "PC",
                                                             "HT",   "P",   "O", "I",  "C"};
    return columns;
}

JudgeRegisterRow JudgeRegisterRow::fromQuery(const QSqlQuery &q)
{
    JudgeRegisterRow r;
    r.judgeIndex = key(q, "JudgeIndex");
    r.surname = text(q, "Surname");
    // JudgesExtra spells this column Firstname, unlike the FirstName of the other registers.
    r.firstName = text(q, "Firstname");
    r.address = PostalAddress::fromQuery(q);
    r.contact = ContactNumbers::fromQuery(q);
    r.salutation = text(q, "Salutation");
    r.dateCreated = date(q, "DateCreated");
    r.dateLastUsed = date(q, "DateLastUsed");
    r.list = text(q, "List");
    // flags[i] gets the logical value of column flagColumns()[i], so flags[1] holds RDA. Any
    // nonzero stored integer counts as true.
    for (int i = 0; i < kFlags; ++i)
        r.flags[size_t(i)] = logical(q, flagColumns()[size_t(i)]);
    r.comments = text(q, "Comments");
    r.logical1 = logical(q, "Logical1");
    r.logical2 = logical(q, "Logical2");
    r.logical3 = logical(q, "Logical3");
    r.judgeNumber1 = key(q, "JudgeNumber1");
    r.judgeNumber2 = key(q, "JudgeNumber2");
    r.judgeAlpha1 = text(q, "JudgeAlpha1");
    r.judgeAlpha2 = text(q, "JudgeAlpha2");
    return r;
}

// Reads JudgesExtra, the full register, and not Judges, which holds only names.
std::optional<JudgeRegisterRow> JudgeRegisterRow::read(const QSqlDatabase &db, qint64 judgeIndex)
{
    return first<JudgeRegisterRow>(
        db, selectFrom(QStringLiteral("JudgesExtra")) + QStringLiteral(" WHERE JudgeIndex = ?"), {judgeIndex});
}

QList<JudgeRegisterRow> JudgeRegisterRow::byName(const QSqlDatabase &db)
{
    // The ORDER BY must also use the Firstname spelling.
    return all<JudgeRegisterRow>(
        db, selectFrom(QStringLiteral("JudgesExtra")) + QStringLiteral(" ORDER BY Surname, Firstname, JudgeIndex"),
        {});
}

OwnerRow OwnerRow::fromQuery(const QSqlQuery &q)
{
    OwnerRow r;
    r.ownerFcc = key(q, "OwnerFCC");
    r.surname = text(q, "Surname");
    r.firstName = text(q, "FirstName");
    r.address = PostalAddress::fromQuery(q);
    r.contact = ContactNumbers::fromQuery(q);
    r.dateCreated = date(q, "DateCreated");
    r.dateLastUsed = date(q, "DateLastUsed");
    r.ownerNumber1 = key(q, "OwnerNumber1");
    // The lower-case n matches the field as the schema declares it.
    r.ownerNumber2 = key(q, "Ownernumber2");
    r.ownerAlpha1 = text(q, "OwnerAlpha1");
    r.ownerAlpha2 = text(q, "OwnerAlpha2");
    return r;
}

std::optional<OwnerRow> OwnerRow::read(const QSqlDatabase &db, qint64 ownerFcc)
{
    return first<OwnerRow>(db, selectFrom(QStringLiteral("Owners")) + QStringLiteral(" WHERE OwnerFCC = ?"),
                           {ownerFcc});
}

QList<OwnerRow> OwnerRow::byName(const QSqlDatabase &db)
{
    // The order follows the fields of the NameTown index; OwnerFCC comes last to break ties.
    return all<OwnerRow>(
        db, selectFrom(QStringLiteral("Owners")) + QStringLiteral(" ORDER BY Surname, FirstName, PostTown, OwnerFCC"),
        {});
}

TeamRow TeamRow::fromQuery(const QSqlQuery &q)
{
    TeamRow r;
    r.teamFcc = key(q, "TeamFCC");
    r.teamName = text(q, "TeamName");
    r.surname = text(q, "Surname");
    r.firstName = text(q, "FirstName");
    r.address = PostalAddress::fromQuery(q);
    r.contact = ContactNumbers::fromQuery(q);
    // A NULL RiderFCC reads as 0.
    r.riderFcc = key(q, "RiderFCC");
    r.dateCreated = date(q, "DateCreated");
    r.dateLastUsed = date(q, "DateLastUsed");
    r.teamNumber1 = key(q, "TeamNumber1");
    r.teamNumber2 = key(q, "TeamNumber2");
    r.teamAlpha1 = text(q, "TeamAlpha1");
    r.teamAlpha2 = text(q, "TeamAlpha2");
    r.salutation = text(q, "Salutation");
    return r;
}

std::optional<TeamRow> TeamRow::read(const QSqlDatabase &db, qint64 teamFcc)
{
    return first<TeamRow>(db, selectFrom(QStringLiteral("Teams")) + QStringLiteral(" WHERE TeamFCC = ?"), {teamFcc});
}

QList<TeamRow> TeamRow::byName(const QSqlDatabase &db)
{
    // TeamFCC breaks ties between teams with the same name.
    return all<TeamRow>(db, selectFrom(QStringLiteral("Teams")) + QStringLiteral(" ORDER BY TeamName, TeamFCC"), {});
}

} // namespace rw
