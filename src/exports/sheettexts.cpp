/*
 * Formats the dates, times, show text and file stem that both workbooks share. The date uses a
 * fixed British English locale, so month names never follow the machine's language, and the file
 * stem is cut before it is cleaned.
 */
#include "sheettexts.h"

#include "reportsave.h"

#include <QLocale>

namespace rw::workbooks {

QString longDate(const QDate &date)
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("d MMMM yyyy"));
}

QString clockTime(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
}

QString showText(const QString &name, const QString &location)
{
    if (!name.isEmpty())
        return name;
    if (!location.isEmpty())
        return location;
    return QStringLiteral("Show Name and Location Not Known");
}

QString proposedStem(const QDate &startDate, const QString &text)
{
    return reports::cleanFileStem((startDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') + text).left(57));
}

} // namespace rw::workbooks
