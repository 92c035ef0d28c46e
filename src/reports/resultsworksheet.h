#pragma once

#include "reportmodel.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <optional>

namespace rw {
class DataStore;
}

// The results worksheet ("Results &Worksheet"): every class entry of a show
// in start order with whatever scores exist so far and an empty "Place"
// column to be written in by hand at the scorer's table.
namespace rw::reports {

// One class entry with its class, its show's last bridle number and its
// result, when it has one.
struct WorksheetLine {
    qint64 classFcc = 0;
    QDate classDate;
    QString classIdentifier;
    QString arenaName;
    QString description;
    QString judgeNames[5];     // first name and surname of judges 1..5
    QString judgePositions[5]; // JudgePosition, JudgePosition2 .. JudgePosition5
    int numberOfJudges = 1;
    qint64 lastBridleNumber = 0;

    QString section; // the entry's own
    QString entryInfo;
    qint64 bridleNumber = 0;
    QString horseName;
    QString riderFirstName;
    QString riderSurname;
    QTime startTime;
    qint64 runningSeq = 0;

    bool scored = false; // a result row was found
    double totalPoints = 0;
    double collectivePoints = 0;
    double percentage = 0;
    QString finalInfo;
    double judgeScores[5] = {0, 0, 0, 0, 0};

    bool isBreak() const;
    bool isWithdrawnSlot() const;
};

// The show's class entries by class date, identifier (and class, so two
// classes sharing an identifier never mix), start time, running order and
// bridle number: one query.
QVector<WorksheetLine> readWorksheetLines(const DataStore &store, qint64 showIndex);

// "Judge Scores C/E/B" and "Total", or nothing and "Score" with one judge.
QString judgeScoresHeading(const WorksheetLine &line);
QString scoreHeading(const WorksheetLine &line);
// "245.5 /     /    ": a score not above 0 is three spaces; empty with one judge.
QString judgeScoresText(const WorksheetLine &line);
// The result's information once scored (or given a status word), else the entry's.
QString worksheetInfo(const WorksheetLine &line);

Report buildResultsWorksheet(const QVector<WorksheetLine> &lines);

QString noWorksheetEntriesMessage();

// The worksheet of a show, or nothing when no competitor is entered in its
// classes (said through the prompts).
std::optional<Report> resultsWorksheet(DataStore &store, qint64 showIndex);

} // namespace rw::reports
