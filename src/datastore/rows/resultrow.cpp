/*
 * Maps a ClassRecords row, one competitor's result in a class, into ResultRow, and reads results
 * by key, by class or by show. selectResults gets every schema field, including the upgrade
 * fields, because selectFrom asks for fieldNames(true). fromQuery then reads them by name,
 * including the five judge blocks whose column names are built at run time. ofClass binds the
 * class date as ISO text, the same form that date() parses when it reads the stored value back.
 */
#include "resultrow.h"

#include "formats.h"
#include "rowvalues.h"

namespace rw {

using namespace rowvalues;

namespace {

// Goes through selectFrom, so the statement is built once and then served from its cache.
QString selectResults()
{
    return selectFrom(QStringLiteral("ClassRecords"));
}

} // namespace

ResultRow ResultRow::fromQuery(const QSqlQuery &q)
{
    ResultRow r;
    r.classDate = date(q, "ClassDate");
    r.classIdentifier = text(q, "ClassIdentifier");
    r.classTestNumber = key(q, "ClassTestNumber");
    r.horseName = text(q, "HorseName");
    r.riderSurname = text(q, "RiderSurname");
    r.riderFirstName = text(q, "RiderFirstName");
    r.totalPoints = number(q, "TotalPoints");
    r.ranking = integer(q, "Ranking");
    r.collectivePoints = number(q, "CollectivePoints");
    r.penaltyPoints = number(q, "PenaltyPoints");
    r.percentage = number(q, "Percentage");
    r.sortPoints = number(q, "SortPoints");
    r.startTime = time(q, "StartTime");
    r.bridleNumber = key(q, "BridleNumber");
    r.riderNumber = text(q, "RiderNumber");
    r.horseNumber = text(q, "HorseNumber");
    r.openRestrictedHors = text(q, "OpenRestrictedHors");
    r.info = text(q, "Info");
    r.classTestStandard = text(q, "ClassTestStandard");
    r.classTestIdentifier = text(q, "ClassTestIdentifier");
    r.classTestYear = integer(q, "ClassTestYear");
    r.sectionRank = integer(q, "SectionRank");
    r.tbNumber = text(q, "TBNumber");
    r.rcNumber = text(q, "RCNumber");
    r.passportNumber = text(q, "PassportNumber");
    r.show = key(q, "Show");
    r.duration = time(q, "Duration");
    r.classFcc = key(q, "ClassFCC");
    r.prizeMoney = number(q, "PrizeMoney");
    r.riderIndex = key(q, "RiderIndex");
    r.horseIndex = key(q, "HorseIndex");
    for (int k = 1; k <= kMaxJudges; ++k) {
        const QString p = QStringLiteral("Judge") + QString::number(k);
        ResultJudge &j = r.judges[size_t(k - 1)];
        j.position = q.value(p + QStringLiteral("Position")).toString();
        j.score = q.value(p + QStringLiteral("Score")).toDouble();
        j.collectivePoints = q.value(p + QStringLiteral("CollectivePoints")).toDouble();
        j.penaltyPoints = q.value(p + QStringLiteral("PenaltyPoints")).toDouble();
    }
    r.classEntriesFcc = key(q, "ClassEntriesFCC");
    r.tqName = text(q, "TQName");
    r.tqFcc = key(q, "TQFCC");
    r.tqTotal = number(q, "TQTotal");
    r.tqSort = number(q, "TQSort");
    // TQRank is read as a key, so a NULL rank becomes 0.
    r.tqRank = key(q, "TQRank");
    return r;
}

// Looks up by ClassEntriesFCC, the single auto-numbered column, instead of the six-field primary
// key.
std::optional<ResultRow> ResultRow::read(const QSqlDatabase &db, qint64 classEntriesFcc)
{
    return first<ResultRow>(db, selectResults() + QStringLiteral(" WHERE ClassEntriesFCC = ?"), {classEntriesFcc});
}

QList<ResultRow> ResultRow::ofClass(const QSqlDatabase &db, const QDate &classDate, const QString &classIdentifier)
{
    // Results that share a start time fall back to bridle number, then to ClassEntriesFCC, so the
    // order is fixed.
    return all<ResultRow>(db,
                          selectResults()
                              + QStringLiteral(" WHERE ClassDate = ? AND ClassIdentifier = ? "
                                               "ORDER BY StartTime, BridleNumber, ClassEntriesFCC"),
                          {formats::isoDate(classDate), classIdentifier});
}

QList<ResultRow> ResultRow::ofShow(const QSqlDatabase &db, qint64 showIndex)
{
    return all<ResultRow>(db,
                          selectResults()
                              + QStringLiteral(" WHERE Show = ? "
                                               "ORDER BY ClassDate, ClassIdentifier, StartTime, BridleNumber, "
                                               "ClassEntriesFCC"),
                          {showIndex});
}

} // namespace rw
