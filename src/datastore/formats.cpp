/*
 * Turns dates, times and amounts into the program's fixed display and storage texts, and reads
 * typed and stored texts back, without consulting the locale. The display helpers build their text
 * from a zero-padding helper, fixed English name tables and a thousands grouper. Money and grouped
 * decimals first round to a whole number of hundredths, so the sign and every digit come from one
 * integer. The parsers check the shape with anchored regular expressions and then let QDate and
 * QTime reject impossible values, so they return nullopt or an invalid object rather than a
 * clamped value.
 */
#include "formats.h"

#include <QRegularExpression>
#include <cmath>

namespace rw::formats {

namespace {

// The month tables are indexed by month - 1, and the day tables below by QDate::dayOfWeek - 1, so
// index 0 is January and Monday.
const char *const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kMonthLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char *const kDayShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kDayLong[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};

// Pads to at least two digits: 5 gives "05", while 123 stays "123".
QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Expects bare digits with no sign, which is why callers pass absolute values; a comma goes before
// each digit whose remaining count is a multiple of three, so "1234567" gives "1,234,567".
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString date(const QDate &d)
{
    if (!d.isValid())
        return {};
    // Only year % 100 is shown, padded, so a year ending in 05 shows "05".
    return two(d.day()) + QLatin1Char('/') + two(d.month()) + QLatin1Char('/') + two(d.year() % 100);
}

QString time(const QTime &t)
{
    if (!t.isValid())
        return {};
    return two(t.hour()) + QLatin1Char(':') + two(t.minute());
}

QString timeWithSeconds(const QTime &t)
{
    if (!t.isValid())
        return {};
    return time(t) + QLatin1Char(':') + two(t.second());
}

QString twoDecimals(double value)
{
    return QString::asprintf("%.2f", value);
}

QString money(double amount)
{
    // Round to pence first so that -0.004 shows as £0.00, not -£0.00.
    const qint64 pence = std::llround(amount * 100.0);
    const bool negative = pence < 0;
    const qint64 absPence = negative ? -pence : pence;
    // The pence split into whole pounds and remainder: 123450 gives 1234, grouped to "1,234", and
    // 50, giving "£1,234.50"; the minus goes before the pound sign.
    const QString whole = groupThousands(QString::number(absPence / 100));
    const QString text = kPound + whole + QLatin1Char('.') + two(int(absPence % 100));
    return negative ? QLatin1Char('-') + text : text;
}

QString monthShortName(int month)
{
    // A number outside the range gives an empty string instead of reading past the table.
    return (month >= 1 && month <= 12) ? QString::fromLatin1(kMonthShort[month - 1]) : QString();
}

QString monthLongName(int month)
{
    return (month >= 1 && month <= 12) ? QString::fromLatin1(kMonthLong[month - 1]) : QString();
}

QString dayShortName(int dayOfWeek)
{
    return (dayOfWeek >= 1 && dayOfWeek <= 7) ? QString::fromLatin1(kDayShort[dayOfWeek - 1]) : QString();
}

QString dayLongName(int dayOfWeek)
{
    return (dayOfWeek >= 1 && dayOfWeek <= 7) ? QString::fromLatin1(kDayLong[dayOfWeek - 1]) : QString();
}

QString dayMonth(const QDate &d)
{
    if (!d.isValid())
        return {};
    // Unlike date(), the day is not padded here, so day 1 shows as "1".
    return QString::number(d.day()) + QLatin1Char(' ') + monthShortName(d.month());
}

QString dayMonthYear(const QDate &d)
{
    if (!d.isValid())
        return {};
    return dayMonth(d) + QLatin1Char(' ') + QString::number(d.year());
}

QString dayLongMonth(const QDate &d)
{
    if (!d.isValid())
        return {};
    return QString::number(d.day()) + QLatin1Char(' ') + monthLongName(d.month());
}

QString groupedTwoDecimals(double value)
{
    // Half a hundredth rounds away from zero, after the binary noise of the
    // multiplication is cut off (1.005 shows as 1.01); -0.004 shows as 0.00.
    const qint64 hundredths = std::llround(std::round(value * 100.0 * 1e7) / 1e7);
    const qint64 whole = (hundredths < 0 ? -hundredths : hundredths);
    // Grouping and padding match money() but without the pound sign: 123450 hundredths gives
    // "1,234.50".
    const QString text = groupThousands(QString::number(whole / 100)) + QLatin1Char('.') + two(int(whole % 100));
    return hundredths < 0 ? QLatin1Char('-') + text : text;
}

QString longDate(const QDate &d)
{
    if (!d.isValid())
        return {};
    return QString::number(d.day()) + QLatin1Char(' ') + monthLongName(d.month()) + QLatin1Char(' ')
        + QString::number(d.year());
}

bool isBlankMasked(const QString &text)
{
    // An empty text counts as blank, because the loop finds no other character.
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('_') && c != QLatin1Char(':') && c != QLatin1Char('/'))
            return false;
    }
    return true;
}

std::optional<QDate> parseDate(const QString &text)
{
    // Anchored, with optional surrounding spaces, and captures day, month and year in that order;
    // the static object compiles the pattern only once.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    // Only a two-digit year is moved into the 2000s; a four-digit year is taken as typed.
    if (m.captured(3).size() == 2)
        year += 2000;
    // QDate rejects an impossible day, so "31/2/25" gives nullopt instead of rolling over into the
    // next month.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> parseTime(const QString &text)
{
    // Minutes need two digits, so "8:5" fails while "8:05" gives 08:05:00; a missing seconds part
    // counts as zero.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                  m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    // An hour above 23 or a minute above 59, such as "25:00", makes the QTime invalid and gives
    // nullopt.
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString isoDate(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString isoTime(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString isoTimestamp(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

QDate fromIsoDate(const QString &text)
{
    // Only the first ten characters are read, so a full timestamp text also gives its date.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// A server's time fields read back with milliseconds ("08:30:00.000").
static QString withoutMilliseconds(const QString &text, int secondsEnd)
{
    // secondsEnd is the length of the text up to and including its seconds: 8 for HH:mm:ss and 19
    // for yyyy-MM-ddTHH:mm:ss.
    return text.size() > secondsEnd && text.at(secondsEnd) == QLatin1Char('.') ? text.left(secondsEnd) : text;
}

QTime fromIsoTime(const QString &given)
{
    const QString text = withoutMilliseconds(given, 8);
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(text, QStringLiteral("HH:mm"));
    return t;
}

QDateTime fromIsoTimestamp(const QString &text)
{
    return QDateTime::fromString(withoutMilliseconds(text, 19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace rw::formats
