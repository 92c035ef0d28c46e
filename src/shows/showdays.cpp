#include "showdays.h"

#include "formats.h"
#include "sql.h"

namespace rw::showdays {

QDate lastDay(const QDate &startDate, int days)
{
    return startDate.addDays(qMax(days, 1) - 1);
}

std::optional<DayClash> firstClash(const QSqlDatabase &db, const QDate &from, const QDate &to, qint64 ownShow)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return std::nullopt;
    // No show has a negative key: with no own show, every show counts.
    const qint64 exclude = ownShow > 0 ? ownShow : -1;
    const QString first = formats::isoDate(from);
    const QString last = formats::isoDate(to);
    // The first day of the range inside another show (a show of no days, or
    // none recorded, still occupies its first day).
    const QVariant showDay = sql::scalar(
        db,
        QStringLiteral("SELECT MIN(MAX(StartDate, ?)) FROM Shows WHERE ShowIndex <> ? AND StartDate <= ? "
                       "AND date(StartDate, printf('+%d days', MAX(COALESCE(Days, 1), 1) - 1)) >= ?"),
        {first, exclude, last, first});
    const QVariant classDay = sql::scalar(
        db, QStringLiteral("SELECT MIN(Date) FROM Classes WHERE Date >= ? AND Date <= ? AND COALESCE(Show, 0) <> ?"),
        {first, last, exclude});
    const QDate showDate = formats::fromIsoDate(showDay.toString());
    const QDate classDate = formats::fromIsoDate(classDay.toString());
    // Day by day, a show on the day is named before classes on it.
    if (showDate.isValid() && (!classDate.isValid() || showDate <= classDate))
        return DayClash{DayClash::Kind::Show, showDate};
    if (classDate.isValid())
        return DayClash{DayClash::Kind::Classes, classDate};
    return std::nullopt;
}

QString clashMessage(const DayClash &clash)
{
    return (clash.kind == DayClash::Kind::Show ? QStringLiteral("There is already a show on ")
                                               : QStringLiteral("There are already classes on "))
        + formats::date(clash.date);
}

} // namespace rw::showdays
