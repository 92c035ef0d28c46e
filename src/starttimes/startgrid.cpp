/*
 * Reads a show's class entries into text rows for the start-times grids, gives their column
 * headings and steps their font size. Each row is keyed by the entry's FCC. Grouped entries are
 * joined to their BaseClass and show their BaseBridleNumber where those are non-zero, so they
 * appear under their own class and number rather than the composed ones.
 */
#include "startgrid.h"

#include "formats.h"
#include "rowkinds.h"
#include "sql.h"

namespace rw::startgrid {

QStringList headings()
{
    // The order of these headings must match the order of the texts each row gets in rows(), cell
    // for cell.
    return {QStringLiteral("Date"),       QStringLiteral("Arena Name"), QStringLiteral("Class"),
            QStringLiteral("Start Time"), QStringLiteral("Duration"),   QStringLiteral("Bridle No."),
            QStringLiteral("Timing"),     QStringLiteral("Lorry"),      QStringLiteral("Not with"),
            QStringLiteral("Horse"),      QStringLiteral("Rider Surname"), QStringLiteral("Rider First Name"),
            QStringLiteral("Section"),    QStringLiteral("Info")};
}

QList<TextGridModel::Row> rows(const QSqlDatabase &db, qint64 showIndex)
{
    QList<TextGridModel::Row> out;
    // The ORDER BY matches startclock::runningOrderLess (date, arena, class, running sequence), so
    // the grid lists rows in the order the calculation uses.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("SELECT e.FCC, e.Date, e.ArenaName, c.Identifier, e.StartTime, e.Duration, e.BridleNumber, "
                       "e.BaseBridleNumber, e.Timing, e.Lorry, e.Togetherness, e.HorseName, e.RiderSurname, "
                       "e.RiderFirstName, e.Section, e.Info FROM ShowClassEntries e "
                       "LEFT JOIN Classes c ON c.ClassFCC = CASE WHEN COALESCE(e.BaseClass, 0) <> 0 THEN e.BaseClass "
                       "ELSE e.ClassFCC END WHERE e.Show = ? "
                       "ORDER BY e.Date, e.ArenaName, e.ClassFCC, e.RunningSeq"),
        {showIndex});
    while (q.next()) {
        TextGridModel::Row row;
        row.key = q.value(0).toLongLong();
        const qint64 base = q.value(7).toLongLong();
        const int together = q.value(10).toInt();
        const QString horse = q.value(11).toString();
        // Dates and times stored as ISO text are parsed and shown in the display format. A
        // Togetherness of 0 shows as an empty cell. The bridle cell shows the base number when one
        // is set, otherwise the entry's own BridleNumber.
        row.texts = {formats::date(formats::fromIsoDate(q.value(1).toString())),
                     q.value(2).toString(),
                     q.value(3).toString(),
                     formats::time(formats::fromIsoTime(q.value(4).toString())),
                     QString::number(q.value(5).toInt()),
                     QString::number(base != 0 ? base : q.value(6).toLongLong()),
                     q.value(8).toString(),
                     q.value(9).toString(),
                     together != 0 ? QString::number(together) : QString(),
                     horse,
                     q.value(12).toString(),
                     q.value(13).toString(),
                     q.value(14).toString(),
                     q.value(15).toString()};
        // Withdrawn slots and breaks are told apart only by the horse name. The withdrawn test
        // comes first, then an exact Tea or Lunch. Any other row gets no colour.
        if (rowkinds::isWithdrawn(horse))
            row.colour = kWithdrawnColour;
        else if (horse == QLatin1String("Tea"))
            row.colour = kTeaColour;
        else if (horse == QLatin1String("Lunch"))
            row.colour = kLunchColour;
        out << row;
    }
    return out;
}

QStringList entryClassHeadings()
{
    return {QStringLiteral("Class"),           QStringLiteral("Class Description"), QStringLiteral("Start Time"),
            QStringLiteral("Rider Surname"),   QStringLiteral("Rider Firstname"),   QStringLiteral("Horse"),
            QStringLiteral("Class Code")};
}

QList<TextGridModel::Row> entryClasses(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber)
{
    QList<TextGridModel::Row> out;
    // A bridle number of zero or below gives an empty list without querying the database.
    if (bridleNumber <= 0)
        return out;
    // Grouped rows carry a composed number while the window is open; their
    // own one is kept in BaseBridleNumber, their own class in BaseClass.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("SELECT e.FCC, c.Identifier, c.Description, e.StartTime, e.RiderSurname, e.RiderFirstName, "
                       "e.HorseName, c.Code FROM ShowClassEntries e "
                       "LEFT JOIN Classes c ON c.ClassFCC = CASE WHEN COALESCE(e.BaseClass, 0) <> 0 THEN e.BaseClass "
                       "ELSE e.ClassFCC END WHERE e.Show = ? AND CASE WHEN COALESCE(e.BaseBridleNumber, 0) <> 0 "
                       "THEN e.BaseBridleNumber ELSE e.BridleNumber END = ? "
                       "ORDER BY e.Date, e.StartTime, e.ClassFCC, e.FCC"),
        {showIndex, bridleNumber});
    while (q.next()) {
        TextGridModel::Row row;
        row.key = q.value(0).toLongLong();
        row.texts = {q.value(1).toString(),
                     q.value(2).toString(),
                     formats::time(formats::fromIsoTime(q.value(3).toString())),
                     q.value(4).toString(),
                     q.value(5).toString(),
                     q.value(6).toString(),
                     q.value(7).toString()};
        out << row;
    }
    return out;
}

std::optional<int> steppedFontPoints(int points, int step)
{
    // Ctrl 0 passes step 0, which gives the smallest size whatever the current one is. Example: 10
    // with step -2 gives 8, while 8 with step -2 would give 6 and so gives nothing. There is no
    // upper bound.
    if (step == 0)
        return kSmallestFontPoints;
    const int next = points + step;
    if (next < kSmallestFontPoints)
        return std::nullopt;
    return next;
}

} // namespace rw::startgrid
