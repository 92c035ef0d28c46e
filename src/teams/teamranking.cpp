/*
 * Ranks a show's team competition from the ClassRecords results of the three team sections and
 * writes the outcome back. readMembers loads the results, and rankTeams groups them by section and
 * exact team name, sums the best three percentages in hundredths and gives tied teams the same
 * rank. rankAndStore runs both in one transaction and stores total, sort key and rank in each
 * result through batched updates. openRanking wraps this with the unranked-class check and its
 * prompts, and gridLines shapes the teams for display.
 */
#include "teamranking.h"

#include "datastore.h"
#include "formats.h"
#include "ranking.h"
#include "rowvalues.h"
#include "sql.h"

#include <algorithm>
#include <cmath>

namespace rw::teams {

namespace {

// "?, ?, ?" with the team sections bound after the show.
const QString kInSections = QStringLiteral("OpenRestrictedHors IN (?, ?, ?)");

// These are the parameters for kInSections queries: the show index first, then the three sections,
// matching the placeholder order.
QVariantList showAndSections(qint64 showIndex)
{
    QVariantList values{showIndex};
    for (const QString &s : kTeamSections)
        values << s;
    return values;
}

qint64 hundredths(double percentage)
{
    // Rounds to whole hundredths so that sums and comparisons use exact integers; for example,
    // 67.5 becomes 6750.
    return std::llround(percentage * 100);
}

// Orders members within a team: higher percentage in hundredths first, then more collective
// points, then lower bridle number, then key, so no two distinct results compare equal.
bool memberBefore(const Member &a, const Member &b)
{
    const qint64 pa = hundredths(a.percentage), pb = hundredths(b.percentage);
    if (pa != pb)
        return pa > pb;
    if (a.collectivePoints != b.collectivePoints)
        return a.collectivePoints > b.collectivePoints;
    if (a.bridleNumber != b.bridleNumber)
        return a.bridleNumber < b.bridleNumber;
    return a.key < b.key;
}

bool sameScore(const Team &a, const Team &b)
{
    // Only the total and the lowest counted percentage decide a tie; the name, which orders tied
    // teams, does not.
    return a.totalHundredths == b.totalHundredths && a.lowestCountedHundredths == b.lowestCountedHundredths;
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// Total, sort key and rank into every result of the teams, found by its key,
// a few hundred results a statement, so a server answers once per batch.
void storeByKey(const QSqlDatabase &db, const QList<Team> &teams)
{
    // 200 tuples of four values bind 800 parameters per statement; for example, 450 members run as
    // 200, 200 and 50.
    constexpr int kBatch = 200;
    const QString tuple = QStringLiteral("(CAST(? AS INTEGER), CAST(? AS DOUBLE PRECISION), "
                                         "CAST(? AS DOUBLE PRECISION), CAST(? AS INTEGER))");
    QVariantList values;
    int count = 0;
    const auto flush = [&] {
        // This guards the final call after the loop, which would otherwise run with no tuples when
        // the member count is an exact multiple of 200.
        if (count == 0)
            return;
        // One four-placeholder tuple per pending member; the VALUES columns are read back as
        // column1 to column4.
        QStringList tuples(count, tuple);
        sql::exec(db,
                  QStringLiteral("UPDATE ClassRecords SET TQTotal = v.column2, TQSort = v.column3, TQRank = v.column4 "
                                 "FROM (VALUES %1) AS v WHERE ClassRecords.ClassEntriesFCC = v.column1")
                      .arg(tuples.join(QStringLiteral(", "))),
                  values);
        values.clear();
        count = 0;
    };
    for (const Team &t : teams) {
        for (const Member &m : t.members) {
            // Every member, counted or not, carries its team's total, sort key and rank.
            values << m.key << t.total() << t.sortKey() << t.rank;
            if (++count == kBatch)
                flush();
        }
    }
    flush();
}

} // namespace

QString sectionText(const QString &section)
{
    if (section == QLatin1String("1"))
        return QStringLiteral("U16");
    if (section == QLatin1String("2"))
        return QStringLiteral("U25");
    if (section == QLatin1String("9"))
        return QStringLiteral("Open");
    return section;
}

QString unrankedMessage(const QString &classIdentifier)
{
    return QStringLiteral("Show has not been ranked.") + kLfCr + QStringLiteral("Class Ranking for at least class: ")
        + classIdentifier + QStringLiteral(" will be wrong.") + kLfCr + kLfCr
        + QStringLiteral("Click on Help button for information on how to Rank a Class");
}

QString noResultsMessage(const QDate &showStart)
{
    return QStringLiteral("There are no Team Quest Results for this Show (") + formats::date(showStart)
        + QStringLiteral(")");
}

QString Member::riderName() const
{
    if (riderFirstName.isEmpty())
        return riderSurname;
    return riderFirstName + QLatin1Char(' ') + riderSurname;
}

std::optional<QString> firstUnrankedClass(const QSqlDatabase &db, qint64 showIndex)
{
    // Ordered by class date, then identifier, so the first row that takes part names the earliest
    // unranked class.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ClassIdentifier, OpenRestrictedHors, Info FROM ClassRecords "
                                           "WHERE Show = ? AND ")
                                + kInSections
                                + QStringLiteral(" AND Ranking IS NULL ORDER BY ClassDate, ClassIdentifier"),
                            showAndSections(showIndex));
    while (q.next()) {
        // Eliminated, withdrawn and retired starts are never placed.
        if (ranking::takesPart(q.value(1).toString(), q.value(2).toString()))
            return q.value(0).toString();
    }
    return std::nullopt;
}

