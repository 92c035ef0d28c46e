/*
 * Turns stored database values into the fixed text that the comma-separated exports write. dateOf
 * and timeOf accept a typed date, time or date-time, or text, and the formatting functions build
 * on them.
 */
#include "exportvalues.h"

#include "formats.h"

namespace rw::exports::values {

QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.userType() == QMetaType::QDate)
        return v.toDate();
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Text is cut to its first 10 characters, so a value shaped like YYYY-MM-DDThh:mm:ss is read
    // by its date part alone.
    return formats::fromIsoDate(v.toString().left(10));
}

QTime timeOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.userType() == QMetaType::QTime)
        return v.toTime();
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return formats::fromIsoTime(v.toString());
}

QString date(const QVariant &v)
{
    return formats::date(dateOf(v));
}

QString time(const QVariant &v)
{
    const QTime t = timeOf(v);
    return t.isValid() ? formats::time(t) : QString();
}

QString timeWithSeconds(const QVariant &v)
{
    const QTime t = timeOf(v);
    return t.isValid() ? formats::timeWithSeconds(t) : QString();
}

QString number(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    // The 'g' format with 15 significant digits drops trailing zeros, so 70.0 is written as 70.
    return QString::number(v.toDouble(), 'g', 15);
}

QString money(const QVariant &v)
{
    const double amount = v.toDouble();
    // Rounded to the penny first, so that 0.004 is no money at all.
    if (qRound64(amount * 100) == 0)
        return {};
    // A negative amount puts the minus before the pound sign: -12.5 becomes "-£12.50".
    if (amount < 0)
        return QLatin1Char('-') + formats::kPound + formats::twoDecimals(-amount);
    return formats::kPound + formats::twoDecimals(amount);
}

QString place(const QVariant &v, bool holdsPlace)
{
    if (!holdsPlace)
        return {};
    return nonZero(v);
}

QString nonZero(const QVariant &v)
{
    // Text that is not a number converts to 0 and is therefore written as empty.
    const qlonglong n = v.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

QString judgeName(const QVariant &firstName, const QVariant &surname)
{
    return firstName.toString() + QLatin1Char(' ') + surname.toString();
}

QString testText(const QVariant &standard, const QVariant &identifier, const QVariant &year)
{
    return standard.toString() + QLatin1Char(' ') + identifier.toString() + QLatin1Char(' ') + year.toString();
}

} // namespace rw::exports::values
