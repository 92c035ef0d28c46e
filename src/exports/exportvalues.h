#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// How the comma-separated exports write their values, the same on every
// machine whatever its regional settings.
namespace rw::exports::values {

QDate dateOf(const QVariant &v);  // a stored date, invalid when empty
QTime timeOf(const QVariant &v);  // a stored time, invalid when empty
QString date(const QVariant &v);  // 05/06/24, empty when none
QString time(const QVariant &v);  // 08:30, empty when none
QString timeWithSeconds(const QVariant &v); // 08:30:00, empty when none
// Up to 15 significant digits, "." as the point: 245.5, 68.75, 70.
QString number(const QVariant &v);
// "£12.50"; empty for 0 or none.
QString money(const QVariant &v);
// A place: empty when none or 0, or when the row holds no place.
QString place(const QVariant &v, bool holdsPlace);
// A whole number, empty when none or 0 ("Group").
QString nonZero(const QVariant &v);
// First name, one space, surname: an empty slot is a single space.
QString judgeName(const QVariant &firstName, const QVariant &surname);
// Standard, identifier and release year of the test ridden.
QString testText(const QVariant &standard, const QVariant &identifier, const QVariant &year);

} // namespace rw::exports::values