QList<Member> readMembers(const QSqlDatabase &db, qint64 showIndex)
{
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ClassEntriesFCC, OpenRestrictedHors, TQName, TQFCC, RiderFirstName, "
                                           "RiderSurname, RiderNumber, HorseName, HorseNumber, Percentage, "
                                           "CollectivePoints, BridleNumber, ClassDate FROM ClassRecords WHERE Show = ? AND ")
                                + kInSections,
                            showAndSections(showIndex));
    QList<Member> members;
    while (q.next()) {
        Member m;
        m.key = rowvalues::key(q, "ClassEntriesFCC");
        m.section = rowvalues::text(q, "OpenRestrictedHors");
        m.teamName = rowvalues::text(q, "TQName");
        m.teamFcc = rowvalues::key(q, "TQFCC");
        m.riderFirstName = rowvalues::text(q, "RiderFirstName");
        m.riderSurname = rowvalues::text(q, "RiderSurname");
        m.riderNumber = rowvalues::text(q, "RiderNumber");
        m.horseName = rowvalues::text(q, "HorseName");
        m.horseNumber = rowvalues::text(q, "HorseNumber");
        m.percentage = rowvalues::number(q, "Percentage");
        m.collectivePoints = rowvalues::number(q, "CollectivePoints");
        m.bridleNumber = rowvalues::key(q, "BridleNumber");
        m.classDate = rowvalues::date(q, "ClassDate");
        members.append(m);
    }
    return members;
}

QList<Team> rankTeams(QList<Member> members)
{
    // A team is its exact name within its section: no folding of case.
    members.removeIf([](const Member &m) { return m.teamName.trimmed().isEmpty(); });
    // Sorting by section and then name puts each team's members next to each other, best first,
    // which the grouping loop relies on.
    std::sort(members.begin(), members.end(), [](const Member &a, const Member &b) {
        if (a.section != b.section)
            return a.section < b.section;
        if (a.teamName != b.teamName)
            return a.teamName < b.teamName;
        return memberBefore(a, b);
    });
    QList<Team> teams;
    for (const Member &m : std::as_const(members)) {
        // A new team starts whenever the section or name changes, and its teamFcc comes from its
        // best member.
        if (teams.isEmpty() || teams.last().section != m.section || teams.last().name != m.teamName)
            teams.append(Team{m.section, m.teamName, m.teamFcc});
        Team &t = teams.last();
        // Only the first three, which are the best, are counted. lowestCountedHundredths is
        // overwritten each time, so it ends as the third, or the last one when there are fewer.
        // For example, 70.25, 68.50, 65.00 and 60.00 give a total of 20375 (203.75) and a lowest
        // of 6500.
        if (t.members.size() < kCountedMembers) {
            t.totalHundredths += hundredths(m.percentage);
            t.lowestCountedHundredths = hundredths(m.percentage);
        }
        t.members.append(m);
    }
    std::stable_sort(teams.begin(), teams.end(), [](const Team &a, const Team &b) {
        if (a.section != b.section)
            return a.section < b.section;
        if (a.totalHundredths != b.totalHundredths)
            return a.totalHundredths > b.totalHundredths;
        if (a.lowestCountedHundredths != b.lowestCountedHundredths)
            return a.lowestCountedHundredths > b.lowestCountedHundredths;
        return a.name < b.name;
    });
    qsizetype sectionStart = 0;
    for (qsizetype i = 0; i < teams.size(); ++i) {
        Team &t = teams[i];
        // Ranks restart at 1 in each section. A tie copies the previous rank, and the next team
        // takes its position, so scores A, B, B, C rank 1, 2, 2, 4.
        if (i == 0 || teams.at(i - 1).section != t.section) {
            sectionStart = i;
            t.rank = 1;
        } else if (sameScore(teams.at(i - 1), t)) {
            t.rank = teams.at(i - 1).rank;
        } else {
            t.rank = int(i - sectionStart) + 1;
        }
    }
    return teams;
}

