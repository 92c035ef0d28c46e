#pragma once

#include "rowrules.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace rw {
class DataStore;
}

// The team competition of a show: the results of the team sections "1",
// "2" and "9" grouped by team name, the best three percentages of each team
// making its total, and the teams ranked within their section.
namespace rw::teams {

inline const QStringList kTeamSections{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};

// "U16", "U25" or "Open"; any other section as itself.
QString sectionText(const QString &section);

inline const QString kUnrankedCaption = QStringLiteral("Warning - Class not ranked ");
inline const QString kUnrankedQuestion =
    QStringLiteral("Warning - Class not ranked.") + kLfCr + QStringLiteral("Do you wish to continue?");
inline constexpr int kRankClassHelpTopic = 5091;
QString unrankedMessage(const QString &classIdentifier);
QString noResultsMessage(const QDate &showStart);
inline const QString kForTheShowOn = QStringLiteral(" for the show on ");

// The first class (by date and identifier) holding a team-section result
// that ranking would place but has not: nothing when every class is ranked.
std::optional<QString> firstUnrankedClass(const QSqlDatabase &db, qint64 showIndex);

// One result of a team section, as the team competition reads it.
struct Member {
    qint64 key = 0; // ClassEntriesFCC
    QString section;
    QString teamName; // exactly as stored; empty: no team
    qint64 teamFcc = 0;
    QString riderFirstName;
    QString riderSurname;
    QString riderNumber;
    QString horseName;
    QString horseNumber;
    double percentage = 0;
    double collectivePoints = 0;
    qint64 bridleNumber = 0;
    QDate classDate;

    QString riderName() const;
};

// One team of one section. Percentages count in hundredths, so equal
// totals compare equal whatever the order they were added in.
struct Team {
    QString section;
    QString name;
    qint64 teamFcc = 0; // of its first member
    qint64 totalHundredths = 0;
    qint64 lowestCountedHundredths = 0; // the last of the (up to) three counted
    int rank = 0;
    QList<Member> members; // best percentage first, then collective marks, then bridle number

    double total() const { return totalHundredths / 100.0; }
    // total × 1,000,000 + the lowest counted percentage
    double sortKey() const { return totalHundredths * 10000.0 + lowestCountedHundredths / 100.0; }
};

inline constexpr int kCountedMembers = 3;

// Groups the members into teams and ranks them: sections in order, within
// a section by total, then lowest counted percentage (best first), then
// name; teams equal in both share a rank and the next team skips places
// (1, 2, 2, 4). Members without a team name belong to no team.
QList<Team> rankTeams(QList<Member> members);

// The team-section results of a show.
QList<Member> readMembers(const QSqlDatabase &db, qint64 showIndex);

// Ranks the show's teams and stores total, sort key and rank in every result
// of each team (and 0s in the team-section results without a team), in one
// transaction. An empty list, and nothing written, when the show has no
// team results.
struct Ranking {
    Outcome outcome = Outcome::Failed;
    QList<Team> teams;
};
Ranking rankAndStore(DataStore &store, qint64 showIndex);

// The opening of the ranking window, through the prompts: the unranked
// warning (OK and Help) and "Do you wish to continue?", then ranking and
// storing; "There are no Team Quest Results ..." when no team takes part.
// The teams when the window is to open; `unranked` says whether it warned.
std::optional<QList<Team>> openRanking(DataStore &store, qint64 showIndex, const QDate &showStart, bool *unranked);
// "Team Ranking for the show on 15/06/25", or "Warning - Class not ranked  for
// the show on ..." after the warning.
QString rankingCaption(bool unranked, const QDate &showStart);

// The grid of the ranking window and the job: one line per member, in the
// teams' order.
inline const QStringList kGridTitles{QStringLiteral("Section"),        QStringLiteral("Rank"),
                                     QStringLiteral("Team"),           QStringLiteral("Rider"),
                                     QStringLiteral("Membership No."), QStringLiteral("Horse"),
                                     QStringLiteral("Registration No."), QStringLiteral("Ind. %"),
                                     QStringLiteral("Team Total")};
QList<QStringList> gridLines(const QList<Team> &teams);

} // namespace rw::teams
