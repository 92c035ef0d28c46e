// The score sheet window keyed as a scorer keys it: marks down the grid
// with Enter, the penalty, a validation pass, display and post, all from
// the keyboard; and the re-entry and judge dialogs.

#include "classcolourui.h"
#include "judgenotificationdialog.h"
#include "keyboard.h"
#include "scoresheetwindow.h"
#include "scriptedprompts.h"
#include "sheetentrydialogs.h"
#include "sheetfakes.h"
#include "sheetgridmodel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

QList<LibraryMovement> threeRows()
{
    return {movement(1, 10, 1, QStringLiteral("N")), movement(2, 10, 2, QStringLiteral("N"), 1),
            movement(3, 10, 2, QStringLiteral("Y"))};
}

// The window takes references to the prompts, fake windows and dialogs, so those members are
// declared first and are built before it; the dialogs also take the prompts, which come before
// them.
struct Window {
    explicit Window(SheetSetup setup) : dialogs(prompts), window(std::move(setup), prompts, dialogs, windows)
    {
        // A fixed size gives each picture saved by savePicture the same dimensions from run to
        // run.
        window.resize(1040, 600);
    }
    ScriptedPrompts prompts;
    FakeScoringWindows windows;
    ScriptedSheetDialogs dialogs;
    ScoreSheetWindow window;
};

// One key at a time, as a scorer types: the first opens the cell's editor,
// which then has the focus for the rest.
void typeInCell(const QString &text, QWidget *w)
{
    for (const QChar c : text)
        type(QString(c), w);
}

// Each mark is typed into the current cell and committed with Return, which moves down one row
// (see the row check after the 9 is entered below); after the last row the focus goes on to
// whatever follows the grid.
void keyMarks(ScoreSheetWindow &w, const QStringList &marks)
{
    for (const QString &m : marks) {
        typeInCell(m, &w);
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
    }
}

