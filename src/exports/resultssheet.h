#pragma once

#include "sheetmodel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

namespace rw {
class DataStore;
class Prompts;
}

// The governing body's affiliated results sheet: one sheet per class and
// section, filled from the scored results or from the class entries.
namespace rw::workbooks {

enum class ResultsMode { Scored, Entries };

enum class ResultsSequence { BridleNumber, SurnameFirstName, FirstNameSurname, Horse, StartTime, SectionPlace };
// "Bridle Number", "Surname, First Name", ... in the window's order.
QString sequenceName(ResultsSequence sequence);
QList<ResultsSequence> allSequences();

// "Open", "Restricted", ...; any other letter as itself.
QString sectionName(const QString &letter);

inline const QString kScoredQuestion =
    QStringLiteral("Do you want to produce a spreadsheet with the entries that have been scored?");
inline const QString kNoRecords = QStringLiteral("No records available this Show");
QString modeText(ResultsMode mode);

// The number of starters typed for a class (by ClassFCC) and section; an
// empty text when there is none (cancelled).
using StartersSource = std::function<QString(qint64 classFcc, const QString &section)>;

// One start of a class as the sheet writes it, with its class.
struct ResultsRow {
    // the class
    qint64 classFcc = 0;
    QDate classDate;
    QString identifier;
    QString description;
    QString sectionDefault;
    int numberOfJudges = 1; // as stored: 0 means one judge
    QString judgeNames[5];
    QString judgePositions[5];
    qint64 entries = 0;
    int testNumber = 0;
    // the start
    QString section;
    QTime startTime;
    qint64 bridleNumber = 0;
    QString riderFirstName;
    QString riderSurname;
    QString horseName;
    QString riderNumber;
    QString horseNumber;
    QString info;
    int sectionRank = 0;
    double totalPoints = 0;
    double collectivePoints = 0;
    double percentage = 0;
    double judgeScores[5] = {0, 0, 0, 0, 0};
    QString judgeScorePositions[5];
};

// The distinct non-empty sections of the show's rows in the mode, ascending.
QStringList resultsSections(const DataStore &store, qint64 showIndex, ResultsMode mode);

// The rows of the ticked sections: classes by identifier (then date and key,
// so one identifier on two days gives two classes), section, then the
// sequence; ties by start time and bridle number. Results that hold no place
// come after the placed ones of their section. Breaks, withdrawn and empty
// slots are left out.
QList<ResultsRow> readResultsRows(const DataStore &store, qint64 showIndex, ResultsMode mode,
                                  const QStringList &sections, ResultsSequence sequence);

struct ResultsSheetOptions {
    ResultsMode mode = ResultsMode::Scored;
    QString showText;
    QDate showStartDate; // for classes without a date
    QString fontName = QStringLiteral("Times New Roman");
    double fontFactor = 1; // columns A, D and F grow by it (at least 1)
    StartersSource starters; // scored mode only; none: no number
};

// The workbook of the rows, in their order. A judge position of a result
// that matches none of its class's judges is said through `prompts` and its
// score stays where it was.
Workbook buildResultsWorkbook(const QList<ResultsRow> &rows, const ResultsSheetOptions &options, Prompts &prompts);

QString judgePositionMessage(const ResultsRow &row, const QString &position);

} // namespace rw::workbooks
