#pragma once

#include "reportmodel.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <functional>
#include <optional>

namespace rw {
class DataStore;
}

// The show results report: the scored results of a show, class by class
// (or class and section by class and section), or of the one class a score
// sheet is working on.
namespace rw::reports {

// One scored start with its class and show, as the report reads it.
struct ResultLine {
    qint64 classFcc = 0;
    QDate classDate;
    QString classIdentifier;
    QString section; // OpenRestrictedHors
    QString info;
    qint64 bridleNumber = 0;
    QString riderFirstName;
    QString riderSurname;
    QString riderNumber;
    QString horseName;
    QString horseNumber;
    QTime startTime;
    double totalPoints = 0;
    int ranking = 0;
    int sectionRank = 0;
    double collectivePoints = 0;
    double percentage = 0;
    QString chosenStandard;
    QString chosenIdentifier;
    int chosenYear = 0;

    int testNumber = 0;
    QString description;
    QString code;
    QString judgeNames[5];     // first name and surname of judges 1..5
    QString judgePositions[5]; // [0] unused: the first judge is the president
    qint64 classShow = 0;
    QString classSponsor;
    int numberOfJudges = 1;

    bool showFound = false;
    QString showName;
    QString showSponsor;
    QString location;
};

// How the lines are grouped and ordered and which columns show.
struct ShowResultsLayout {
    enum class Order {
        StartTime,   // start time, then bridle number
        Ranking,     // ranked rows by Ranking, the rest after them
        SectionRank, // by section, ranked rows of a section by SectionRank, the rest after them
    };
    Order order = Order::StartTime;
    bool sectionPages = false; // a group (and a page) per class and section
    bool hideTime = false;
    bool hideRankAndSection = false;
};

// Shared texts of the results reports.
QString fullName(const QString &firstName, const QString &surname); // no stray space when a part is empty
// "Judge: Ann Lee", or "President: Ann Lee" with the other judges on a
// second line: "Other Judge(s) - E: Bob Roe   B: Cy Day   ".
QStringList judgeLines(const ResultLine &line, const QString &presidentPrefix = QStringLiteral("President: "));
// A stored number of judges of 0 (or none) means one judge.
int effectiveJudges(int stored);
// Hors concours and eliminated, withdrawn or retired starts hold no place.
bool holdsPlace(const QString &section, const QString &info);
// "H" or "E" alone, a start without a place its code alone, else "A 2".
QString sectionText(const ResultLine &line);
QString plainNumber(double value); // shortest form: 245.5, 60

inline const QString kDistributedBy = QStringLiteral("Software Distributed by: ");
inline const QString kInformation = QStringLiteral("Information: ");
QString distributionCredit();
QString informationContact();
QString rightsNotice();

// The page frame of the results reports: a header naming the show and the
// class of the page (nothing for a class outside a show) and a footer with
// the venue and the publisher texts, read from the values of each group.
PageValues resultsPageValues(const ResultLine &line);
PageBandProvider resultsPageHeader(double bodyWidthMm);
PageBandProvider resultsPageFooter(double bodyWidthMm);

// The lines in the layout's order: classes by date, identifier (and key, so
// two classes sharing an identifier never mix), sections when they page.
void orderLines(QVector<ResultLine> &lines, const ShowResultsLayout &layout);

Report buildShowResults(QVector<ResultLine> lines, const ShowResultsLayout &layout);

// One query over the results of a show (its ShowIndex) or of one class.
QVector<ResultLine> readShowResultLines(const DataStore &store, qint64 showIndex);
QVector<ResultLine> readClassResultLines(const DataStore &store, qint64 classFcc);

inline const QString kStartTimeQuestion = QStringLiteral("Do you want to print in start time sequence?");
inline const QString kSectionPagesQuestion = QStringLiteral("Do you want a new page for each section?");
inline const QString kSectionsAndRankingsQuestion =
    QStringLiteral("Do you want a Preview that shows Sections and Rankings");
inline const QString kByRankingsQuestion = QStringLiteral("Do you want to sequence results by rankings?");
inline const QString kNoShowRecords = QStringLiteral("No Records to Preview for this Show");
QString noClassRecordsMessage();

// The show's results after its two questions; nothing when the user
// cancels or the show has no results (said through the prompts).
std::optional<Report> showResultsOfShow(DataStore &store, qint64 showIndex);

// One class's results after the score sheet's questions; a Yes to the
// sections question ranks the class (by its date and identifier) through
// `rankClass` before the rows are read.
using RankClass = std::function<void(const QDate &classDate, const QString &classIdentifier)>;
std::optional<Report> showResultsOfClass(DataStore &store, qint64 classFcc, const RankClass &rankClass);

} // namespace rw::reports
