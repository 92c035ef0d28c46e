// The score sheet's rules without a window: totals and result lines, the
// checks of each mark and of the penalty, posting one judge's ride, the
// status commands, and a class judged by several judges.

#include "scoresheet.h"
#include "scriptedprompts.h"
#include "sheetfakes.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// Ten-point rows: one whole-mark movement, one half-mark movement with
// coefficient 2, and a collective mark with coefficient 2 of the given flag.
QList<LibraryMovement> threeRows(const QString &flag)
{
    // With marks 7, 6.5 and 8 these rows give movement marks 7 + 6.5 × 2 = 20 and collective marks
    // 8 × 2 = 16.
    return {movement(1, 10, 1, QStringLiteral("N")), movement(2, 10, 2, QStringLiteral("N"), 1),
            movement(3, 10, 2, flag)};
}

// `count` whole-mark technical rows of ten points.
QList<LibraryMovement> plainRows(int count)
{
    QList<LibraryMovement> rows;
    for (int i = 1; i <= count; ++i)
        rows << movement(i, 10, 1, QStringLiteral("N"));
    return rows;
}

// Wires one ScoreSheet to scripted prompts, recording windows and scripted dialogs; the members
// are declared in this order so each exists before the dialogs and the sheet that refer to it are
// built.
struct Sheet {
    explicit Sheet(SheetSetup setup) : dialogs(prompts), sheet(std::move(setup), prompts, dialogs, windows) {}

    // Visits each row before setting its mark, as moving down the grid does, so the decimal
    // display follows the rows reached; marks go to rows 0, 1, … in order, and a refused mark
    // fails the test.
    void key(const QList<double> &marks, ScoreSheet::Column column = ScoreSheet::Column::JudgeScore)
    {
        for (int i = 0; i < marks.size(); ++i) {
            sheet.visitRow(i);
            QVERIFY(sheet.setMark(i, column, marks.at(i)));
        }
    }

    ScriptedPrompts prompts;
    FakeScoringWindows windows;
    ScriptedSheetDialogs dialogs;
    ScoreSheet sheet;
};

} // namespace

class TestScoreSheet : public QObject {
    Q_OBJECT

private slots:
    // Under Y and A the penalty comes off the total only; under F it also comes off the collective
    // marks, shown as 14; the total is 34 in every case.
    void totalsAndResultLines_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<double>("collective");
        QTest::addColumn<double>("sortPoints");
        QTest::addColumn<QString>("collectiveLine");
        QTest::addColumn<QString>("movementLine");

