#pragma once

#include "sheetmodel.h"
#include "teamranking.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace rw {
class Prompts;
}

// The team competition's workbook in the governing body's results-sheet
// layout: a sheet per class and team section with the individual results,
// then a sheet per team section with the teams.
namespace rw::teams {

// One result of a team section with its class, as the class sheets write it.
struct ClassResult {
    qint64 classFcc = 0;
    QDate classDate;
    QString identifier;
    QString section;
    QString riderName;
    QString riderNumber;
    QString horseName;
    QString horseNumber;
    QString info;
    bool ranked = false; // the class was ranked since this result was saved
    int sectionRank = 0;
    double totalPoints = 0;
    double collectivePoints = 0;
    double percentage = 0;
    qint64 bridleNumber = 0;
    double judgeScores[5] = {0, 0, 0, 0, 0};
    QString testDescription; // standard, a space and the test's identifier
    int testYear = 0;
    int judges = 1;
    QString judgeNames[5];
    QString judgePositions[5];

    bool placed() const;
};

// The show's team-section results: by section, class identifier, date and
// class, then placed results by their place (unplaced after them), best
// collective marks and bridle number.
QList<ClassResult> readClassResults(const QSqlDatabase &db, qint64 showIndex);

// The number of starters given for a sheet: digits, or "N/A" when none. A
// class sheet names its class (key and identifier) and section letter; a
// team sheet has class key 0 and class text "Team Quest".
using TeamStarters = std::function<QString(qint64 classFcc, const QString &classText, const QString &section)>;
inline const QString kTeamQuestClass = QStringLiteral("Team Quest");

struct TeamWorkbookOptions {
    QString showText;
    QString fontName = QStringLiteral("Times New Roman");
    double fontFactor = 1; // columns A, C and E grow by it (at least 1)
    TeamStarters starters; // none: "N/A" everywhere
};

// The class sheets of `results`, then the team sheets of `teams` (in their
// ranking order). A team's fifth and later members are said through
// `prompts` and left off its sheet.
workbooks::Workbook buildTeamWorkbook(const QList<ClassResult> &results, const QList<Team> &teams,
                                      const TeamWorkbookOptions &options, Prompts &prompts);

QString moreThanFourMessage(const QString &teamName, const QString &riderName);

// "yyyymmdd <show text> Team Quest", cut to 57 characters and cleaned.
QString proposedFileStem(const QDate &showStart, const QString &showText);

} // namespace rw::teams
