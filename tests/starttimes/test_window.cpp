// The start-times window as a user meets it: opened on a show with entries,
// a tea break inserted, a ride moved, the horse check run; the grid shows
// the times the rules worked out.

#include "../shell/modalhelper.h"
#include "keyboard.h"
#include "minutesdialog.h"
#include "startfixture.h"
#include "starttimeswindow.h"
#include "textgridmodel.h"
#include "windowfit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

using namespace rw;
using namespace rw::test::starttimes;
using rw::test::TestDataFolder;

// Qt Test runs each private slot as one test; minutesBoxTakesDigitsOnly_data supplies the rows
// that minutesBoxTakesDigitsOnly runs once each.
class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void breakMoveAndHorseCheck();
    void entryClassesPanelFollowsTheCursor();
    void gridFontSteps();
    void minutesBoxTakesDigitsOnly_data();
    void minutesBoxTakesDigitsOnly();
    void keyboardOnly();
    void legendsRunTheirCommands();
};

namespace {

// Collects a column's display text from top to bottom, one entry per model row, so a whole column
// can be compared with a single QCOMPARE.
QStringList column(QTableView *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, col).data().toString();
    return out;
}

// A button's access key: the button is released, and its command run, a
// moment after the key.
void command(Qt::Key key)
{
    // The key goes to whatever widget test::keyboardTarget picks, the same place a real Alt press
    // would land.
    test::press(key, Qt::AltModifier);
    QTest::qWait(150);
}

} // namespace

void TestWindow::breakMoveAndHorseCheck()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    // The fourth argument shows up in column 5 of the grid; ride 4 is given horse 1, so it shares
    // a horse with ride 1.
    for (int i = 1; i <= 4; ++i)
        addRide(store, show, a, i, {{"HorseIndex", i == 4 ? 1 : i}});
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    StartTimesWindow window(store, show);
    window.show();
    QVERIFY(window.windowTitle().startsWith("Start Time Manipulation for the show on 06/06/26"));
    // Four rides 7 minutes apart from 09:00: 09:00, 09:07, 09:14, 09:21.
    QCOMPARE(column(window.grid(), 3), (QStringList{"09:00", "09:07", "09:14", "09:21"}));

    // A tea break of 20 minutes after the first ride ("" refused first).
    window.grid()->setCurrentIndex(window.grid()->model()->index(0, 3));
    // The handler must be armed before insertTeaBreak, which blocks inside the modal dialog until
    // the handler answers it.
    test::whenModal<MinutesDialog>([](MinutesDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QString("Break Length"));
        QCOMPARE(dialog->box()->text(), QString("15"));
        // Backspace clears the selected proposed value, so Return is pressed on an empty box.
        QTest::keyClick(dialog->box(), Qt::Key_Backspace);
        QTest::keyClick(dialog->box(), Qt::Key_Return); // refused, the dialog stays
        QVERIFY(dialog->isVisible());
        QTest::keyClicks(dialog->box(), "20");
        QTest::keyClick(dialog->box(), Qt::Key_Return);
    });
    window.insertTeaBreak();
    QVERIFY(folder.prompts.texts().contains("This field must be numeric"));
    // The break row goes in after the current row 0, so the grid now has five rows.
    QCOMPARE(column(window.grid(), 9), (QStringList{"Unknown", "Tea", "Unknown", "Unknown", "Unknown"}));
    // The break takes the 09:07 slot and lasts 20 minutes, so ride 2 moves to 09:07 + 20 = 09:27
    // and the rest keep the 7-minute step: 09:34, 09:41.
    QCOMPARE(column(window.grid(), 3), (QStringList{"09:00", "09:07", "09:27", "09:34", "09:41"}));

    // The last ride moved before the second.
    window.grid()->setCurrentIndex(window.grid()->model()->index(4, 3));
    window.markMove();
    window.grid()->setCurrentIndex(window.grid()->model()->index(2, 3));
    window.pasteBefore();
    // Ride 4 now sits in row 2, ahead of rides 2 and 3.
    QCOMPARE(column(window.grid(), 5).mid(2), (QStringList{"4", "2", "3"}));
    // The times belong to the slots, so moving a ride leaves the column unchanged; ride 4 now
    // starts at 09:27, 27 minutes after ride 1 at 09:00.
    QCOMPARE(column(window.grid(), 3), (QStringList{"09:00", "09:07", "09:27", "09:34", "09:41"}));

    // Rides 1 and 4 share a horse, 27 minutes apart.
    window.checkHorses();
    QVERIFY(window.conflictPanel()->isVisible());
    // Exactly one pair of rides is marked, the two that share horse 1.
    QCOMPARE(column(window.conflictGrid(), 13).count("Conflict"), 1);
    // fitProblems must report nothing for the window with the conflict panel open.
    QCOMPARE(test::fitProblems(&window), QStringList{});
    // A screenshot is saved only when RINGWELL_SCREENSHOTS names a folder.
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        window.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + "/starttimes.png");
    window.closeConflicts();
    QVERIFY(!window.conflictPanel()->isVisible());
    window.accept();
}

