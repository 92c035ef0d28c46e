/*
 * Maps a Shows row into ShowRow, and reads one show by key or every show newest first. fromQuery
 * reads the stored spelling Sponser into sponsor. Times go through rowvalues::time, so an empty or
 * NULL start or finish time gives an invalid QTime. The minute fields use integer(), so NULL
 * becomes 0.
 */
#include "showrow.h"

#include "rowvalues.h"

namespace rw {

using namespace rowvalues;

namespace {

QString selectShows()
{
    return selectFrom(QStringLiteral("Shows"));
}

} // namespace

ShowRow ShowRow::fromQuery(const QSqlQuery &q)
{
    ShowRow r;
    r.showIndex = key(q, "ShowIndex");
    r.startDate = date(q, "StartDate");
    r.startTime = time(q, "StartTime");
    r.days = integer(q, "Days");
    r.classes = integer(q, "Classes");
    r.interval = integer(q, "Interval");
    r.testLength = integer(q, "TestLength");
    r.judgingTime = integer(q, "JudgingTime");
    r.name = text(q, "Name");
    r.location = text(q, "Location");
    r.sponsor = text(q, "Sponser");
    // The last bridle number handed out, as BridleNumberFields writes it during entry allocation.
    r.lastBridleNumber = integer(q, "LastBridleNumber");
    r.horseConflict = integer(q, "HorseConflict");
    r.riderConflict = integer(q, "RiderConflict");
    r.bridleNumberConflict = integer(q, "BridleNumberConflict");
    r.teaBreak = integer(q, "TeaBreak");
    r.lunchBreak = integer(q, "LunchBreak");
    r.bridleNumberEndOfSet = integer(q, "BridleNumberEndOfSet");
    r.quillbrookeFormat = text(q, "QuillbrookeFormat");
    r.quillbrookeEntries = integer(q, "QuillbrookeEntries");
    r.quillbrookeGroups = integer(q, "QuillbrookeGroups");
    r.sectionDefault = text(q, "SectionDefault");
    r.finishTime = time(q, "FinishTime");
    return r;
}

std::optional<ShowRow> ShowRow::read(const QSqlDatabase &db, qint64 showIndex)
{
    return first<ShowRow>(db, selectShows() + QStringLiteral(" WHERE ShowIndex = ?"), {showIndex});
}

QList<ShowRow> ShowRow::newestFirst(const QSqlDatabase &db)
{
    // ShowIndex descending comes last, so of two shows with the same date and time, the one
    // numbered later is listed first.
    return all<ShowRow>(db, selectShows() + QStringLiteral(" ORDER BY StartDate DESC, StartTime DESC, ShowIndex DESC"),
                        {});
}

} // namespace rw
