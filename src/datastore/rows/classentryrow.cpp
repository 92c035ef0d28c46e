/*
 * Maps ShowClassEntries rows onto ClassEntryRow. fromQuery copies every column through the
 * rowvalues reader for its type. The three finders each build a SELECT from selectFrom, add a
 * WHERE and ORDER BY with bound values, and pass it to first (one row or nothing) or all (a list).
 */
#include "classentryrow.h"

#include "rowvalues.h"

namespace rw {

using namespace rowvalues;

namespace {

QString selectClassEntries()
{
    return selectFrom(QStringLiteral("ShowClassEntries"));
}

} // namespace

// Each field is read by its column name with the reader matching its type: key, text, integer,
// number, logical, time or date.
ClassEntryRow ClassEntryRow::fromQuery(const QSqlQuery &q)
{
    ClassEntryRow r;
    r.show = key(q, "Show");
    r.bridleNumber = key(q, "BridleNumber");
    r.classFcc = key(q, "ClassFCC");
    r.startTime = time(q, "StartTime");
    r.horseName = text(q, "HorseName");
    r.riderSurname = text(q, "RiderSurname");
    r.riderFirstName = text(q, "RiderFirstName");
    r.section = text(q, "Section");
    r.riderBDNumber = text(q, "RiderBDNumber");
    r.horseBDNumber = text(q, "HorseBDNumber");
    r.tbNumber = text(q, "TBNumber");
    r.rcNumber = text(q, "RCNumber");
    r.passportNumber = text(q, "PassportNumber");
    r.info = text(q, "Info");
    r.duration = integer(q, "Duration");
    r.toPay = number(q, "ToPay");
    r.runningSeq = key(q, "RunningSeq");
    r.timing = text(q, "Timing");
    r.lorry = text(q, "Lorry");
    r.togetherness = integer(q, "Togetherness");
    r.arenaName = text(q, "ArenaName");
    // The reader is qualified because inside a ClassEntryRow member the bare name date finds the
    // date field, not rowvalues::date.
    r.date = rowvalues::date(q, "Date");
    r.horseIndex = key(q, "HorseIndex");
    r.riderIndex = key(q, "RiderIndex");
    r.quillbrookeGroupFcc = key(q, "QuillbrookeGroupFCC");
    r.quillbrookeGroupId = text(q, "QuillbrookeGroupID");
    r.classBridleNumber = key(q, "ClassBridleNumber");
    r.baseClass = key(q, "BaseClass");
    r.baseBridleNumber = key(q, "BaseBridleNumber");
    r.fcc = key(q, "FCC");
    r.allocated = logical(q, "Allocated");
    r.bridleDescription = key(q, "BridleDescription");
    r.multipleRider = logical(q, "MultipleRider");
    r.multipleHorse = logical(q, "MultipleHorse");
    r.notTogether = logical(q, "NotTogether");
    r.tqName = text(q, "TQName");
    r.tqFcc = key(q, "TQFCC");
    return r;
}

// Looks up one entry by its database-numbered FCC; the result is empty when no entry has it.
std::optional<ClassEntryRow> ClassEntryRow::read(const QSqlDatabase &db, qint64 fcc)
{
    return first<ClassEntryRow>(db, selectClassEntries() + QStringLiteral(" WHERE FCC = ?"), {fcc});
}

// Ties in RunningSeq fall to bridle number, then FCC. Two entries both at RunningSeq 3 with bridle
// numbers 12 and 7 come out 7 first.
QList<ClassEntryRow> ClassEntryRow::ofClass(const QSqlDatabase &db, qint64 classFcc)
{
    return all<ClassEntryRow>(
        db, selectClassEntries() + QStringLiteral(" WHERE ClassFCC = ? ORDER BY RunningSeq, BridleNumber, FCC"),
        {classFcc});
}

// One bridle number across every class of the show, ordered by RunningSeq, then FCC.
QList<ClassEntryRow> ClassEntryRow::ofBridleNumber(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber)
{
    return all<ClassEntryRow>(
        db, selectClassEntries() + QStringLiteral(" WHERE Show = ? AND BridleNumber = ? ORDER BY RunningSeq, FCC"),
        {showIndex, bridleNumber});
}

} // namespace rw