void TestWindow::entryClassesPanelFollowsTheCursor()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A", {{"Code", "PR1"}});
    // Class B has its own start time, so its first ride starts at 11:00 rather than following
    // class A.
    const qint64 b = addClass(store, show, "B", {{"StartTime", "11:00:00"}, {"Code", "N12"}});
    for (int i = 1; i <= 3; ++i)
        addRide(store, show, a, i, {{"HorseIndex", i}, {"RiderIndex", i}});
    addRide(store, show, b, 2, {{"HorseIndex", 2}, {"RiderIndex", 2}});
    addRide(store, show, b, 3, {{"HorseIndex", 3}, {"RiderIndex", 3}});
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    StartTimesWindow window(store, show);
    window.show();

    // Bridle number 2 rides in both classes; the panel lists both.
    window.grid()->setCurrentIndex(window.grid()->model()->index(1, 3));
    window.toggleEntryClasses();
    // Lets the panel be laid out before its visibility and the window's fit are checked.
    QTest::qWait(20); // laid out
    QVERIFY(window.classesPanel()->isVisible());
    QCOMPARE(window.classesHeading(), QString("Classes for Bridle Number: 2"));
    QCOMPARE(column(window.classesGrid(), 0), (QStringList{"A", "B"}));
    // 09:07 is the second slot of class A; 11:00 is the first slot of class B.
    QCOMPARE(column(window.classesGrid(), 2), (QStringList{"09:07", "11:00"}));
    QCOMPARE(column(window.classesGrid(), 6), (QStringList{"PR1", "N12"}));
    QCOMPARE(test::fitProblems(&window), QStringList{});
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        window.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + "/starttimes-classes.png");

    // It follows the cursor: bridle number 1 rides in class A only.
    window.grid()->setCurrentIndex(window.grid()->model()->index(0, 3));
    QCOMPARE(window.classesHeading(), QString("Classes for Bridle Number: 1"));
    QCOMPARE(column(window.classesGrid(), 0), (QStringList{"A"}));

    // A double click on a class puts the running order on that class entry.
    window.grid()->setCurrentIndex(window.grid()->model()->index(2, 3));
    // With bridle number 3 current, the classes grid lists A then B, so row 1 is its entry in B.
    const QModelIndex inB = window.classesGrid()->model()->index(1, 0);
    window.classesGrid()->setCurrentIndex(inB);
    // Emits the signal directly instead of sending mouse events.
    emit window.classesGrid()->doubleClicked(inB);
    QCOMPARE(window.currentFcc(), fccOf(store, b, 3));
    QCOMPARE(window.classesHeading(), QString("Classes for Bridle Number: 3"));

    // The second toggle hides it; while the conflict panel shows it stays shut.
    window.toggleEntryClasses();
    QVERIFY(!window.classesPanel()->isVisible());
    window.checkHorses(); // rides of horse 2 and of horse 3 are far apart: no panel
    // Every entry of the show now has horse 1, so the next horse check finds conflicts.
    sql::exec(store.db(), "UPDATE ShowClassEntries SET HorseIndex = 1 WHERE Show = ?", {show});
    window.checkHorses();
    QVERIFY(window.conflictPanel()->isVisible());
    // The toggle does nothing while the conflict panel is open.
    window.toggleEntryClasses();
    QVERIFY(!window.classesPanel()->isVisible());
    window.closeConflicts();
    window.toggleEntryClasses();
    QVERIFY(window.classesPanel()->isVisible());
    window.accept();
}

