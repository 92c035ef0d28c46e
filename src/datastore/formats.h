#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The fixed formats of the program. They never consult the system locale:
// dates "dd/mm/yy", times "hh:mm", money "£1,234.56", "." decimal point,
// English month names.
namespace rw::formats {

inline const QString kZeroTimeText = QStringLiteral("00:00:00");
inline const QString kPound = QStringLiteral("\u00A3");

// Display forms.
QString date(const QDate &d);            // 05/06/25
QString time(const QTime &t);            // 08:30
QString timeWithSeconds(const QTime &t); // 08:30:00
QString money(double amount);            // £1,234.50, -£3.00
QString twoDecimals(double value);       // 12.50 ("%f" with two decimals)
QString dayMonth(const QDate &d);        // 1 Jun
QString dayMonthYear(const QDate &d);    // 1 Jun 2025
QString longDate(const QDate &d);        // 1 June 2025
QString dayLongMonth(const QDate &d);    // 1 June ("d mmmm")
QString groupedTwoDecimals(double value); // 1,234.50 ("#,##0.00"), -0.50
QString monthShortName(int month);       // Jan .. Dec
QString monthLongName(int month);        // January .. December
QString dayShortName(int dayOfWeek);     // Mon .. Sun (1 = Monday)
QString dayLongName(int dayOfWeek);      // Monday .. Sunday

// Typed input. Dates are d/m/yy or d/m/yyyy; a two-digit year is always
// 2000 + yy. Times are h:mm or hh:mm with an optional :ss. An empty text or a
// text of only blanks, underscores and separators (an empty masked box) is
// not a value.
std::optional<QDate> parseDate(const QString &text);
std::optional<QTime> parseTime(const QString &text);
bool isBlankMasked(const QString &text);

// Storage forms in the database.
QString isoDate(const QDate &d);         // yyyy-MM-dd, empty for an invalid date
QString isoTime(const QTime &t);         // HH:mm:ss, empty for an invalid time
QString isoTimestamp(const QDateTime &dt);
QDate fromIsoDate(const QString &text);
QTime fromIsoTime(const QString &text);
QDateTime fromIsoTimestamp(const QString &text);

} // namespace rw::formats
