/*
 * Reads Classes rows into ClassRow. fromQuery spreads the five numbered sets of judge columns into
 * judges, using judgeColumn for the names. It also records in emptyNumbers which of three number
 * fields held nothing, so numberText can show them blank. The finders select by ClassFCC, by date
 * and identifier, by show, or by a date range, binding dates as ISO text.
 */
#include "classrow.h"

#include "formats.h"
#include "rowvalues.h"

namespace rw {

using namespace rowvalues;

namespace {

QString selectClasses()
{
    return selectFrom(QStringLiteral("Classes"));
}

// Sets one bit per empty field. Empty TestLength and TestNumber give 1 | 4 = 5;
// isEmpty(JudgingTime) then tests bit 2 and is false.
unsigned emptyNumbersOf(const QSqlQuery &q)
{
    unsigned empty = 0;
    if (isEmpty(q, "TestLength"))
        empty |= unsigned(ClassRow::Number::TestLength);
    if (isEmpty(q, "JudgingTime"))
        empty |= unsigned(ClassRow::Number::JudgingTime);
    if (isEmpty(q, "TestNumber"))
        empty |= unsigned(ClassRow::Number::TestNumber);
    return empty;
}

} // namespace

// Judge 1 uses the bare name and the others get their number appended: ("JudgeFCC", 3) gives
// "JudgeFCC3".
QString ClassRow::judgeColumn(const QString &field, int judge)
{
    return judge == 1 ? field : field + QString::number(judge);
}

// An empty field gives an empty string although its int member reads 0, while a stored 0 gives
// "0".
QString ClassRow::numberText(Number field) const
{
    if (isEmpty(field))
        return {};
    switch (field) {
    case Number::TestLength:
        return QString::number(testLength);
    case Number::JudgingTime:
        return QString::number(judgingTime);
    case Number::TestNumber:
        return QString::number(testNumber);
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

ClassRow ClassRow::fromQuery(const QSqlQuery &q)
{
    ClassRow r;
    r.date = rowvalues::date(q, "Date");
    r.identifier = text(q, "Identifier");
    r.show = key(q, "Show");
    r.startTime = time(q, "StartTime");
    r.arenaName = text(q, "ArenaName");
    r.testLength = integer(q, "TestLength");
    r.judgingTime = integer(q, "JudgingTime");
    r.description = text(q, "Description");
    r.code = text(q, "Code");
    r.sponsor = text(q, "Sponser");
    r.numberOfJudges = integer(q, "NumberofJudges");
    // All kMaxJudges judge slots are read whatever NumberofJudges holds; judge k fills judges[k -
    // 1].
    for (int k = 1; k <= kMaxJudges; ++k) {
        ClassJudge &j = r.judges[size_t(k - 1)];
        j.surname = q.value(judgeColumn(QStringLiteral("JudgeSurname"), k)).toString();
        j.firstName = q.value(judgeColumn(QStringLiteral("JudgeFirstName"), k)).toString();
        j.position = q.value(judgeColumn(QStringLiteral("JudgePosition"), k)).toString();
        // optionalKey leaves registerKey empty instead of 0 when the slot holds no register key.
        j.registerKey = optionalKey(q, judgeColumn(QStringLiteral("JudgeFCC"), k));
    }
    r.classFcc = key(q, "ClassFCC");
    r.starters = key(q, "Starters");
    r.entries = key(q, "Entries");
    r.colour = text(q, "Colour");
    r.quillbrookeGroup = text(q, "QuillbrookeGroup");
    r.quillbrookeGroupFcc = key(q, "QuillbrookeGroupFCC");
    r.quillbrookeGroupId = text(q, "QuillbrookeGroupID");
    r.sectionDefault = text(q, "SectionDefault");
    r.testNumber = integer(q, "TestNumber");
    // Emptiness is taken from the query itself, because the int members above cannot tell an empty
    // field from 0.
    r.emptyNumbers = emptyNumbersOf(q);
    return r;
}

std::optional<ClassRow> ClassRow::read(const QSqlDatabase &db, qint64 classFcc)
{
    return first<ClassRow>(db, selectClasses() + QStringLiteral(" WHERE ClassFCC = ?"), {classFcc});
}

// The date is bound as formats::isoDate text, the form the finders here compare Date against.
std::optional<ClassRow> ClassRow::readByDateIdentifier(const QSqlDatabase &db, const QDate &date,
                                                       const QString &identifier)
{
    return first<ClassRow>(db, selectClasses() + QStringLiteral(" WHERE Date = ? AND Identifier = ?"),
                           {formats::isoDate(date), identifier});
}

QList<ClassRow> ClassRow::ofShow(const QSqlDatabase &db, qint64 showIndex, IdentifierOrder order)
{
    // IgnoringCase applies COLLATE NOCASE to Identifier only, so the order by date is the same
    // either way.
    const QString orderBy = order == IdentifierOrder::IgnoringCase
        ? QStringLiteral(" ORDER BY Date, Identifier COLLATE NOCASE")
        : QStringLiteral(" ORDER BY Date, Identifier");
    return all<ClassRow>(db, selectClasses() + QStringLiteral(" WHERE Show = ?") + orderBy, {showIndex});
}

// Both ends of the range are included.
QList<ClassRow> ClassRow::onDates(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    return all<ClassRow>(db, selectClasses() + QStringLiteral(" WHERE Date >= ? AND Date <= ? ORDER BY Date, Identifier"),
                         {formats::isoDate(from), formats::isoDate(to)});
}

} // namespace rw
