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
    // No show has a negative key: with no own show, every show counts.
    const qint64 exclude = ownShow > 0 ? ownShow : -1;
    for (QDate day = from; day.isValid() && day <= to; day = day.addDays(1)) {
        const QString iso = formats::isoDate(day);
        // A show of no days (or none recorded) still occupies its first day.
        const QVariant show = sql::scalar(
            db,
            QStringLiteral("SELECT ShowIndex FROM Shows WHERE ShowIndex <> ? AND StartDate <= ? "
                           "AND date(StartDate, printf('+%d days', MAX(COALESCE(Days, 1), 1) - 1)) >= ? LIMIT 1"),
            {exclude, iso, iso});
        if (show.isValid())
            return DayClash{DayClash::Kind::Show, day};
        const QVariant cls = sql::scalar(
            db, QStringLiteral("SELECT ClassFCC FROM Classes WHERE Date = ? AND COALESCE(Show, 0) <> ? LIMIT 1"),
            {iso, exclude});
        if (cls.isValid())
            return DayClash{DayClash::Kind::Classes, day};
    }
    return std::nullopt;
}

QString clashMessage(const DayClash &clash)
{
    return (clash.kind == DayClash::Kind::Show ? QStringLiteral("There is already a show on ")
                                               : QStringLiteral("There are already classes on "))
        + formats::date(clash.date);
}

} // namespace rw::showdays