void TestWindow::gridFontSteps()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    addRide(store, show, a, 1);
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    StartTimesWindow window(store, show);
    window.show();

    // Ctrl+0 resets the grid font to 8 points.
    QTest::keyClick(window.grid(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.gridFontPoints(), 8);
    // Ctrl+Plus on the main grid and Ctrl+= on the conflict grid each add 2 points: 8 to 10 to 12.
    QTest::keyClick(window.grid(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(window.conflictGrid(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(window.gridFontPoints(), 12);
    QCOMPARE(window.conflictGrid()->font().pointSize(), 12);
    // All three grids share one font size, whichever grid took the key.
    QCOMPARE(window.classesGrid()->font().pointSize(), 12);
    QTest::keyClick(window.grid(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window.gridFontPoints(), 10);
    QTest::keyClick(window.grid(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window.gridFontPoints(), 8);
    // Stepping down to 8 points raises no message.
    QVERIFY(folder.prompts.texts().isEmpty());
    // At 8 points a further step is refused with a message and the size stays, so 8 is the floor.
    QTest::keyClick(window.grid(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window.gridFontPoints(), 8);
    QCOMPARE(folder.prompts.lastText(), QString("Cannot make the font size any smaller"));
    window.accept();
}

void TestWindow::minutesBoxTakesDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("accepted");
    // Each row gives the keys typed, the clipboard text pasted, the box text expected, the exact
    // messages shown and whether Return closes the dialog.
    QTest::newRow("digits") << "25" << "" << "25" << QStringList{} << true;
    QTest::newRow("a letter refused") << "2x5" << "" << "25" << QStringList{"Invalid input x"} << true;
    QTest::newRow("pasted digits") << "" << "130" << "130" << QStringList{} << true;
    // Pasting "2 a-5" after "1" keeps only the digits, 125; of all the refused characters only the
    // first, the space, is reported.
    QTest::newRow("pasted text: the first refusal shown, the digits kept")
        << "1" << "2 a-5" << "125" << QStringList{"Invalid input  "} << true;
    QTest::newRow("empty") << "" << "" << "" << QStringList{"This field must be numeric"} << false;
    // 501 is refused, while the last row accepts 500, so 500 is the largest length taken.
    QTest::newRow("over 500") << "501" << "" << "501" << QStringList{"Break must be less than 500 minutes!"} << false;
    QTest::newRow("zero") << "0" << "" << "0" << QStringList{"Break must be greater than 0 minutes!"} << false;
    QTest::newRow("500 is the longest") << "500" << "" << "500" << QStringList{} << true;
}

void TestWindow::minutesBoxTakesDigitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, boxText);
    QFETCH(QStringList, messages);
    QFETCH(bool, accepted);
    test::ScriptedPrompts prompts;
    // Built directly with scripted prompts, a proposed length of 15, and runningorder's key filter
    // and length check.
    MinutesDialog dialog(prompts, "Break Length", "Insert the length of the Break in whole minutes", 15,
                         runningorder::minutesKey, runningorder::breakLengthProblem);
    QVERIFY(test::showActive(&dialog));
    QCOMPARE(dialog.focusWidget(), dialog.box());
    QTest::keyClick(dialog.box(), Qt::Key_Backspace); // the proposed value is selected
    QTest::keyClick(dialog.box(), Qt::Key_Backspace);
    QTest::keyClicks(dialog.box(), typed);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        // Ctrl+V pastes from the clipboard through the box's key filter.
        QTest::keyClick(dialog.box(), Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(dialog.box()->text(), boxText);
    QTest::keyClick(dialog.box(), Qt::Key_Return);
    // The messages are compared in full and in order, so extra or repeated prompts fail the row.
    QCOMPARE(prompts.texts(), messages);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // An accepted dialog closes; a refused one stays open.
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted)
        QCOMPARE(dialog.minutes(), std::optional<int>(boxText.toInt()));
}

// Everything from the keyboard: the window opened by its command, a ride
// moved, a break added, a ride withdrawn, and rows another desk changed
// read again with Refresh.
// The colour legend above the grid doubles as three commands.
void TestWindow::legendsRunTheirCommands()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    for (int i = 1; i <= 2; ++i)
        addRide(store, show, a, i);
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    StartTimesWindow window(store, show);
    window.show();
    // Returns the first push button whose text matches exactly, or null when there is none.
    auto legend = [&](const QString &text) {
        for (QPushButton *b : window.findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    QPushButton *lunch = legend("Lunch Break");
    QVERIFY(lunch && legend("Tea Break") && legend("Withdrawn Enrty"));
    window.grid()->setCurrentIndex(window.grid()->model()->index(0, 3));
    // Return takes the proposed length unchanged.
    test::whenModal<MinutesDialog>([](MinutesDialog *dialog) { QTest::keyClick(dialog->box(), Qt::Key_Return); });
    lunch->click();
    QCOMPARE(column(window.grid(), 9).count("Lunch"), 1);
    window.markMove();
    // While a move is marked the legend buttons are disabled; cancelling the move enables them
    // again.
    QVERIFY(!lunch->isEnabled());
    window.cancelMove();
    QVERIFY(lunch->isEnabled());
}

void TestWindow::keyboardOnly()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    for (int i = 1; i <= 5; ++i)
        addRide(store, show, a, i, {{"HorseIndex", i}, {"RiderIndex", i}});

    QStringList statuses;
    bool checked = false;
    // The handler runs when openFor at the bottom shows the window modally; checked proves that it
    // ran.
    test::whenModal<StartTimesWindow>([&](StartTimesWindow *window) {
        checked = true;
        // If a check fails and returns early, the guard rejects the window so openFor returns and
        // the test cannot hang.
        auto finish = qScopeGuard([window] { window->reject(); });
        QTableView *grid = window->grid();
        // The grid takes the keyboard as soon as the window opens.
        QCOMPARE(test::keyboardTarget(window), grid);
        QCOMPARE(column(grid, 5), (QStringList{"1", "2", "3", "4", "5"}));

        // Ride 2 moved after ride 4: Down, Alt+M, Down Down, Alt+A.
        test::press(Qt::Key_Down);
        command(Qt::Key_M);
        test::press(Qt::Key_Down);
        test::press(Qt::Key_Down);
        command(Qt::Key_A);
        // From row 0, Down reaches ride 2 in row 1, which is marked; two more Downs reach ride 4
        // in row 3, and pasting after it gives 1, 3, 4, 2, 5.
        QCOMPARE(column(grid, 5), (QStringList{"1", "3", "4", "2", "5"}));
        QCOMPARE(column(grid, 3), (QStringList{"09:00", "09:07", "09:14", "09:21", "09:28"}));
        // The cursor stays on the ride that was moved.
        QCOMPARE(window->currentFcc(), fccOf(store, a, 2));

        // A lunch break of 30 minutes after it: Alt+L, the length typed, Enter.
        test::whenModal<MinutesDialog>([](MinutesDialog *dialog) {
            QCOMPARE(test::keyboardTarget(dialog), dialog->box());
            // The x is refused, so the box holds 30.
            test::type("3x0");
            test::press(Qt::Key_Return);
        });
        command(Qt::Key_L);
        QVERIFY(folder.prompts.texts().contains("Invalid input x"));
        // The lunch row goes in at row 4, right after ride 2 in row 3.
        QCOMPARE(column(grid, 9).value(4), QString("Lunch"));
        // Lunch takes the 09:28 slot for 30 minutes, so ride 5 moves to 09:28 + 30 = 09:58.
        QCOMPARE(column(grid, 3), (QStringList{"09:00", "09:07", "09:14", "09:21", "09:28", "09:58"}));
        // The window manager hands the keyboard back when the dialog closes.
        QApplication::setActiveWindow(window);
        QCOMPARE(QApplication::focusWidget(), grid);

        // The last ride withdrawn: Ctrl+End, Alt+W, OK.
        test::press(Qt::Key_End, Qt::ControlModifier);
        // Queues an Ok answer for the confirmation prompt with this text.
        folder.prompts.reply(Button::Ok, "Do you really want to withdraw: ");
        command(Qt::Key_W);
        QCOMPARE(column(grid, 9).value(5), QString("Withdrawn"));
        // The withdrawn ride keeps its 09:58 slot.
        QCOMPARE(column(grid, 3).value(5), QString("09:58"));

        // Another desk renames a horse; Alt+R reads the rows again and the
        // cursor stays on the withdrawn slot.
        sql::exec(store.db(), "UPDATE ShowClassEntries SET HorseName = 'Renamed' WHERE FCC = ?", {fccOf(store, a, 1)});
        command(Qt::Key_R);
        QCOMPARE(column(grid, 9).value(0), QString("Renamed"));
        // Row 5 is the withdrawn slot the cursor was on before Refresh.
        QCOMPARE(grid->currentIndex().row(), 5);

        // Escape closes the window.
        finish.dismiss();
        test::press(Qt::Key_Escape);
    });
    // openFor reports its progress through the callback, first the preparing text and then an
    // empty text that clears it.
    QVERIFY(StartTimesWindow::openFor(store, show, nullptr, [&statuses](const QString &text) { statuses << text; }));
    QVERIFY(checked);
    QCOMPARE(statuses, (QStringList{"Preparing Start Time Table", ""}));
    // Every scripted prompt reply was used.
    QVERIFY(folder.prompts.scriptUsedUp());
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
