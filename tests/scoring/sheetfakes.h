/*
 * Gives score-sheet tests objects that answer the sheet's window and dialog calls from preset
 * fields and record every call, plus builders for movement rows and a one-class sheet setup.
 * FakeScoringWindows returns classToChoose and acceptInsert and logs each class choice, insertion,
 * ranking and preview. ScriptedSheetDialogs hands out marks, penalties and judge locations from
 * queues, first in first out, and fails the running QTest when a mark or penalty queue is empty. A
 * test fills the queues and fields before driving the sheet and reads the logs afterwards. Both
 * builders use test number 501, so rows from movement() belong to the test that sheetSetup()
 * describes.
 */
#pragma once

// Stand-ins for the windows a score sheet opens, for tests of the sheet's
// rules and of its window.

#include "judgecollection.h"
#include "prompts.h"
#include "scoringwindows.h"
#include "sheetdialogs.h"
#include "sheetsetup.h"

#include <QList>
#include <QQueue>
#include <QTest>

namespace rw::test {

// The result windows: remembers what was handed over and asked for.
class FakeScoringWindows : public ScoringWindows {
public:
    // Logs the test number and caption of each request, then returns classToChoose unchanged; an
    // empty optional means no class was picked.
    std::optional<ChosenClass> chooseClass(int testNumber, const QString &sheetCaption) override
    {
        chosenFor << testNumber;
        captions << sheetCaption;
        return classToChoose;
    }
    // Keeps a copy of every handover, refused ones included, so a test sees an insertion attempt
    // even when acceptInsert is false.
    bool insertResult(const ScoreHandover &handover) override
    {
        inserted << handover;
        return acceptInsert;
    }
    void rankClass(const QDate &classDate, const QString &classIdentifier) override
    {
        ranked << qMakePair(classDate, classIdentifier);
    }
    void previewResults(qint64 classFcc) override { previewed << classFcc; }

    // Preset answers: classToChoose starts empty and acceptInsert starts true. Each list below
    // gains one entry per call, in call order.
    std::optional<ChosenClass> classToChoose;
    bool acceptInsert = true;
    QList<int> chosenFor;
    QStringList captions;
    QList<ScoreHandover> inserted;
    QList<QPair<QDate, QString>> ranked;
    QList<qint64> previewed;
};

// The small dialogs, answered from a script. A dialog nobody scripted fails
// the running test.
class ScriptedSheetDialogs : public SheetDialogs {
public:
    ScriptedSheetDialogs(Prompts &prompts) : m_prompts(prompts) {}

    // The movement number is logged before the queue is checked, so re-entries are counted even
    // when the script has run dry; after QTest::qFail a 0 is returned.
    double reenterMark(const LibraryMovement &movement) override
    {
        reenteredMovements << movement.movementNumber;
        if (marks.isEmpty()) {
            QTest::qFail("a mark was asked for that nobody scripted", __FILE__, __LINE__);
            return 0;
        }
        return marks.dequeue();
    }
    double reenterPenalty() override
    {
        // Counted on every request, whether or not a penalty was queued.
        ++penaltiesAsked;
        if (penalties.isEmpty()) {
            QTest::qFail("a penalty was asked for that nobody scripted", __FILE__, __LINE__);
            return 0;
        }
        return penalties.dequeue();
    }
    // Takes queued entries until one names a judge, skipping refused ones; an empty or exhausted
    // queue gives no judge. A plain letter goes to judgeAt; "#n" presses judge n's button, counted
    // from 1, so "#2" asks chooseJudge for index 1 and then resolves the letter it returns.
    std::optional<int> locateJudge(JudgeCollection &judges) override
    {
        while (!locations.isEmpty()) {
            const QString letter = locations.dequeue();
            if (letter.startsWith(QLatin1Char('#'))) { // a judge's button: "#2"
                if (const std::optional<QString> at = judges.chooseJudge(letter.mid(1).toInt() - 1, m_prompts))
                    return judges.judgeAt(*at, m_prompts);
                // The button gave no letter, so the next queued entry is tried.
                continue;
            }
            if (const std::optional<int> judge = judges.judgeAt(letter, m_prompts))
                return judge;
        }
        return std::nullopt;
    }
    // Logs the show and class, then returns the same preset competitor on every call.
    bridlelookup::Competitor lookUpCompetitor(qint64 show, qint64 classFcc) override
    {
        lookups << qMakePair(show, classFcc);
        return competitor;
    }

    QQueue<double> marks;
    QQueue<double> penalties;
    QQueue<QString> locations;
    bridlelookup::Competitor competitor;
    QList<int> reenteredMovements;
    int penaltiesAsked = 0;
    QList<QPair<qint64, qint64>> lookups;

private:
    // Passed into the judge collection so its messages reach the test's prompt script.
    Prompts &m_prompts;
};

// A movement row of a test.
inline LibraryMovement movement(int number, int maxMarks, double multiplier, const QString &collective,
                                int decimalPlaces = 0)
{
    LibraryMovement m;
    // Every row belongs to test 501, the number sheetSetup gives its test.
    m.testNumber = 501;
    m.movementNumber = number;
    m.maxMarks = maxMarks;
    m.multiplier = multiplier;
    m.collective = collective;
    m.decimalPlaces = decimalPlaces;
    return m;
}

// A test of the given rows on a class of the given judges.
inline SheetSetup sheetSetup(const QList<LibraryMovement> &rows, double maxScore, int judges = 1,
                             const QStringList &positions = {QStringLiteral("C")})
{
    SheetSetup s;
    s.test.standard = QStringLiteral("Novice");
    s.test.testIdentifier = QStringLiteral("N30");
    s.test.testNumber = 501;
    s.test.releaseYear = 2024;
    // Follows the row count, so the setup passes the row-count check unless a test changes it
    // afterwards.
    s.test.numberOfMovements = int(rows.size());
    s.test.maxScore = maxScore;
    s.test.code = QStringLiteral("N30");
    s.movements = rows;
    SheetClass c;
    c.date = QDate(2025, 6, 15);
    c.dateText = QStringLiteral("15/06/25");
    c.identifier = QStringLiteral("07");
    c.show = 3;
    c.classFcc = 41;
    c.numberOfJudges = judges;
    // Positions past the fifth are ignored; each seated judge is named "Judge " plus its letter,
    // and seats beyond the given positions keep their defaults.
    for (int k = 0; k < positions.size() && k < 5; ++k)
        c.judges[size_t(k)] = {positions.at(k), QStringLiteral("Judge ") + positions.at(k)};
    s.sheetClass = c;
    s.caption = QStringLiteral("Class 07 - Novice 30");
    return s;
}

} // namespace rw::test