        QTest::newRow("Y: penalties off the total")
            << "Y" << 16.0 << 68000016.0 << "Collective Marks: 16.00" << "Movement Marks: 20.00";
        QTest::newRow("A: technical and artistic")
            << "A" << 16.0 << 68000016.0 << "Artistic Marks: 16.00" << "Technical Marks: 20.00";
        QTest::newRow("F: penalties off the artistic marks")
            << "F" << 14.0 << 68000014.0 << "Artistic Marks less penalties: 14.00" << "Technical Marks: 20.00";
    }

    void totalsAndResultLines()
    {
        QFETCH(QString, flag);
        QFETCH(double, collective);
        QFETCH(double, sortPoints);
        QFETCH(QString, collectiveLine);
        QFETCH(QString, movementLine);

        // Traced: 20 movement + 16 collective = 36 before penalties, 36 − 2 = 34, 34 of 50 = 68.00
        // %, key 68,000,000 plus the collective figure (16, or 14 under F).
        Sheet s(sheetSetup(threeRows(flag), 50));
        s.key({7, 6.5, 8});
        QVERIFY(s.sheet.leavePenalty(QStringLiteral("2")));
        s.sheet.displayFinalScore();

        const SheetFigures &f = s.sheet.figures();
        QCOMPARE(f.movementPoints, 20.0);
        QCOMPARE(f.collectivePoints, collective);
        QCOMPARE(f.total, 34.0);
        QCOMPARE(f.pointsBeforePenalties, 36.0);
        QCOMPARE(f.sortPoints, sortPoints);
        const ResultLines lines = s.sheet.resultLines();
        QCOMPARE(lines.percentage, QStringLiteral("68.00%"));
        QCOMPARE(lines.total, QStringLiteral("34.00"));
        QCOMPARE(lines.collective, collectiveLine);
        QCOMPARE(lines.movements, movementLine);
        QCOMPARE(lines.deduct, QStringLiteral("Deduct 2.00 penalty points to give a final score of:"));
        QCOMPARE(lines.pointsBeforePenalties, QStringLiteral("36.00"));
        // After display only posting stays open; the grid and display commands are closed until
        // the next ride.
        QCOMPARE(s.sheet.phase(), ScoreSheet::Phase::Displayed);
        QVERIFY(s.sheet.commands().post);
        QVERIFY(!s.sheet.commands().display);
        QVERIFY(!s.sheet.commands().grid);
        QVERIFY(s.prompts.texts().isEmpty());
    }

    void wholeMarkTestsShowNoDecimals()
    {
        // No row allows decimals, so the total shows as "21" while the percentage, 21 of 30, keeps
        // two places.
        Sheet s(sheetSetup(plainRows(3), 30));
        s.key({7, 8, 6});
        s.sheet.displayFinalScore();
        QCOMPARE(s.sheet.resultLines().total, QStringLiteral("21"));
        QCOMPARE(s.sheet.resultLines().percentage, QStringLiteral("70.00%"));
        QCOMPARE(s.sheet.markText(0, 7), QStringLiteral("7"));
    }

    // The sheet rounds the percentage before building the key: 163.5 of 240 is 68.125 %, shown as
    // 68.13 with key 68,130,000; N rows add no collective marks.
    void percentagesAndKeys_data()
    {
        QTest::addColumn<QList<double>>("marks");
        QTest::addColumn<double>("maxScore");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<double>("sortPoints");
        // Rows of 100 marks each, so any total can be keyed.
        QTest::newRow("163.5 of 240") << QList<double>{100, 63.5} << 240.0 << "68.13%" << 68130000.0;
        QTest::newRow("100.5 of 400") << QList<double>{100, 0.5} << 400.0 << "25.13%" << 25130000.0;
    }

    void percentagesAndKeys()
    {
        QFETCH(QList<double>, marks);
        QFETCH(double, maxScore);
        QFETCH(QString, percentage);
        QFETCH(double, sortPoints);
        QList<LibraryMovement> rows;
        for (int i = 1; i <= marks.size(); ++i)
            rows << movement(i, 100, 1, QStringLiteral("N"), 1);
        Sheet s(sheetSetup(rows, maxScore));
        s.key(marks);
        s.sheet.displayFinalScore();
        QCOMPARE(s.sheet.resultLines().percentage, percentage);
        QCOMPARE(s.sheet.figures().sortPoints, sortPoints);
    }

    void decimalRules_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("mark");
        QTest::addColumn<bool>("reentered");
        QTest::addColumn<QString>("message");

        // As the row names give it, setting 0 is whole marks, 1 half marks, 3 one decimal place,
        // and 2 is checked as half marks; a whole-mark breach is re-keyed without any message.
        QTest::newRow("7.5 on whole marks: keyed again, no message") << 0 << 7.5 << true << QString();
        QTest::newRow("7.5 on half marks passes") << 1 << 7.5 << false << QString();
        QTest::newRow("7.3 on half marks")
            << 1 << 7.3 << true << QStringLiteral("Invalid input - only 0 or 5 allowed after decimal point");
        QTest::newRow("7.3 on one decimal place passes") << 3 << 7.3 << false << QString();
        QTest::newRow("7.3 on another setting: as half marks")
            << 2 << 7.3 << true << QStringLiteral("Invalid input - only 0 or 5 allowed after decimal point");
        QTest::newRow("7 on whole marks passes") << 0 << 7.0 << false << QString();
    }

    void decimalRules()
    {
        QFETCH(int, places);
        QFETCH(double, mark);
        QFETCH(bool, reentered);
        QFETCH(QString, message);

        Sheet s(sheetSetup({movement(1, 10, 1, QStringLiteral("N"), places)}, 10));
        s.key({mark});
        // The re-entry dialog answers 6 only when a re-entry is expected; otherwise an unexpected
        // request finds the queue empty and fails the test.
        if (reentered)
            s.dialogs.marks.enqueue(6);
        s.sheet.displayFinalScore();
        QCOMPARE(s.dialogs.reenteredMovements.size(), reentered ? 1 : 0);
        QCOMPARE(s.sheet.rows().at(0).judgeScore, reentered ? 6.0 : mark);
        QCOMPARE(s.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Yes accepts the zero; No sends the mark back through the re-entry dialog, keyed here as 4,
    // and a second message about the changed zero follows.
    void zeroMarkQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("messages");
        QTest::newRow("accepted") << int(Button::Yes) << 0.0 << 1;
        QTest::newRow("rejected and keyed again") << int(Button::No) << 4.0 << 2;
    }

    void zeroMarkQuestion()
    {
        QFETCH(int, answer);
        QFETCH(double, expected);
        QFETCH(int, messages);
        Sheet s(sheetSetup(plainRows(2), 20));
        s.key({7, 0});
        s.prompts.reply(Button(answer), QStringLiteral("Zero score found in movement: 2 Click Yes"));
        s.dialogs.marks.enqueue(4);
        // Clearing the queued 4 makes any re-entry after Yes fail the test.
        if (answer == int(Button::Yes))
            s.dialogs.marks.clear();
        s.sheet.displayFinalScore();
        QCOMPARE(s.sheet.rows().at(1).judgeScore, expected);
        QCOMPARE(s.prompts.records().size(), messages);
        QCOMPARE(s.prompts.texts().first(),
                 QStringLiteral("Zero score found in movement: 2 Click Yes button to accept. However it is possible "
                                "that a Judge, writer or scorer has missed a movement Click No button to reject the "
                                "zero score"));
        if (messages == 2)
            QVERIFY(s.prompts.lastText().startsWith(QStringLiteral("You have just changed a zero score")));
        // The total is 7 plus the final mark of row 2: 7 on Yes, 11 on No.
        QCOMPARE(s.sheet.figures().total, 7.0 + expected);
    }

    // The zero is keyed in both the judge and the validate column, and each walk asks about it
    // once: two questions, both scripted and both used, total 7.
    void aZeroIsAskedAboutInEachWalk()
    {
        Sheet s(sheetSetup(plainRows(2), 20));
        s.key({7, 0});
        s.sheet.startValidation();
        s.key({7, 0}, ScoreSheet::Column::ValidateScore);
        s.prompts.reply(Button::Yes, QStringLiteral("Zero score found in movement: 2"));
        s.prompts.reply(Button::Yes, QStringLiteral("Zero score found in movement: 2"));
        s.sheet.displayFinalScore();
        QCOMPARE(s.prompts.records().size(), 2);
        QVERIFY(s.prompts.scriptUsedUp());
        QCOMPARE(s.sheet.figures().total, 7.0);
    }

    // Judge column 7 against validate column 8 on movement 1: Yes takes 8, No keeps 7, Cancel
    // re-keys through the dialog as 9.
    void validationPass_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("expected");
        QTest::newRow("Yes takes the validate mark") << int(Button::Yes) << 8.0;
        QTest::newRow("No keeps the judge's mark") << int(Button::No) << 7.0;
        QTest::newRow("Cancel keys it again") << int(Button::Cancel) << 9.0;
    }

    void validationPass()
    {
        QFETCH(int, answer);
        QFETCH(double, expected);
        Sheet s(sheetSetup(plainRows(2), 20));
        s.key({7, 6});
        // Starting validation changes the instruction and opens only the validate column.
        s.sheet.startValidation();
        QCOMPARE(s.sheet.instruction(),
                 QStringLiteral("Enter movement marks in Validate Score Column use arrow down key for next line"));
        QVERIFY(s.sheet.commands().validateColumn);
        QVERIFY(!s.sheet.commands().judgeColumn);
        s.key({8, 6}, ScoreSheet::Column::ValidateScore);
        s.prompts.reply(Button(answer), QStringLiteral("Validation failed for movement: 1"));
        s.dialogs.marks.enqueue(9);
        // Only Cancel may use the queued 9.
        if (answer != int(Button::Cancel))
            s.dialogs.marks.clear();
        s.sheet.displayFinalScore();

        QCOMPARE(s.prompts.records().size(), 1);
        QCOMPARE(s.prompts.texts().first(),
                 QStringLiteral("Validation failed for movement: 1\n\r Click Yes button to accept score of: 8\n\r Click "
                                "No button to accept score of: 7\n\r Click Cancel to re-enter correct score"));
        // Whichever mark wins is written to both columns, and the total is that mark plus row 2's
        // 6.
        QCOMPARE(s.sheet.rows().at(0).judgeScore, expected);
        QCOMPARE(s.sheet.rows().at(0).validateScore, expected);
        QCOMPARE(s.sheet.figures().total, expected + 6);
    }

    // First penalty 2, validation penalty 4: Yes keeps 4, No keeps 2, Cancel takes 3 from the
    // penalty dialog; the total is 7 + 6 minus the penalty.
    void penaltyRecheck_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("expected");
        QTest::newRow("Yes keeps the new penalty") << int(Button::Yes) << 4.0;
        QTest::newRow("No keeps the first penalty") << int(Button::No) << 2.0;
        QTest::newRow("Cancel keys it again") << int(Button::Cancel) << 3.0;
    }

    void penaltyRecheck()
    {
        QFETCH(int, answer);
        QFETCH(double, expected);
        Sheet s(sheetSetup(plainRows(2), 20));
        s.key({7, 6});
        QVERIFY(s.sheet.leavePenalty(QStringLiteral("2")));
        s.sheet.startValidation();
        // Starting validation blanks the penalty field to "0", so the second keying does not see
        // the first.
        QCOMPARE(s.sheet.penaltyText(), QStringLiteral("0"));
        s.key({7, 6}, ScoreSheet::Column::ValidateScore);
        s.prompts.reply(Button(answer), QStringLiteral("Validation failed for Penalty Points"));
        if (answer == int(Button::Cancel))
            s.dialogs.penalties.enqueue(3);
        // The comparison and its question come when the field is left, before display.
        QVERIFY(s.sheet.leavePenalty(QStringLiteral("4")));
        QCOMPARE(s.prompts.lastText(),
                 QStringLiteral("Validation failed for Penalty Points\r\n Click Yes button to accept penalty of: 4\r\n "
                                "Click No button to accept penalty of: 2\r\n Click Cancel to re-enter correct penalty "
                                "points"));
        s.sheet.displayFinalScore();
        QCOMPARE(s.sheet.figures().penalty, expected);
        QCOMPARE(s.sheet.figures().total, 13 - expected);
    }

    // Even when the penalty field is not left during validation, display still compares its 0 with
    // the first penalty 2; No keeps 2, so 7 + 6 − 2 = 11.
    void penaltyNotKeyedAgainIsStillChecked()
    {
        Sheet s(sheetSetup(plainRows(2), 20));
        s.key({7, 6});
        QVERIFY(s.sheet.leavePenalty(QStringLiteral("2")));
        s.sheet.startValidation();
        s.key({7, 6}, ScoreSheet::Column::ValidateScore);
        // Display straight from the grid: the field still shows 0.
        s.prompts.reply(Button::No, QStringLiteral("Validation failed for Penalty Points"));
        s.sheet.displayFinalScore();
        QCOMPARE(s.sheet.figures().penalty, 2.0);
        QCOMPARE(s.sheet.figures().total, 11.0);
    }

    // An empty field counts as 0, a lone point is refused, and a trailing point reads as the whole
    // number.
    void penaltyField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("penalty");
        QTest::newRow("empty counts as 0") << "" << true << 0.0;
        QTest::newRow("a number") << "4" << true << 4.0;
        QTest::newRow("a half") << "1.5" << true << 1.5;
        QTest::newRow("a lone point") << "." << false << 0.0;
        QTest::newRow("two points") << "1." << true << 1.0;
    }

    void penaltyField()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, penalty);
        Sheet s(sheetSetup(plainRows(1), 10));
        QCOMPARE(s.sheet.leavePenalty(text), accepted);
        // On refusal only the message is checked.
        if (!accepted) {
            QCOMPARE(s.prompts.lastText(),
                     QStringLiteral("Validation failed for Penalty Points\r\nPenalty Points is not a valid number"));
            return;
        }
        QCOMPARE(s.sheet.figures().penalty, penalty);
    }

    // setPenaltyText fills the field without leaving it, so the number check happens at display,
    // which stops: the sheet stays Keying and Display is still offered.
    void aPenaltyThatIsNotANumberStopsTheDisplay()
    {
        Sheet s(sheetSetup(plainRows(1), 10));
        s.key({6});
        s.sheet.setPenaltyText(QStringLiteral("."));
        s.sheet.displayFinalScore();
        QCOMPARE(s.prompts.lastText(),
                 QStringLiteral("Validation failed for Penalty Points\r\nPenalty Points is not a valid number"));
        QCOMPARE(s.sheet.phase(), ScoreSheet::Phase::Keying);
        QVERIFY(s.sheet.commands().display);
    }

    // Digits, the point, Backspace and Enter pass; minus and letters are dropped, so a minus sign
    // cannot be keyed into a penalty.
    void penaltyKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("action");
        QTest::newRow("digit") << "7" << int(forms::KeyAction::Accept);
        QTest::newRow("point") << "." << int(forms::KeyAction::Accept);
        QTest::newRow("Backspace") << "\b" << int(forms::KeyAction::Accept);
        QTest::newRow("Enter moves on") << "\r" << int(forms::KeyAction::MoveNext);
        QTest::newRow("minus") << "-" << int(forms::KeyAction::Drop);
        QTest::newRow("letter") << "a" << int(forms::KeyAction::Drop);
    }

    void penaltyKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, action);
        ScriptedPrompts prompts;
        // penaltyKey is static, so it is checked without a sheet.
        QCOMPARE(int(ScoreSheet::penaltyKey(key, prompts).action), action);
        QCOMPARE(prompts.texts(), action == int(forms::KeyAction::Drop) ? QStringList{"Invalid input " + key}
                                                                       : QStringList());
    }

    // A mark over the row's maximum of 10 is refused with the range message, text that is not a
    // number is refused, and "10" is read as 10.
    void marksOutsideTheirRangeAreRefused()
    {
        Sheet s(sheetSetup({movement(1, 10, 1, QStringLiteral("N"))}, 10));
        QVERIFY(!s.sheet.setMark(0, ScoreSheet::Column::JudgeScore, 11));
        QCOMPARE(s.prompts.lastText(), QStringLiteral("Invalid input 11. Valid values are 0 thru 10"));
        QVERIFY(!s.sheet.setMarkText(0, ScoreSheet::Column::JudgeScore, QStringLiteral("x")));
        QVERIFY(s.sheet.setMarkText(0, ScoreSheet::Column::JudgeScore, QStringLiteral("10")));
        QCOMPARE(s.sheet.rows().at(0).judgeScore, 10.0);
    }

    void aRowWithDecimalsSwitchesTheDisplayToTwoDecimals()
    {
        // Row 0 takes whole marks, row 1 half marks.
        Sheet s(sheetSetup({movement(1, 10, 1, QStringLiteral("N")), movement(2, 10, 1, QStringLiteral("N"), 1)}, 20));
        QCOMPARE(s.sheet.displayDecimals(), 0);
        s.sheet.visitRow(0);
        QCOMPARE(s.sheet.displayDecimals(), 0);
        // Reaching a row with decimals switches the display to two places; it stays at 2 on
        // returning to row 0 and after clearJudgeScore.
        s.sheet.visitRow(1);
        QCOMPARE(s.sheet.displayDecimals(), 2);
        s.sheet.visitRow(0);
        s.sheet.clearJudgeScore();
        QCOMPARE(s.sheet.displayDecimals(), 2);
        // markText formats each value by its own row: "6.5" on the half-mark row, "6" on the
        // whole-mark row.
        QCOMPARE(s.sheet.markText(1, 6.5), QStringLiteral("6.5"));
        QCOMPARE(s.sheet.markText(0, 6), QStringLiteral("6"));
    }

    // A test is refused when its row count differs from numberOfMovements, when it has no rows, or
    // when its maximum score is 0; the reason sits inside a message naming the test.
    void refusesATestItCannotScore_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("numberMovements");
        QTest::addColumn<double>("maxScore");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fewer rows than movements") << 3 << 4 << 40.0 << "holds 3 movement rows";
        QTest::newRow("more rows than movements") << 5 << 4 << 40.0 << "holds 5 movement rows";
        QTest::newRow("no rows") << 0 << 0 << 40.0 << "holds 0 movement rows";
        QTest::newRow("no maximum score") << 4 << 4 << 0.0 << "its maximum score is 0";
        QTest::newRow("a test that can be scored") << 4 << 4 << 40.0 << "";
    }

    void refusesATestItCannotScore()
    {
        QFETCH(int, rows);
        QFETCH(int, numberMovements);
        QFETCH(double, maxScore);
        QFETCH(QString, reason);
        SheetSetup setup = sheetSetup(plainRows(rows), maxScore);
        // Overrides the count sheetSetup derived from the rows, to make the mismatch.
        setup.test.numberOfMovements = numberMovements;
        const std::optional<QString> refusal = setup.refusal();
        QCOMPARE(refusal.has_value(), !reason.isEmpty());
        if (refusal) {
            QVERIFY2(refusal->contains(reason), qPrintable(*refusal));
            QVERIFY(refusal->startsWith(QStringLiteral("The test Novice N30 (release year 2024) cannot be scored")));
        }
    }

    // A single judge's post: the competitor is looked up by the class's show 3 and class 41, and
    // the handover carries the 68 % ride's figures with the judge's own sheet in seat 0 only.
    void postsOneJudgesRide()
    {
        Sheet s(sheetSetup(threeRows(QStringLiteral("Y")), 50));
        s.key({7, 6.5, 8});
        QVERIFY(s.sheet.leavePenalty(QStringLiteral("2")));
        s.sheet.displayFinalScore();
        s.dialogs.competitor.bridleNumber = 12;
        s.dialogs.competitor.riderSurname = QStringLiteral("Ashby");
        s.dialogs.competitor.info = QStringLiteral("Novice");
        s.sheet.post();

        QCOMPARE(s.dialogs.lookups, (QList<QPair<qint64, qint64>>{{3, 41}}));
        QCOMPARE(s.windows.inserted.size(), 1);
        const ScoreHandover &h = s.windows.inserted.first();
        QCOMPARE(h.classDateText, QStringLiteral("15/06/25"));
        QCOMPARE(h.classIdentifier, QStringLiteral("07"));
        QCOMPARE(h.classFcc, qint64(41));
        QCOMPARE(h.testNumber, 501);
        QCOMPARE(h.standard, QStringLiteral("Novice"));
        QCOMPARE(h.percentage, 68.0);
        QCOMPARE(h.sortPoints, 68000016.0);
        QCOMPARE(h.total, 34.0);
        QCOMPARE(h.collective, 16.0);
        QCOMPARE(h.penalty, 2.0);
        QVERIFY(h.competitor);
        QCOMPARE(h.competitor->bridleNumber, 12);
        QCOMPARE(h.info(), QStringLiteral("Novice"));
        QCOMPARE(h.judges[0].position, QStringLiteral("C"));
        QCOMPARE(h.judges[0].total, 34.0);
        QCOMPARE(h.judges[0].collective, 16.0);
        QCOMPARE(h.judges[0].penalty, 2.0);
        // Seats 1 to 4 stay empty with zero totals.
        for (size_t k = 1; k < 5; ++k) {
            QVERIFY(h.judges[k].position.isEmpty());
            QCOMPARE(h.judges[k].total, 0.0);
        }
        // Posted: only a new ride (or a status) goes on.
        QCOMPARE(s.sheet.phase(), ScoreSheet::Phase::Posted);
        QVERIFY(!s.sheet.commands().post);
        QVERIFY(!s.sheet.commands().validate);
        QVERIFY(!s.sheet.commands().display);
        QVERIFY(s.sheet.commands().rank);
        // clearJudgeScore starts the next ride: marks and penalty reset, grid and display reopen,
        // post stays closed.
        s.sheet.clearJudgeScore();
        QCOMPARE(s.sheet.phase(), ScoreSheet::Phase::Keying);
        QVERIFY(s.sheet.commands().grid && s.sheet.commands().display && !s.sheet.commands().post);
        QCOMPARE(s.sheet.rows().at(0).judgeScore, 0.0);
        QCOMPARE(s.sheet.penaltyText(), QStringLiteral("0"));
        QCOMPARE(s.sheet.instruction(),
                 QStringLiteral("Enter movement marks in Judges Score Column use arrow down key for next line"));
    }

    // Show 0 means no competitor lookup, and the handover is inserted without a competitor.
    void aClassWithoutShowLooksNobodyUp()
    {
        SheetSetup setup = sheetSetup(plainRows(1), 10);
        setup.sheetClass->show = 0;
        Sheet s(setup);
        s.key({6});
        s.sheet.displayFinalScore();
        s.sheet.post();
        QVERIFY(s.dialogs.lookups.isEmpty());
        QCOMPARE(s.windows.inserted.size(), 1);
        QVERIFY(!s.windows.inserted.first().competitor);
    }

    // Even when insertion is refused, post and display close as they do after a successful post.
    void aFailedInsertionStillEndsTheRide()
    {
        Sheet s(sheetSetup(plainRows(1), 10));
        s.windows.acceptInsert = false;
        s.key({6});
        s.sheet.displayFinalScore();
        s.sheet.post();
        QVERIFY(!s.sheet.commands().post);
        QVERIFY(!s.sheet.commands().display);
    }

    // For a BHDTA test the penalty field is closed and the penalty comes from the dialog on each
    // post attempt; it is asked twice here but taken off 13 once, giving 11, and 11 of 20 = 55 %.
    void bhdtaPenaltyIsTakenOffOnce()
    {
        SheetSetup setup = sheetSetup(plainRows(2), 20);
        setup.test.standard = QStringLiteral("BHDTA");
        setup.sheetClass->chooseYourOwn = true; // so that the first post can be stopped
        Sheet s(setup);
        QVERIFY(!s.sheet.commands().penalty);
        s.key({7, 6});
        s.sheet.displayFinalScore();
        QCOMPARE(s.sheet.figures().total, 13.0);

        // The first post stops at the choose-your-own check, the second goes.
        s.dialogs.competitor.bridleNumber = 5;
        s.dialogs.competitor.info = QStringLiteral("E7");
        s.dialogs.penalties.enqueue(2);
        s.sheet.post();
        // The first attempt asks for a penalty but inserts nothing, because the rider asked for E7
        // and the sheet scored N30.
        QVERIFY(s.windows.inserted.isEmpty());
        QVERIFY(s.sheet.commands().post);
        s.dialogs.competitor.info = QStringLiteral("N30");
        s.dialogs.penalties.enqueue(2);
        s.sheet.post();
        QCOMPARE(s.dialogs.penaltiesAsked, 2);
        QCOMPARE(s.windows.inserted.size(), 1);
        QCOMPARE(s.windows.inserted.first().total, 11.0);
        QCOMPARE(s.windows.inserted.first().penalty, 2.0);
        QCOMPARE(s.windows.inserted.first().percentage, 55.0);
        // The deduct line shows "2" without decimals because every row takes whole marks.
        QCOMPARE(s.sheet.resultLines().deduct, QStringLiteral("Deduct 2 penalty points to give a final score of:"));
    }

    void bhdtaPenaltyStaysShutInTheValidationPass()
    {
        SheetSetup setup = sheetSetup(plainRows(1), 10);
        setup.test.standard = QStringLiteral("BHDTA");
        Sheet s(setup);
        s.sheet.startValidation();
        QVERIFY(!s.sheet.commands().penalty);
    }

    // Only a choose-your-own class compares the rider's requested test, taken from the competitor
    // info, with the test code; a mismatch refuses the post with a message and leaves the sheet
    // Displayed.
    void chooseYourOwnCheck_data()
    {
        QTest::addColumn<bool>("chooseYourOwn");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<bool>("posted");
        QTest::newRow("the test asked for") << true << "N30" << true;
        QTest::newRow("another test") << true << "E7" << false;
        QTest::newRow("not a choose-your-own class") << false << "E7" << true;
    }

    void chooseYourOwnCheck()
    {
        QFETCH(bool, chooseYourOwn);
        QFETCH(QString, requested);
        QFETCH(bool, posted);
        SheetSetup setup = sheetSetup(plainRows(1), 10);
        setup.sheetClass->chooseYourOwn = chooseYourOwn;
        Sheet s(setup);
        s.key({6});
        s.sheet.displayFinalScore();
        s.dialogs.competitor.bridleNumber = 5;
        s.dialogs.competitor.info = requested;
        s.sheet.post();
        QCOMPARE(s.windows.inserted.size(), posted ? 1 : 0);
        if (!posted) {
            QCOMPARE(s.prompts.lastText(), QStringLiteral("This is a Choose Your Own Test Class\r\nThis Rider requested "
                                                          "test code: E7\r\nThe Test just scored was: N30"));
            QCOMPARE(s.sheet.phase(), ScoreSheet::Phase::Displayed);
        }
    }

    // Without a class, the first post asks the windows to choose one for test 501 with the sheet's
    // caption; the choice is kept, so the refused first post does not lead to a second request,
    // and rankResults uses the chosen date and identifier.
    void aSheetOpenedOnATestChoosesItsClassWhenFirstPosting()
    {
        SheetSetup setup = sheetSetup(plainRows(1), 10);
        setup.sheetClass.reset();
        setup.caption = QStringLiteral("Test - Novice N30 Release Year 2024");
        Sheet s(setup);
        ChosenClass chosen;
        chosen.date = QDate(2025, 6, 15);
        chosen.dateText = QStringLiteral("15/06/25");
        chosen.identifier = QStringLiteral("12");
        chosen.show = 3;
        chosen.classFcc = 77;
        chosen.chooseYourOwn = true;
        // The chosen class is choose-your-own, so the E7 request below is refused.
        s.windows.classToChoose = chosen;
        s.key({6});
        s.sheet.displayFinalScore();
        // Through "Select a Class" too, a choose-your-own rider's test is checked.
        s.dialogs.competitor.bridleNumber = 5;
        s.dialogs.competitor.info = QStringLiteral("E7");
        s.sheet.post();
        QCOMPARE(s.windows.chosenFor, QList<int>{501});
        QCOMPARE(s.windows.captions, QStringList{"Test - Novice N30 Release Year 2024"});
        QVERIFY(s.windows.inserted.isEmpty());
        QVERIFY(s.prompts.lastText().startsWith(QStringLiteral("This is a Choose Your Own Test Class")));
        s.dialogs.competitor.info = QStringLiteral("N30");
        s.sheet.post();
        QCOMPARE(s.windows.chosenFor.size(), 1); // asked once
        QCOMPARE(s.windows.inserted.size(), 1);
        QCOMPARE(s.windows.inserted.first().classFcc, qint64(77));
        s.sheet.rankResults();
        QCOMPARE(s.windows.ranked, (QList<QPair<QDate, QString>>{{QDate(2025, 6, 15), QStringLiteral("12")}}));
    }

    // When no class is chosen, post, rank and preview all do nothing, and post remains offered.
    void noClassChosenPostsNothing()
    {
        SheetSetup setup = sheetSetup(plainRows(1), 10);
        setup.sheetClass.reset();
        Sheet s(setup);
        s.key({6});
        s.sheet.displayFinalScore();
        s.sheet.post();
        s.sheet.rankResults();
        s.sheet.previewResults();
        QVERIFY(s.windows.inserted.isEmpty());
        QVERIFY(s.windows.ranked.isEmpty());
        QVERIFY(s.windows.previewed.isEmpty());
        QVERIFY(s.sheet.commands().post);
    }

    // Each status is posted with its own word as the handover's info.
    void statusCommands_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("word");
        QTest::newRow("Eliminated") << int(ScoreSheet::Status::Eliminated) << "Eliminated";
        QTest::newRow("Withdrawn") << int(ScoreSheet::Status::Withdrawn) << "Withdrawn";
        QTest::newRow("Retired") << int(ScoreSheet::Status::Retired) << "Retired";
    }

    void statusCommands()
    {
        QFETCH(int, status);
        QFETCH(QString, word);
        SheetSetup setup = sheetSetup(plainRows(2), 20);
        setup.sheetClass->chooseYourOwn = true; // no test check for a status
        Sheet s(setup);
        s.key({7, 0}); // no marks are checked
        s.dialogs.competitor.bridleNumber = 9;
        s.dialogs.competitor.info = QStringLiteral("E7");
        // The status is posted at once: no zero-mark question and no test check, every figure 0,
        // and seat 0 still carries the judge's position.
        s.sheet.postStatus(ScoreSheet::Status(status));
        QVERIFY(s.prompts.texts().isEmpty());
        QCOMPARE(s.windows.inserted.size(), 1);
        const ScoreHandover &h = s.windows.inserted.first();
        QCOMPARE(h.info(), word);
        QCOMPARE(h.total, 0.0);
        QCOMPARE(h.collective, 0.0);
        QCOMPARE(h.penalty, 0.0);
        QCOMPARE(h.percentage, 0.0);
        QCOMPARE(h.sortPoints, 0.0);
        QCOMPARE(h.judges[0].position, QStringLiteral("C"));
        QCOMPARE(h.judges[0].total, 0.0);
        // The sheet is ready for the next ride.
        QCOMPARE(s.sheet.phase(), ScoreSheet::Phase::Keying);
        QCOMPARE(s.sheet.rows().at(0).judgeScore, 0.0);
        // Rank and preview are open after a status post.
        QVERIFY(s.sheet.commands().rank && s.sheet.commands().preview);
    }

    // Preview asks the result counter about class 41 and refuses with a message while the count is
    // 0; the counter returns -1 for any other class.
    void previewNeedsPostedResults()
    {
        Sheet s(sheetSetup(plainRows(1), 10));
        int results = 0;
        s.sheet.setResultCounter([&results](qint64 classFcc) { return classFcc == 41 ? results : -1; });
        s.sheet.previewResults();
        QVERIFY(s.windows.previewed.isEmpty());
        QCOMPARE(s.prompts.lastText(),
                 QStringLiteral("No Records to Preview for this Class\r\nPlease ensure that entries have been\r\n"
                                "correctly scored, displayed and posted before attempting to print"));
        results = 2;
        // With 2 results counted the preview reaches the windows for class 41.
        s.sheet.previewResults();
        QCOMPARE(s.windows.previewed, QList<qint64>{41});
    }

    // ---- Several judges ----------------------------------------------------

    void threeJudgesKeyedInAnyOrder()
    {
        // Rows of 100 marks: each judge's sheet totals what is keyed.
        QList<LibraryMovement> rows{movement(1, 100, 1, QStringLiteral("N")), movement(2, 100, 1, QStringLiteral("N")),
                                    movement(3, 100, 1, QStringLiteral("Y"))};
        // Three judges with 300 each: M 230, C 210 and E 220, keyed out of seat order.
        Sheet s(sheetSetup(rows, 300, 3, {"C", "E", "M"}));
        // One judge's ride: reset, key, display, then post with that judge's location queued for
        // locateJudge.
        const auto keyJudge = [&s](const QString &at, QList<double> marks) {
            s.sheet.clearJudgeScore();
            s.key(marks);
            s.sheet.displayFinalScore();
            s.dialogs.locations.enqueue(at);
            s.sheet.post();
        };
        // Until every judge is in, post stores the sheet in the collection, shows the not-saved
        // message and keeps rank, preview and post closed while the judge grid is shown.
        keyJudge(QStringLiteral("M"), {100, 100, 30});
        QVERIFY(s.windows.inserted.isEmpty());
        QCOMPARE(s.prompts.lastText(), QStringLiteral("Score is not saved until all Judges have been entered"));
        QVERIFY(!s.sheet.commands().rank && !s.sheet.commands().preview && !s.sheet.commands().post);
        QVERIFY(s.sheet.judgeGridShown());
        QCOMPARE(s.sheet.judges().slot(2).total, 230.0);
        // A small letter still finds seat C.
        keyJudge(QStringLiteral("c"), {100, 100, 10});
        QVERIFY(s.windows.inserted.isEmpty());
        keyJudge(QStringLiteral("E"), {100, 100, 20});

        // The third judge completes the class and triggers one insertion: 660 of 3 × 300 = 73.33
        // %, collectives 30 + 10 + 20 = 60, key 73,330,000 + 60; seats follow the class order C,
        // E, M, not the keying order.
        QCOMPARE(s.windows.inserted.size(), 1);
        const ScoreHandover &h = s.windows.inserted.first();
        QCOMPARE(h.total, 660.0);
        QCOMPARE(h.collective, 60.0);
        QCOMPARE(h.percentage, 73.33);
        QCOMPARE(h.sortPoints, 73330060.0);
        QCOMPARE(h.judges[0].position, QStringLiteral("C"));
        QCOMPARE(h.judges[0].total, 210.0);
        QCOMPARE(h.judges[1].position, QStringLiteral("E"));
        QCOMPARE(h.judges[1].total, 220.0);
        QCOMPARE(h.judges[1].collective, 20.0);
        QCOMPARE(h.judges[2].position, QStringLiteral("M"));
        QCOMPARE(h.judges[2].total, 230.0);
        QVERIFY(h.judges[3].position.isEmpty());
        QCOMPARE(h.judges[4].total, 0.0);
        QCOMPARE(s.sheet.resultLines().percentage, QStringLiteral("73.33%"));
        // The combined result uses two decimals.
        QCOMPARE(s.sheet.displayDecimals(), 2);
        QVERIFY(s.sheet.commands().rank && s.sheet.commands().preview && !s.sheet.commands().display);

        // The grid keeps showing the judges until the next ride starts.
        QCOMPARE(s.sheet.judges().slot(1).total, 220.0);
        // The next ride empties the stored sheets but keeps each seat's letter.
        s.sheet.clearJudgeScore();
        QVERIFY(!s.sheet.judgeGridShown());
        QCOMPARE(s.sheet.judges().enteredCount(), 0);
        QCOMPARE(s.sheet.judges().slot(1).position, QStringLiteral("E"));
    }

    // A single sheet is shown against both judges' maximum, 160 of 480 = 33.33 %; together 160 +
    // 170 = 330 of 480 = 68.75 %.
    void twoJudgesShareOneDivisor()
    {
        QList<LibraryMovement> rows{movement(1, 200, 1, QStringLiteral("N")), movement(2, 40, 1, QStringLiteral("Y"))};
        Sheet s(sheetSetup(rows, 240, 2, {"C", "E"}));
        s.key({140, 20});
        s.sheet.displayFinalScore();
        QCOMPARE(s.sheet.resultLines().percentage, QStringLiteral("33.33%")); // one sheet of two judges
        s.dialogs.locations.enqueue(QStringLiteral("C"));
        s.sheet.post();
        s.sheet.clearJudgeScore();
        s.key({150, 20});
        s.sheet.displayFinalScore();
        s.dialogs.locations.enqueue(QStringLiteral("E"));
        s.sheet.post();
        QCOMPARE(s.windows.inserted.size(), 1);
        QCOMPARE(s.windows.inserted.first().percentage, 68.75);
    }

    // Posting E twice replaces E's sheet: one judge entered, total 70, nothing inserted.
    void keyingAJudgeAgainReplacesTheSheet()
    {
        QList<LibraryMovement> rows{movement(1, 100, 1, QStringLiteral("N"))};
        Sheet s(sheetSetup(rows, 100, 3, {"C", "E", "M"}));
        for (double mark : {60.0, 70.0}) {
            s.sheet.clearJudgeScore();
            s.key({mark});
            s.sheet.displayFinalScore();
            s.dialogs.locations.enqueue(QStringLiteral("E"));
            s.sheet.post();
        }
        QCOMPARE(s.sheet.judges().enteredCount(), 1);
        QCOMPARE(s.sheet.judges().slot(1).total, 70.0);
        QVERIFY(s.windows.inserted.isEmpty());
    }

    // With insertion refused, both judges stay stored; keying E again as 70 completes the class
    // once more and inserts 60 + 70 = 130.
    void aCombinedResultThatIsNotInsertedKeepsTheJudges()
    {
        QList<LibraryMovement> rows{movement(1, 100, 1, QStringLiteral("N"))};
        Sheet s(sheetSetup(rows, 100, 2, {"C", "E"}));
        s.windows.acceptInsert = false;
        for (const QString &at : {QStringLiteral("C"), QStringLiteral("E")}) {
            s.sheet.clearJudgeScore();
            s.key({60});
            s.sheet.displayFinalScore();
            s.dialogs.locations.enqueue(at);
            s.sheet.post();
        }
        // One insertion attempt so far, and it was refused.
        QCOMPARE(s.windows.inserted.size(), 1);
        s.windows.acceptInsert = true;
        s.sheet.clearJudgeScore();
        s.key({70});
        s.sheet.displayFinalScore();
        s.dialogs.locations.enqueue(QStringLiteral("E"));
        s.sheet.post();
        QCOMPARE(s.windows.inserted.size(), 2);
        QCOMPARE(s.windows.inserted.last().total, 130.0);
    }

    // A status posted while one of two judges is in goes out with both seats' letters and zero
    // totals, and empties the collection.
    void aStatusEmptiesTheJudges()
    {
        QList<LibraryMovement> rows{movement(1, 100, 1, QStringLiteral("N"))};
        Sheet s(sheetSetup(rows, 100, 2, {"C", "E"}));
        s.key({60});
        s.sheet.displayFinalScore();
        s.dialogs.locations.enqueue(QStringLiteral("C"));
        s.sheet.post();
        s.sheet.postStatus(ScoreSheet::Status::Eliminated);
        QCOMPARE(s.windows.inserted.size(), 1);
        const ScoreHandover &h = s.windows.inserted.first();
        QCOMPARE(h.judges[0].position, QStringLiteral("C"));
        QCOMPARE(h.judges[1].position, QStringLiteral("E"));
        QCOMPARE(h.judges[0].total, 0.0);
        QCOMPARE(s.sheet.judges().enteredCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestScoreSheet)
#include "test_scoresheet.moc"
