#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <optional>

// The days a show occupies (StartDate to StartDate + Days - 1). Two shows
// may not share a day: classes are keyed by date and identifier, so the
// classes of two shows on one date would collide.
namespace rw::showdays {

struct DayClash {
    enum class Kind { Show, Classes };
    Kind kind = Kind::Show;
    QDate date;
};

// A show lasts at least one day (the message of both show windows).
inline const QString kDaysAtLeastOne = QStringLiteral("Show Days must be 1 or more");

QDate lastDay(const QDate &startDate, int days);

// The first day from `from` to `to` (both included) that another show
// already occupies or on which classes of another show are dated. Shows and
// classes of `ownShow` do not count (0: every show counts). Throws
// sql::SqlError.
std::optional<DayClash> firstClash(const QSqlDatabase &db, const QDate &from, const QDate &to, qint64 ownShow = 0);

// The messages of a clash; the new-show window puts "Error - " in front.
QString clashMessage(const DayClash &clash);

} // namespace rw::showdays