Ranking rankAndStore(DataStore &store, qint64 showIndex)
{
    Ranking result;
    result.outcome = rowrules::inTransaction(store, [&] {
        const QSqlDatabase db = store.db();
        result.teams = rankTeams(readMembers(db, showIndex));
        // With no teams, the zeros below are not written either, so results keep any earlier team
        // values.
        if (result.teams.isEmpty())
            return Outcome::Done; // nothing to store
        // Results in a team section without a team hold no team values.
        QVariantList none{0, 0, 0};
        none << showAndSections(showIndex);
        // Zeros go only to results whose TQName is null or blank after TRIM; storeByKey then
        // writes the team members.
        sql::exec(db,
                  QStringLiteral("UPDATE ClassRecords SET TQTotal = ?, TQSort = ?, TQRank = ? WHERE Show = ? AND ")
                      + kInSections + QStringLiteral(" AND (TQName IS NULL OR TRIM(TQName) = '')"),
                  none);
        storeByKey(db, result.teams);
        return Outcome::Done;
    });
    return result;
}

std::optional<QList<Team>> openRanking(DataStore &store, qint64 showIndex, const QDate &showStart, bool *unranked)
{
    Prompts &prompts = store.prompts();
    std::optional<QString> first;
    // The check runs under rowrules::guarded, and any outcome but Done ends the opening with no
    // prompt and no ranking.
    if (rowrules::guarded(store, [&] {
            first = firstUnrankedClass(store.db(), showIndex);
            return Outcome::Done;
        })
        != Outcome::Done)
        return std::nullopt;
    // unranked may be null; when it is given, it is set before any prompt, so it stays set even if
    // the user then declines.
    if (unranked)
        *unranked = first.has_value();
    if (first) {
        prompts.warning(unrankedMessage(*first), kRankClassHelpTopic);
        Message question;
        question.kind = MessageKind::Warning;
        question.text = kUnrankedQuestion;
        question.buttons = Button::Yes | Button::No;
        // Any answer but Yes stops before ranking, so nothing is written.
        if (prompts.ask(question) != Button::Yes)
            return std::nullopt;
    }
    const Ranking ranking = rankAndStore(store, showIndex);
    if (ranking.outcome != Outcome::Done)
        return std::nullopt;
    // An empty list means rankAndStore wrote nothing, so this message follows no change to the
    // data.
    if (ranking.teams.isEmpty()) {
        prompts.information(noResultsMessage(showStart));
        return std::nullopt;
    }
    return ranking.teams;
}

QString rankingCaption(bool unranked, const QDate &showStart)
{
    return (unranked ? kUnrankedCaption : QStringLiteral("Team Ranking")) + kForTheShowOn + formats::date(showStart);
}

QList<QStringList> gridLines(const QList<Team> &teams)
{
    QList<QStringList> lines;
    for (const Team &t : teams)
        for (const Member &m : t.members)
            lines.append({t.section, QString::number(t.rank), t.name, m.riderName(), m.riderNumber, m.horseName,
                          m.horseNumber, twoDecimals(m.percentage), twoDecimals(t.total())});
    return lines;
}

} // namespace rw::teams
