/*
 * Gives each start that takes part in one class an overall place and a place within its section,
 * then writes both places back to the class's result rows. rankClass reads the class's rows inside
 * a transaction, filters them through takesPart and hands the rest to place. place sorts a copy
 * twice and runs walk over each order: first best-first over all starts, then grouped by section.
 * walk is the only code that assigns place numbers, and place copies its result back into the
 * caller's list only when both walks succeed.
 */
#include "ranking.h"

#include "datastore.h"
#include "dialect.h"
#include "formats.h"
#include "sql.h"

#include <algorithm>

namespace rw::ranking {

namespace {

// Chooses which field walk writes and whether a change of section restarts the count.
enum class Pass { Overall, Section };

// Walks the starts from the best one down, as ordered for the pass, and
// gives each its place. False when a start scores above the one before it.
bool walk(QList<Start *> &ordered, Pass pass, bool &ties)
{
    // n is the 1-based position within the current group; a start scoring below the previous one
    // takes n as its place, which leaves the gap after a tie.
    int n = 1;
    double previousKey = 0;
    int previousRank = 0;
    QString previousSection;
    for (int i = 0; i < ordered.size(); ++i) {
        Start &s = *ordered[i];
        int &rank = pass == Pass::Overall ? s.ranking : s.sectionRank;
        // The list is grouped by section, so a change of section restarts the count: A with 300,
        // 280 then B with 290 gives 1, 2, then 1.
        if (i == 0 || (pass == Pass::Section && s.section != previousSection)) {
            rank = 1;
            n = 1;
        } else if (s.sortPoints < previousKey) {
            rank = n;
        } else if (s.sortPoints == previousKey) {
            rank = previousRank;
            ties = true;
        } else {
            // A key higher than the previous start's means the list was not sorted best-first; the
            // walk stops, and place then drops the partly written copy.
            return false;
        }
        previousKey = s.sortPoints;
        previousRank = rank;
        previousSection = s.section;
        ++n;
    }
    return true;
}

} // namespace

// Matches are exact and case-sensitive: section "H", or an info that is exactly one of the three
// status words, leaves the start out, while "eliminated" in lower case still takes part.
bool takesPart(const QString &section, const QString &info)
{
    if (section == QLatin1String("H"))
        return false;
    static const QStringList leftOut{QStringLiteral("Eliminated"), QStringLiteral("Withdrawn"),
                                     QStringLiteral("Retired")};
    return !leftOut.contains(info);
}

Placing place(QList<Start> &starts)
{
    Placing placing;
    // The caller's list is only assigned at the end, so a failed walk leaves starts as they came
    // in.
    QList<Start> overall = starts;
    // The stable sort keeps starts with equal points in their incoming order; that only decides
    // which tied start is listed first, since they share the place.
    std::stable_sort(overall.begin(), overall.end(),
                     [](const Start &a, const Start &b) { return a.sortPoints > b.sortPoints; });
    QList<Start *> order;
    for (Start &s : overall)
        order.append(&s);
    if (!walk(order, Pass::Overall, placing.ties))
        return {false, placing.ties};

    // Each Start carries its overall ranking through this second sort, so the section walk adds
    // sectionRank without losing it.
    std::stable_sort(overall.begin(), overall.end(), [](const Start &a, const Start &b) {
        return a.section != b.section ? a.section < b.section : a.sortPoints > b.sortPoints;
    });
    // The pointers are rebuilt because after sorting each slot holds a different start.
    order.clear();
    for (Start &s : overall)
        order.append(&s);
    if (!walk(order, Pass::Section, placing.ties))
        return {false, placing.ties};
    starts = overall;
    return placing;
}

Result rankClass(DataStore &store, const QDate &classDate, const QString &classIdentifier)
{
    Result result;
    Prompts &prompts = store.prompts();
    result.outcome = rowrules::inTransaction(store, [&] {
        const QSqlDatabase db = store.db();
        // On a server two desks may rank one class at once: the class row is
        // locked first, so the second desk waits, then reads every ride the
        // first one saw and any posted since, and its places are the last.
        if (dialect::isServer(db))
            sql::exec(db, QStringLiteral("SELECT ClassFCC FROM Classes WHERE Date = ? AND Identifier = ? FOR UPDATE"),
                      {formats::isoDate(classDate), classIdentifier});
        QSqlQuery rows = sql::exec(db,
                                   QStringLiteral("SELECT ClassEntriesFCC, OpenRestrictedHors, Info, SortPoints "
                                                  "FROM ClassRecords WHERE ClassDate = ? AND ClassIdentifier = ?"),
                                   {formats::isoDate(classDate), classIdentifier});
        QList<Start> starts;
        // This flag is set by every row, even one that takesPart drops, so a class whose rows are
        // all left out goes on with an empty list instead of being refused.
        bool anyRow = false;
        while (rows.next()) {
            anyRow = true;
            const QString section = rows.value(1).toString();
            if (!takesPart(section, rows.value(2).toString()))
                continue;
            // Columns by position, as in the SELECT: 0 key, 1 section, 2 info, 3 sort points.
            starts.append({rows.value(0).toLongLong(), section, rows.value(3).toDouble()});
        }
        if (!anyRow) {
            prompts.error(kNoRows);
            return Outcome::Refused;
        }
        const Placing placing = place(starts);
        result.ties = placing.ties;
        if (!placing.placed) {
            // Both messages go out for this one failure.
            prompts.error(kBrokenOrder);
            prompts.error(kUnfinishedWalk);
            return Outcome::Refused;
        }
        QList<QVariantList> places;
        places.reserve(starts.size());
        // Only starts that took part are written, so left-out rows keep whatever places they held
        // before.
        for (const Start &s : std::as_const(starts))
            places.append({s.key, s.ranking, s.sectionRank});
        sql::updateIntegersByKey(db, QStringLiteral("ClassRecords"), QStringLiteral("ClassEntriesFCC"),
                                 {QStringLiteral("Ranking"), QStringLiteral("SectionRank")}, places);
        result.ranked = int(starts.size());
        return Outcome::Done;
    });
    // This is reported after the transaction whatever its outcome, so a refusal shows its own
    // reason first and then the general message.
    if (result.outcome == Outcome::Done)
        prompts.information(kRanked);
    else
        prompts.error(kNotRanked);
    return result;
}

} // namespace rw::ranking