// Pictures are written only when RINGWELL_SCREENSHOTS names a directory, as <dir>/<name>.png; with
// the variable unset or empty the call does nothing, and a failed save is ignored.
void savePicture(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("RINGWELL_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestScoreSheetWindow : public QObject {
    Q_OBJECT

private slots:
    // Walks one ride end to end: judge pass, penalty, validation pass, display, post and clear,
    // checking where the focus lands after each Return.
    void keysAWholeRideFromTheKeyboard()
    {
        Window s(sheetSetup(threeRows(), 50));
        QVERIFY(showActive(&s.window));
        ScoreSheetWindow &w = s.window;
        QCOMPARE(w.instructionLabel()->text(),
                 QStringLiteral("Enter movement marks in Judge Score Column use arrow down key for next line"));
        QVERIFY(!w.postButton()->isEnabled());
        QCOMPARE(w.percentageLabel()->text(), QStringLiteral("0%"));

        // The first pass keys the Judge Score column while the Validate Score column stays hidden.
        w.enterGrid();
        QCOMPARE(QApplication::focusWidget(), w.grid());
        QCOMPARE(w.grid()->currentIndex().column(), int(SheetGridModel::JudgeScoreColumn));
        QVERIFY(w.grid()->isColumnHidden(SheetGridModel::ValidateScoreColumn));
        keyMarks(w, {"7", "6.5", "8"});
        // Past the last movement: the penalty, and no new row.
        QCOMPARE(QApplication::focusWidget(), w.penaltyField());
        QCOMPARE(w.grid()->model()->rowCount(), 3);
        QCOMPARE(w.grid()->model()->index(1, SheetGridModel::JudgeScoreColumn).data().toString(),
                 QStringLiteral("6.5"));
        // The penalty field checks each keystroke, so the refused letter raises a prompt at once;
        // that prompt is the only one the whole ride expects.
        type(QStringLiteral("x"), &w); // refused
        QCOMPARE(s.prompts.lastText(), QStringLiteral("Invalid input x"));
        press(Qt::Key_Backspace, Qt::NoModifier, true, &w);
        type(QStringLiteral("2"), &w);
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(QApplication::focusWidget(), w.validateButton());

        // The validation pass: the same marks again, the penalty again.
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(w.instructionLabel()->text(),
                 QStringLiteral("Enter movement marks in Validate Score Column use arrow down key for next line"));
        QVERIFY(w.grid()->isColumnHidden(SheetGridModel::JudgeScoreColumn));
        QCOMPARE(w.grid()->currentIndex().column(), int(SheetGridModel::ValidateScoreColumn));
        QCOMPARE(w.penaltyField()->text(), QStringLiteral("0"));
        keyMarks(w, {"7", "6.5", "8"});
        QCOMPARE(QApplication::focusWidget(), w.penaltyField());
        press(Qt::Key_Backspace, Qt::NoModifier, true, &w);
        type(QStringLiteral("2"), &w);
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(QApplication::focusWidget(), w.displayButton());

        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        // The second pass agreed with the first, so no mismatch prompt was added to the list.
        QVERIFY(s.prompts.texts().size() == 1); // only the refused key
        // With the second argument of movement as the weight: 7×1 + 6.5×2 + 8×2 = 36, less the 2
        // penalty gives 34, and 34 of the 50 passed to sheetSetup is 68%; the Y row alone gives
        // the 16 collective marks.
        QCOMPARE(w.percentageLabel()->text(), QStringLiteral("68.00%"));
        QCOMPARE(w.totalLabel()->text(), QStringLiteral("34.00"));
        QVERIFY(w.resultTexts().contains(QStringLiteral("Collective Marks: 16.00")));
        QVERIFY(w.resultTexts().contains(QStringLiteral("Deduct 2.00 penalty points to give a final score of:")));
        // Once displayed, the grid, penalty and Display button are locked so the shown result
        // can't drift from what is posted.
        QVERIFY(!w.grid()->isEnabled());
        QVERIFY(!w.penaltyField()->isEnabled());
        QVERIFY(!w.displayButton()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.postButton());
        savePicture(&w, QStringLiteral("scoresheet-displayed"));

        // The scripted competitor dialog answers the post with this bridle number, which the
        // inserted record then carries.
        s.dialogs.competitor.bridleNumber = 12;
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(s.windows.inserted.size(), 1);
        // The expected value equals 68 × 1,000,000 + 16, the percentage followed by the collective
        // marks.
        QCOMPARE(s.windows.inserted.first().sortPoints, 68000016.0);
        QCOMPARE(s.windows.inserted.first().competitor->bridleNumber, 12);
        QVERIFY(!w.postButton()->isEnabled());
        QVERIFY(w.rankButton()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.clearButton());

        // The next ride.
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(QApplication::focusWidget(), w.grid());
        QCOMPARE(w.grid()->currentIndex().row(), 0);
        QCOMPARE(w.grid()->model()->index(0, SheetGridModel::JudgeScoreColumn).data().toString(),
                 QStringLiteral("0"));
        QCOMPARE(w.percentageLabel()->text(), QStringLiteral("0%"));
    }

    // A mark above the movement's maximum is checked on Return, not per key: the prompt names the
    // range and the cursor stays on the same row.
    void aMarkOutsideItsRangeStaysInItsCell()
    {
        Window s(sheetSetup(threeRows(), 50));
        QVERIFY(showActive(&s.window));
        ScoreSheetWindow &w = s.window;
        w.enterGrid();
        typeInCell(QStringLiteral("11"), &w);
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(s.prompts.lastText(), QStringLiteral("Invalid input 11. Valid values are 0 thru 10"));
        QCOMPARE(w.grid()->currentIndex().row(), 0);
        type(QStringLiteral("9"), &w); // the refused text was selected: typing replaces it
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(w.grid()->currentIndex().row(), 1);
        // Only the accepted 9 reaches the sheet's first row; the refused 11 leaves no trace there.
        QCOMPARE(w.sheet().rows().at(0).judgeScore, 9.0);
    }

    // With the BHDTA standard the penalty field is disabled from the start, so Return after the
    // last mark skips it and lands on Validate.
    void thePresidentsPenaltyLeavesThePenaltyFieldOut()
    {
        SheetSetup setup = sheetSetup(threeRows(), 50);
        setup.test.standard = QStringLiteral("BHDTA");
        Window s(setup);
        QVERIFY(showActive(&s.window));
        ScoreSheetWindow &w = s.window;
        QVERIFY(!w.penaltyField()->isEnabled());
        w.enterGrid();
        keyMarks(w, {"7", "6.5", "8"});
        QCOMPARE(QApplication::focusWidget(), w.validateButton());
    }

    // Two judges at C and E; the per-judge grid stays hidden until a score has been posted for one
    // of them.
    void severalJudgesShowTheirGrid()
    {
        QList<LibraryMovement> rows{movement(1, 100, 1, QStringLiteral("N"))};
        Window s(sheetSetup(rows, 100, 2, {"C", "E"}));
        QVERIFY(showActive(&s.window));
        ScoreSheetWindow &w = s.window;
        QVERIFY(!w.judgeGrid()->isVisible());
        w.enterGrid();
        keyMarks(w, {"60"});
        press(Qt::Key_Return, Qt::NoModifier, true, &w); // the penalty: to Validate
        // Focus is moved to Display by hand, skipping the validation pass, since this test only
        // needs a displayed score to post.
        w.displayButton()->setFocus();
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        // Posting with several judges asks for the judge's location; the scripted dialog answers
        // with E from this queue.
        s.dialogs.locations.enqueue(QStringLiteral("E"));
        press(Qt::Key_Return, Qt::NoModifier, true, &w);
        QCOMPARE(s.prompts.lastText(), QStringLiteral("Score is not saved until all Judges have been entered"));
        QVERIFY(w.judgeGrid()->isVisible());
        QAbstractItemModel *judges = w.judgeGrid()->model();
        // Three rows: C, E and a last row; with only E scored, both E's row and the last row show
        // 60.00 under Final Total.
        QCOMPARE(judges->rowCount(), 3);
        QCOMPARE(judges->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Final Total"));
        QCOMPARE(judges->index(1, 0).data().toString(), QStringLiteral("E"));
        QCOMPARE(judges->index(1, 2).data().toString(), QStringLiteral("60.00"));
        QCOMPARE(judges->index(2, 2).data().toString(), QStringLiteral("60.00"));
        // Ranking stays off while some judges have no score yet.
        QVERIFY(!w.rankButton()->isEnabled());
        savePicture(&w, QStringLiteral("scoresheet-judges"));
    }

    // With 0 as the fifth argument of movement, a decimal point is refused as it is typed, while
    // the 0 to 10 range is checked only on Return.
    void markEntryDialog()
    {
        ScriptedPrompts prompts;
        MarkEntryDialog dialog(movement(4, 10, 1, QStringLiteral("N"), 0), prompts);
        QVERIFY(showActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Validation Error Input"));
        QCOMPARE(QApplication::focusWidget(), dialog.field());
        type(QStringLiteral("7."), &dialog);
        QCOMPARE(prompts.lastText(), QStringLiteral("Invalid input - no decimal point allowed for this movement"));
        QCOMPARE(dialog.field()->text(), QStringLiteral("7"));
        type(QStringLiteral("1"), &dialog);
        press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
        QCOMPARE(prompts.lastText(), QStringLiteral("Invalid input 71. Valid values are 0 thru 10"));
        QVERIFY(dialog.isVisible());
        // Escape does not dismiss the dialog; only a valid mark closes it.
        press(Qt::Key_Escape, Qt::NoModifier, true, &dialog);
        QVERIFY(dialog.isVisible());
        dialog.field()->clear();
        type(QStringLiteral("8"), &dialog);
        press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.value(), 8.0);
        savePicture(&dialog, QStringLiteral("markentry"));
    }

    // The penalty dialog lets a lone point through as a keystroke but refuses it on Return as not
    // a number, keeping the dialog open.
    void penaltyEntryDialog()
    {
        ScriptedPrompts prompts;
        PenaltyEntryDialog dialog(prompts);
        QVERIFY(showActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Penalty Error Input"));
        type(QStringLiteral("."), &dialog);
        press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Validation failed for Penalty Points\r\nPenalty Points is not a valid number"));
        QVERIFY(dialog.isVisible());
        type(QStringLiteral("4"), &dialog);
        press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.value(), 4.0);
    }

    // With no class on the sheet, the panel has no background until a status button makes the fake
    // windows choose a class; its colour name then sets the panel's background.
    void aSheetOnATestTakesItsClassColourOnceChosen()
    {
        SheetSetup setup = sheetSetup(threeRows(), 50);
        setup.sheetClass.reset();
        setup.caption = QStringLiteral("Test - Novice N30 Release Year 2024");
        Window s(setup);
        ChosenClass chosen;
        chosen.date = QDate(2025, 6, 15);
        chosen.dateText = QStringLiteral("15/06/25");
        chosen.identifier = QStringLiteral("12");
        chosen.classFcc = 77;
        chosen.colour = QStringLiteral("clYellow");
        s.windows.classToChoose = chosen;
        QVERIFY(showActive(&s.window));
        // The panel's background fill is still off before any class is chosen.
        QVERIFY(!s.window.classPanel()->autoFillBackground());
        s.window.statusButton(ScoreSheet::Status::Eliminated)->click();
        QCOMPARE(s.windows.chosenFor.size(), 1);
        QVERIFY(s.window.classPanel()->autoFillBackground());
        QCOMPARE(s.window.classPanel()->palette().color(QPalette::Window),
                 classcolourui::background(QStringLiteral("clYellow")));
        // The panel's second line edit shows the chosen class's identifier.
        QCOMPARE(s.window.classPanel()->findChildren<QLineEdit *>().at(1)->text(), QStringLiteral("12"));
    }

    // Only two seats are filled, so two buttons; a seat with no location and a blank name is
    // labelled by its position, Judge Two.
    void judgeNotificationDialog()
    {
        ScriptedPrompts prompts;
        JudgeCollection judges;
        std::array<JudgeSeat, 5> seats;
        seats[0] = {QStringLiteral("C"), QStringLiteral("Ann Able")};
        seats[1] = {QString(), QStringLiteral(" ")};
        judges.setClass(2, seats);
        JudgeNotificationDialog dialog(judges, prompts);
        QVERIFY(showActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Multiple Judges Notification"));
        QCOMPARE(dialog.judgeButtons().size(), 2);
        QCOMPARE(dialog.judgeButtons().at(0)->text(), QStringLiteral("Ann Able located at marker: C"));
        QCOMPARE(dialog.judgeButtons().at(1)->text(), QStringLiteral("Judge Two"));
        savePicture(&dialog, QStringLiteral("judgenotification"));
        press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
        // Return with an empty location field is refused with a prompt and the dialog stays open.
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("A location must be specified")));
        QVERIFY(dialog.isVisible());
        // A digit is refused as it is typed, while a letter is taken and upper-cased.
        type(QStringLiteral("3"), &dialog);
        QCOMPARE(prompts.lastText(), QStringLiteral("Invalid input 3"));
        type(QStringLiteral("h"), &dialog);
        QCOMPARE(dialog.locationField()->text(), QStringLiteral("H"));
        press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
        QVERIFY(!dialog.isVisible());
        // The chosen judge is index 1, the seat that had no location, and the typed H is stored as
        // that slot's position.
        QCOMPARE(dialog.judge(), std::optional<int>(1));
        QCOMPARE(judges.slot(1).position, QStringLiteral("H"));
    }
};

// The test class is declared in this .cpp, so its moc output is included here for Q_OBJECT;
// QTEST_MAIN builds the application and runs each private slot in turn.
QTEST_MAIN(TestScoreSheetWindow)
#include "test_scoresheetwindow.moc"
