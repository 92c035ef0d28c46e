/*
 * Holds the rules shared by the rider and horse forms: the empty-box question, the too-long
 * message, reserved names, clash checks and the finders' condition. Each clash check is one
 * anotherRowHas query that leaves out the row's own key. riderClash and horseClash run their
 * checks in a fixed order and return the first hit, so a row with several clashes reports only the
 * first. anyOfValues builds an OR condition from the non-empty values only.
 */
#include "riderhorserules.h"

#include "prompts.h"
#include "rowkinds.h"
#include "sql.h"

namespace rw::riderhorse {

namespace {

// True when another row of `table` than `key` matches: `where` is program
// text with `?` for the values, which are always bound.
bool anotherRowHas(const QSqlDatabase &db, const QString &table, const QString &keyField, qint64 key,
                   const QString &where, const QVariantList &values)
{
    // Table, key field and condition are spliced into the text; only the values are bound. With
    // Riders, RiderIndex and "BDNumber = ?" the statement is "SELECT 1 FROM Riders WHERE
    // RiderIndex <> ? AND BDNumber = ? LIMIT 1".
    const QString statement = QStringLiteral("SELECT 1 FROM %1 WHERE %2 <> ? AND %3 LIMIT 1").arg(table, keyField, where);
    // The key is bound first, matching the first `?` of the statement.
    QVariantList bound{key};
    // An empty box is compared as '' (a null text would be bound as NULL,
    // which equals nothing).
    for (const QVariant &v : values)
        bound << (v.toString().isEmpty() ? QVariant(QStringLiteral("")) : v);
    return sql::scalar(db, statement, bound).isValid();
}

} // namespace

bool askCancelForEmptyBox(Prompts &prompts, Mode mode)
{
    // Inserting asks about "record insertion", editing about "record change", and any other mode
    // about "process".
    const QString what = mode == Mode::Inserting ? QStringLiteral("record insertion")
        : mode == Mode::Editing                  ? QStringLiteral("record change")
                                                 : QStringLiteral("process");
    const Answer a = prompts.ask({MessageKind::Error, {},
                                  QStringLiteral("This field must contain a value") + kCrLf
                                      + QStringLiteral("Do you want to cancel this ") + what,
                                  Button::Yes | Button::No});
    return a == Button::Yes;
}

QString tooLongMessage(const QString &name, int excess)
{
    // tooLongMessage("Surname", 3) gives "Surname field is 3 Characters too long".
    return name + QStringLiteral(" field is ") + QString::number(excess) + QStringLiteral(" Characters too long");
}

bool isReservedSurname(const QString &surname)
{
    // Exact and case-sensitive, so "break" or "Break " is accepted as a surname.
    return surname == QLatin1String("Break") || surname == QLatin1String("Bridle Number");
}

bool isReservedHorseName(const QString &horseName)
{
    // The break and withdrawn names are decided by rowkinds.
    return rowkinds::isBreak(horseName) || rowkinds::isWithdrawn(horseName);
}

RiderClash riderClash(const QSqlDatabase &db, const RiderRow &r)
{
    const QString riders = QStringLiteral("Riders");
    // The name-and-address check runs first, then BD, RC and TB in that order; the first match is
    // the answer.
    const QString key = QStringLiteral("RiderIndex");
    // An empty box matches a field that is empty or was never filled.
    if (anotherRowHas(db, riders, key, r.riderIndex,
                      QStringLiteral("COALESCE(Surname, '') = ? AND COALESCE(FirstName, '') = ? "
                                     "AND COALESCE(AddressLine1, '') = ? AND COALESCE(AddressLine2, '') = ? "
                                     "AND COALESCE(AddressLine3, '') = ? AND COALESCE(PostTown, '') = ? "
                                     "AND COALESCE(County, '') = ? AND COALESCE(PostCode, '') = ?"),
                      {r.surname, r.firstName, r.address.line1, r.address.line2, r.address.line3, r.address.postTown,
                       r.address.county, r.address.postCode}))
        return RiderClash::NameAndAddress;
    // Empty numbers are skipped, so riders without a BD, RC or TB number never clash on it.
    if (!r.bdNumber.isEmpty() && anotherRowHas(db, riders, key, r.riderIndex, QStringLiteral("BDNumber = ?"), {r.bdNumber}))
        return RiderClash::BDNumber;
    if (!r.rcNumber.isEmpty() && anotherRowHas(db, riders, key, r.riderIndex, QStringLiteral("RCNumber = ?"), {r.rcNumber}))
        return RiderClash::RCNumber;
    if (!r.tbNumber.isEmpty() && anotherRowHas(db, riders, key, r.riderIndex, QStringLiteral("TBNumber = ?"), {r.tbNumber}))
        return RiderClash::TBNumber;
    return RiderClash::None;
}

QString clashMessage(RiderClash clash)
{
    // None has no message and gives an empty string.
    switch (clash) {
    case RiderClash::NameAndAddress:
        return QStringLiteral("Name and Address combination already exists in database");
    case RiderClash::BDNumber:
        return QStringLiteral("BD Number already exists in database");
    case RiderClash::RCNumber:
        return QStringLiteral("RC Number already exists in database");
    case RiderClash::TBNumber:
        return QStringLiteral("TB Number already exists in database");
    case RiderClash::None:
        break;
    }
    return {};
}

HorseClash horseClash(const QSqlDatabase &db, const HorseRow &h)
{
    const QString horses = QStringLiteral("Horses");
    const QString key = QStringLiteral("HorseIndex");
    // With COALESCE, two horses of the same name and no BD or passport numbers clash as a
    // Combination.
    if (anotherRowHas(db, horses, key, h.horseIndex,
                      QStringLiteral("COALESCE(HorseName, '') = ? AND COALESCE(HorseBDNumber, '') = ? "
                                     "AND COALESCE(HorsePassportNumber, '') = ?"),
                      {h.horseName, h.horseBDNumber, h.horsePassportNumber}))
        return HorseClash::Combination;
    // As for riders, only non-empty numbers are checked, BD before passport.
    if (!h.horseBDNumber.isEmpty()
        && anotherRowHas(db, horses, key, h.horseIndex, QStringLiteral("HorseBDNumber = ?"), {h.horseBDNumber}))
        return HorseClash::BDNumber;
    if (!h.horsePassportNumber.isEmpty()
        && anotherRowHas(db, horses, key, h.horseIndex, QStringLiteral("HorsePassportNumber = ?"),
                         {h.horsePassportNumber}))
        return HorseClash::PassportNumber;
    return HorseClash::None;
}

QString clashMessage(HorseClash clash)
{
    switch (clash) {
    case HorseClash::Combination:
        return QStringLiteral("Combination of Horse Name, BD Number and Passport already exists in database");
    case HorseClash::BDNumber:
        return QStringLiteral("BD Number already exists in database");
    case HorseClash::PassportNumber:
        return QStringLiteral("Passport Number already exists in database");
    case HorseClash::None:
        break;
    }
    return {};
}

AnyOfValues anyOfValues(const QList<std::pair<const char *, QString>> &values)
{
    // Given {("BDNumber", "123"), ("TBNumber", "")}, the result is where "BDNumber = ?" with bound
    // ["123"]. All values empty leaves `where` empty.
    QStringList conditions;
    AnyOfValues any;
    for (const auto &[field, value] : values) {
        if (value.isEmpty())
            continue;
        conditions << QLatin1String(field) + QStringLiteral(" = ?");
        any.bound << value;
    }
    // The conditions are joined with OR, so a row matching any one value qualifies.
    any.where = conditions.join(QStringLiteral(" OR "));
    return any;
}

} // namespace rw::riderhorse
