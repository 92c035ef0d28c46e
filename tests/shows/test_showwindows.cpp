/*
 * Exercises the show windows and dialogs as real widgets. QTest keystrokes and clicks drive them,
 * f.prompts records messages and answers questions from queued replies, and a ScriptedTestChooser
 * hands out queued test picks while recording the captions and lengths it was asked with. Each
 * test then reads back widget state and database rows through sql::scalar, sql::exec and
 * test::countRows. Tests that type keys first show the window and wait for it to become active,
 * because focus and key delivery depend on an active window. Data-driven tests pair a _data
 * function with a test that fetches its columns.
 */
#include "classdetailsdialog.h"
#include "classlistmodel.h"
#include "columncombobox.h"
#include "datebox.h"
#include "newclasswindow.h"
#include "newshowwindow.h"
#include "registerrules.h"
#include "sectionchoice.h"
#include "sectiondialog.h"
#include "showdeletionwindow.h"
#include "showeditwindow.h"
#include "showfixture.h"
#include "testallocation.h"
#include "testdatafolder.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTableView>
#include <QTest>

using namespace rw;
using rw::test::ScriptedTestChooser;
using rw::test::TestDataFolder;

class TestShowWindows : public QObject {
    Q_OBJECT
private slots:
    void newShowWindowCreatesTheShow();
    void newShowWindowKeysAndClosing();
    void newShowFormatBoxShowsTheQuillbrookeNumbers();
    void classEditorJudgeRowsAndPicking();
    void classEditorSelectsATest();
    void showEditWindowAsksBeforeClosing();
    void showDeletionWindowDeletesTheSelection();
    void newClassWindowAddsClasses();
    void sectionDialog();
    void pyoButtonLiveOnlyWithItsWindow_data();
    void pyoButtonLiveOnlyWithItsWindow();
    void selectATestStartsFromThePreferredLength();
    void judgePickListsOpenFromTheirButtons();
    void newShowGridAfterAllocation();
    void typedStartDateLandsAsTyped_data();
    void typedStartDateLandsAsTyped();
    void typedClassDateLandsAsTyped_data();
    void typedClassDateLandsAsTyped();
};

void TestShowWindows::newShowWindowCreatesTheShow()
{
    TestDataFolder f;
    DataStore &store = f.open();
    ScriptedTestChooser chooser;
    // Only one pick is queued for a three-class show. The chooser is still asked three times, but
    // the empty queue leaves classes two and three without a test.
    chooser.picks.enqueue(ScriptedTestChooser::test("Novice", "24", 30, 6, "N24"));
    NewShowWindow w(store, chooser);
    w.show();
    w.startDateEdit()->setDate(QDate(2025, 6, 1));
    w.edit(NewShowField::Days)->setText("3");
    w.edit(NewShowField::Classes)->setText("3");
    w.edit(NewShowField::Name)->setText("Summer Show");

    // The Shows edit state is "Insert" while the window is entering and "Browse" once the show is
    // accepted.
    QCOMPARE(store.editState("Shows"), QStringLiteral("Insert"));
    // Accepting asks whether to allocate tests, so the Yes reply must be queued first.
    f.prompts.reply(Button::Yes, testallocation::kAllocateQuestion);
    w.acceptNewShow();
    QCOMPARE(w.state(), NewShowWindow::State::Accepted);
    QCOMPARE(store.editState("Shows"), QStringLiteral("Browse"));
    QVERIFY(w.createdShow() > 0);
    QVERIFY(w.edit(NewShowField::Name)->isReadOnly());
    QVERIFY(!w.acceptButton()->isEnabled());
    QVERIFY(!w.rejectButton()->isEnabled());
    QVERIFY(w.classGrid()->isVisible());
    QCOMPARE(w.classModel()->rowCount(), 3);
    QCOMPARE(w.classModel()->identifier(0), QStringLiteral("01"));
    // The first class got the test; the others were cancelled.
    QCOMPARE(w.classModel()->index(0, 2).data().toString(), QStringLiteral("Novice 24"));
    QCOMPARE(chooser.captions.size(), 3);
    // countRows returns the query's first value, so with SELECT Days it reads the stored day count
    // of 3 rather than counting rows.
    QCOMPARE(test::countRows(store.db(), "SELECT Days FROM Shows WHERE ShowIndex = ?", {w.createdShow()}), 3);

    // Once the show is accepted, reject closes the window with an Accepted result.
    w.reject();
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestShowWindows::newShowWindowKeysAndClosing()
{
    TestDataFolder f;
    DataStore &store = f.open();
    ScriptedTestChooser chooser;
    NewShowWindow w(store, chooser);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *days = w.edit(NewShowField::Days);
    days->setFocus();
    days->selectAll();
    // With "1" selected, x is refused with a prompt and the box keeps "1". The typed 2 then
    // replaces the selection.
    QTest::keyClick(days, Qt::Key_X);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input x Must be numeric"));
    QCOMPARE(days->text(), QStringLiteral("1"));
    QTest::keyClick(days, Qt::Key_2);
    QCOMPARE(days->text(), QStringLiteral("2"));

    // Enter moves on to the next box.
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(NewShowField::Venue)));

    f.prompts.clear();
    // While entering, reject only prompts and the window stays visible.
    w.reject();
    QCOMPARE(f.prompts.texts(), QStringList{"New Show must be Accepted or Rejected before closing"});
    QVERIFY(w.isVisible());

    // A refused acceptance puts the cursor in the box at fault.
    w.edit(NewShowField::TeaBreak)->setText("501");
    f.prompts.clear();
    w.acceptNewShow();
    QCOMPARE(f.prompts.texts(), QStringList{"Tea Break must be 500 or less"});
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(NewShowField::TeaBreak)));
    QCOMPARE(w.state(), NewShowWindow::State::Entering);

    // rejectNewShow hides the window and leaves no Shows row.
    w.rejectNewShow();
    QVERIFY(!w.isVisible());
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 0);
}

void TestShowWindows::newShowFormatBoxShowsTheQuillbrookeNumbers()
{
    TestDataFolder f;
    DataStore &store = f.open();
    store.state().preferences.quillbrookeFormat = QStringLiteral("Y");
    store.state().preferences.quillbrookeEntries = 3;
    ScriptedTestChooser chooser;
    NewShowWindow w(store, chooser);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *format = w.edit(NewShowField::QuillbrookeFormat);
    QLineEdit *groups = w.edit(NewShowField::QuillbrookeGroups);
    QLineEdit *entries = w.edit(NewShowField::QuillbrookeEntries);
    QVERIFY(groups->isVisible());

    // A typed n replaces the Y, and the two numbers go to 0 out of sight.
    format->setFocus();
    // The typed n lands as a capital N. Both number boxes are hidden and set to 0.
    QTest::keyClick(format, Qt::Key_N);
    QCOMPARE(format->text(), QStringLiteral("N"));
    QVERIFY(!groups->isVisible());
    QCOMPARE(groups->text(), QStringLiteral("0"));
    QCOMPARE(entries->text(), QStringLiteral("0"));

    // Typing Y brings both boxes back, with groups at 1 and entries at the preferences' 3. The
    // form behind the window holds the same 3.
    QTest::keyClick(format, Qt::Key_Y);
    QVERIFY(groups->isVisible() && entries->isVisible());
    QCOMPARE(groups->text(), QStringLiteral("1"));
    QCOMPARE(entries->text(), QStringLiteral("3"));
    QCOMPARE(w.form().text(NewShowField::QuillbrookeEntries), QStringLiteral("3"));
    w.rejectNewShow();
}

void TestShowWindows::classEditorJudgeRowsAndPicking()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The show has two days and two classes, and one judge is added to the register so the pick
    // lists have one entry.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 2, 2);
    const qint64 judge = *registerrules::insertJudge(store, {{"Surname", "Brown"}, {"Firstname", "Ann"}});
    const qint64 classFcc = test::classOf(store.db(), show, "01");
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, nullptr);
    d.show();
    // Accept starts disabled, and judge row index 1 is disabled at the start.
    QVERIFY(!d.acceptButton()->isEnabled());
    QVERIFY(!d.surnameEdit(1)->isEnabled());

    QLineEdit *count = d.edit(ClassField::NumberOfJudges);
    count->setFocus();
    count->selectAll();
    // Judge rows are indexed from 0, so a count of 3 enables rows 0 to 2 but not row 3. The change
    // also enables Accept.
    QTest::keyClicks(count, "3");
    QVERIFY(d.surnameEdit(2)->isEnabled());
    QVERIFY(!d.surnameEdit(3)->isEnabled());
    QVERIFY(d.acceptButton()->isEnabled());
    count->selectAll();
    // 9 is outside 1 to 5, so it is refused and the box goes back to "3".
    QTest::keyClicks(count, "9");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid number of judges 9 re-enter a number 1 to 5"));
    QCOMPARE(count->text(), QStringLiteral("3"));

    // Positions: capitals, markers only, never twice.
    d.positionEdit(0)->clear();
    // A position takes one capital marker. A marker already used in row 0 is refused and row 1 is
    // left empty, and an unknown letter is refused too. E and B are then accepted in rows 1 and 2.
    QTest::keyClick(d.positionEdit(0), Qt::Key_C);
    QCOMPARE(d.positionEdit(0)->text(), QStringLiteral("C"));
    QTest::keyClick(d.positionEdit(1), Qt::Key_C);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Duplicate Marker: C\r\nThis position has been allocated to another Judge"));
    QCOMPARE(d.positionEdit(1)->text(), QString());
    QTest::keyClick(d.positionEdit(1), Qt::Key_X);
    QVERIFY(f.prompts.lastText().startsWith("Invalid Marker X"));
    QTest::keyClick(d.positionEdit(1), Qt::Key_E);
    QTest::keyClick(d.positionEdit(2), Qt::Key_B);

    // A judge from the register fills the row and is marked used on accepting.
    QCOMPARE(d.judgeList(0)->count(), 1);
    // judgePicked(0, 0) copies the first register entry into row 0 and marks the judges as
    // changed.
    d.judgePicked(0, 0);
    QCOMPARE(d.surnameEdit(0)->text(), QStringLiteral("Brown"));
    QCOMPARE(d.firstNameEdit(0)->text(), QStringLiteral("Ann"));
    QVERIFY(d.judgesChanged());
    d.surnameEdit(1)->setText("Green");
    d.surnameEdit(2)->setText("Gray");

    // Fewer judges clear the rows below.
    count->selectAll();
    // Dropping the count from 3 to 2 empties row 2's surname and position.
    QTest::keyClicks(count, "2");
    QCOMPARE(d.surnameEdit(2)->text(), QString());
    QCOMPARE(d.positionEdit(2)->text(), QString());

    f.prompts.clear();
    // reject prompts kCloseRefused and leaves the dialog open.
    d.reject();
    QCOMPARE(f.prompts.texts(), QStringList{classdetails::kCloseRefused});
    QVERIFY(d.isVisible());

    d.edit(ClassField::Date)->setText("02/06/25");
    // Accept writes the class, closes the dialog and stores the typed date in ISO form. The same
    // ISO date goes into the picked judge's DateLastUsed.
    d.accept();
    QVERIFY(d.written());
    QVERIFY(!d.isVisible());
    // The first judge's columns have no suffix, and later judges are numbered from 1. So row 1's
    // position E lands in JudgePosition2, and the cleared row 2 leaves JudgeSurname3 empty.
    QSqlQuery q = sql::exec(store.db(),
                            "SELECT NumberofJudges, JudgeSurname, JudgeFCC, JudgePosition2, JudgeSurname3, Date "
                            "FROM Classes WHERE ClassFCC = ?",
                            {classFcc});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Brown"));
    QCOMPARE(q.value(2).toLongLong(), judge);
    QCOMPARE(q.value(3).toString(), QStringLiteral("E"));
    QCOMPARE(q.value(4).toString(), QString());
    QCOMPARE(q.value(5).toString(), QStringLiteral("2025-06-02"));
    QCOMPARE(sql::scalar(store.db(), "SELECT DateLastUsed FROM JudgesExtra WHERE JudgeIndex = ?", {judge}).toString(),
             QStringLiteral("2025-06-02"));
}

void TestShowWindows::classEditorSelectsATest()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    const qint64 classFcc = test::classOf(store.db(), show, "01");
    ScriptedTestChooser chooser;
    // The pick's fields are the two description parts, the test number 367, the test length 8 and
    // the code "PYO".
    chooser.picks.enqueue(ScriptedTestChooser::test("Choose Your Own", "Test", 367, 8, "PYO"));
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, &chooser);
    d.show();
    QVERIFY(d.selectTestButton()->isEnabled());
    QVERIFY(!d.pyoButton()->isVisible());
    // The chooser's caption names the class identifier. The description and length boxes take the
    // pick's values, and the PYO button appears once this test is chosen.
    d.selectTest();
    QCOMPARE(chooser.captions, QStringList{"Select Test For Class 01"});
    QCOMPARE(d.edit(ClassField::Description)->text(), QStringLiteral("Choose Your Own Test"));
    QCOMPARE(d.edit(ClassField::TestLength)->text(), QStringLiteral("8"));
    QVERIFY(d.pyoButton()->isVisible());

    // Typing rules of the date box.
    QTest::keyClick(d.edit(ClassField::Date), Qt::Key_Minus);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input -"));

    d.accept();
    QVERIFY(d.written());
    QCOMPARE(sql::scalar(store.db(), "SELECT TestNumber FROM Classes WHERE ClassFCC = ?", {classFcc}).toInt(), 367);

    // A choose-your-own class keeps its test: the selector is disabled.
    ClassDetailsDialog again(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, &chooser);
    QVERIFY(!again.selectTestButton()->isEnabled());
}

void TestShowWindows::showEditWindowAsksBeforeClosing()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    ShowEditWindow w(store, *showedit::load(store, show));
    w.show();
    // The title carries the show number and the start date in two-digit-year form. Accept stays
    // disabled until the name is typed.
    QCOMPARE(w.windowTitle(), QStringLiteral("Edit Details for Show number %1 dated 01/06/25").arg(show));
    QVERIFY(!w.acceptButton()->isEnabled());
    QTest::keyClicks(w.edit(ShowEditField::Name), "Spring");
    QVERIFY(w.acceptButton()->isEnabled());
    // A letter in the Interval box is refused, and the message spells "must" in lower case.
    QTest::keyClick(w.edit(ShowEditField::Interval), Qt::Key_Q);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input q must be numeric"));

    // With a pending change, Cancel keeps the window open. Yes saves the name and closes it.
    f.prompts.reply(Button::Cancel, showedit::kClosingQuestion);
    w.reject();
    QVERIFY(w.isVisible());
    f.prompts.reply(Button::Yes, showedit::kClosingQuestion);
    w.reject();
    QVERIFY(!w.isVisible());
    QVERIFY(w.saved());
    QCOMPARE(sql::scalar(store.db(), "SELECT Name FROM Shows WHERE ShowIndex = ?", {show}).toString(),
             QStringLiteral("Spring"));

    // An Equo show keeps its frame.
    const int equo = test::makeShow(store, QDate(2025, 7, 1), 1, 1, {{NewShowField::BridleNumberEndOfSet, "0"}});
    // The two no-op lambdas fill the window's hooks. In the Equo show, Days is read-only, Name is
    // editable, and both the recreate and swap buttons are disabled.
    ShowEditWindow e(store, *showedit::load(store, equo), {[](int, QWidget *) {}, [](int, QWidget *) {}});
    QVERIFY(e.edit(ShowEditField::Days)->isReadOnly());
    QVERIFY(!e.edit(ShowEditField::Name)->isReadOnly());
    QVERIFY(!e.recreateButton()->isEnabled());
    QVERIFY(!e.swapButton()->isEnabled());
}

void TestShowWindows::showDeletionWindowDeletesTheSelection()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // Makes three one-class shows whose start dates are two days apart.
    for (int i = 0; i < 3; ++i)
        test::makeShow(store, QDate(2025, 6, 1 + 2 * i), 1, 1);
    ShowDeletionWindow w(store);
    QCOMPARE(w.grid()->model()->rowCount(), 3);
    // The current row is the last one, but deleteSelected still reports no record selected, so
    // only selected rows count.
    QCOMPARE(w.grid()->currentIndex().row(), 2);

    w.deleteSelected();
    QCOMPARE(f.prompts.texts(), QStringList{"No Record Selected"});

    QItemSelectionModel *sel = w.grid()->selectionModel();
    // Rows 0 and 2 are added to the selection, giving two selected shows.
    sel->select(w.grid()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(w.grid()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(w.selectedShows().size(), 2);
    // Two YesToAll replies are queued, one for a show question and one for a class question. The
    // test expects them to cover both selected shows and their classes.
    f.prompts.reply(Button::YesToAll, "Are you sure that you want to delete Show number")
        .reply(Button::YesToAll, "Are you sure that you want to delete Class 01");
    w.deleteSelected();
    QVERIFY(f.prompts.scriptUsedUp());
    // One show and its single class survive the delete. The YesToAll flag is set in the store
    // state and is cleared again when the window is rejected.
    QCOMPARE(w.grid()->model()->rowCount(), 1);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Classes"), 1);
    QVERIFY(store.state().showDeleteYesToAll);
    w.reject();
    QVERIFY(!store.state().showDeleteYesToAll);
}

void TestShowWindows::newClassWindowAddsClasses()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The show has one day, two classes and a default section of R, and class 02 is moved to arena
    // "Two".
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 2, {{NewShowField::DefaultSection, "R"}});
    sql::exec(store.db(), "UPDATE Classes SET ArenaName = 'Two' WHERE Show = ? AND Identifier = '02'", {show});
    NewClassWindow w(store, show, newclass::Mode::Ordinary);
    QStringList asked;
    // The asker records each arena and section it is offered, and always answers with arena
    // "Indoor" and section "O".
    w.setArenaAsker([&](const QString &arena, const QString &section) {
        asked << arena + "|" + section;
        return std::make_pair(QStringLiteral("Indoor"), QStringLiteral("O"));
    });
    QCOMPARE(w.model()->rowCount(), 2);
    w.addClass();
    w.addClass();
    // The first add is offered the last class's arena "Two", and the second is offered the
    // "Indoor" answered before. The section stays R both times even though the asker returned O.
    QCOMPARE(asked, QStringList({"Two|R", "Indoor|R"}));
    QVERIFY(!w.noButton()->isEnabled());
    // After the two adds the grid shows 4 classes, the last with identifier "04", and
    // Shows.Classes reads 4.
    QCOMPARE(w.classesAdded(), 2);
    QCOMPARE(w.model()->rowCount(), 4);
    QCOMPARE(w.model()->identifier(3), QStringLiteral("04"));
    QCOMPARE(test::countRows(store.db(), "SELECT Classes FROM Shows WHERE ShowIndex = ?", {show}), 4);
}

void TestShowWindows::sectionDialog()
{
    TestDataFolder f;
    SectionDialog d(f.prompts);
    // With an entry set and R as the default, prepare selects R and shows the entry panel.
    d.setEntry({"03", "17", "Jo Smith", "Blue"});
    d.setDefaultSection("R");
    d.prepare();
    QCOMPARE(d.list()->currentText(), QStringLiteral("R"));
    QVERIFY(!d.entryPanel()->isHidden());

    // Entry-select mode with a blank default hides the panel and selects nothing. The second
    // prepare shows the panel again because the mode lasts one showing.
    d.setMode(sectionchoice::kModeEntrySelect);
    d.setDefaultSection(" ");
    d.prepare();
    QVERIFY(d.entryPanel()->isHidden());
    QCOMPARE(d.list()->currentIndex(), -1);
    d.prepare(); // the mode lasted one showing
    QVERIFY(!d.entryPanel()->isHidden());

    d.show();
    // X is not a section, so it is refused and the list keeps no selection.
    QTest::keyClick(d.list(), Qt::Key_X);
    QVERIFY(f.prompts.lastText().startsWith("Invalid Section X"));
    QCOMPARE(d.list()->currentIndex(), -1);

    f.prompts.clear();
    // With no section chosen, reject prompts the list of allowed sections and stays open.
    d.reject();
    QCOMPARE(f.prompts.texts(), QStringList{"Invalid input,\n\renter one of 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"});
    QVERIFY(d.isVisible());

    // Typing O selects it, and confirm returns it and hides the dialog.
    QTest::keyClick(d.list(), Qt::Key_O);
    QCOMPARE(d.list()->currentText(), QStringLiteral("O"));
    d.confirm();
    QCOMPARE(d.chosenSection(), std::optional<QString>("O"));
    QVERIFY(!d.isVisible());
}

// Dates typed as dd/mm/yy(yy) are stored exactly as typed or refused: a day
// is never clamped to the month shown before the month is typed.
void TestShowWindows::typedStartDateLandsAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("stored"); // invalid: refused
    QTest::newRow("day beyond the month shown") << "31/05/2025" << QDate(2025, 5, 31);
    QTest::newRow("two-digit year and single digits") << "5/7/27" << QDate(2027, 7, 5);
    QTest::newRow("leap day") << "29/02/2028" << QDate(2028, 2, 29);
    QTest::newRow("no such day") << "31/06/2025" << QDate();
    QTest::newRow("year cut short") << "01/07/202" << QDate();
}

void TestShowWindows::typedStartDateLandsAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QDate, stored);
    TestDataFolder f;
    DataStore &store = f.open();
    ScriptedTestChooser chooser;
    NewShowWindow w(store, chooser);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget *box = w.startDateEdit();
    box->setFocus();
    // The box starts at its default start date, and selecting all lets the typed text replace it
    // completely.
    QCOMPARE(w.startDateEdit()->text(), QStringLiteral("15/06/2025"));
    w.startDateEdit()->selectAll();
    QTest::keyClicks(box, typed);
    // Nothing is checked while the date is typed, so no prompt appears before the accept.
    QVERIFY(f.prompts.records().isEmpty());

    // Only a valid date reaches the allocation question. No is answered so that no tests are
    // chosen.
    if (stored.isValid())
        f.prompts.reply(Button::No, testallocation::kAllocateQuestion);
    w.acceptNewShow();
    if (!stored.isValid()) {
        // An invalid date is refused at accept time. The window stays entering, focus goes back to
        // the date box, and no show is written.
        QCOMPARE(f.prompts.texts(), QStringList{"Date entered is not valid"});
        QCOMPARE(w.state(), NewShowWindow::State::Entering);
        QCOMPARE(w.focusWidget(), box);
        QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 0);
        return;
    }
    QCOMPARE(w.state(), NewShowWindow::State::Accepted);
    // The stored start date and the earliest class date both equal the typed date in ISO form.
    QCOMPARE(sql::scalar(store.db(), "SELECT StartDate FROM Shows WHERE ShowIndex = ?", {w.createdShow()}).toString(),
             formats::isoDate(stored));
    QCOMPARE(sql::scalar(store.db(), "SELECT MIN(Date) FROM Classes WHERE Show = ?", {w.createdShow()}).toString(),
             formats::isoDate(stored));
}

void TestShowWindows::typedClassDateLandsAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("stored"); // invalid: refused
    QTest::newRow("last day of the show") << "03/06/2025" << QDate(2025, 6, 3);
    QTest::newRow("short form") << "2/6/25" << QDate(2025, 6, 2);
    QTest::newRow("no such day") << "31/06/2025" << QDate();
}

void TestShowWindows::typedClassDateLandsAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QDate, stored);
    TestDataFolder f;
    DataStore &store = f.open();
    // The show runs three days, so the third day is a valid class date.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 3, 1);
    const qint64 classFcc = test::classOf(store.db(), show, "01");
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, nullptr);
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QLineEdit *date = d.edit(ClassField::Date);
    // The date box must be a DateBox so that it follows the same typing rules as the start date.
    QVERIFY(qobject_cast<DateBox *>(date));
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, typed);
    QVERIFY(f.prompts.records().isEmpty());
    d.accept();
    // An invalid class date is refused with a prompt and keeps the dialog open.
    if (!stored.isValid()) {
        QCOMPARE(f.prompts.texts(), QStringList{"Show date is not a valid format"});
        QVERIFY(d.isVisible());
        return;
    }
    QVERIFY(d.written());
    QCOMPARE(sql::scalar(store.db(), "SELECT Date FROM Classes WHERE ClassFCC = ?", {classFcc}).toString(),
             formats::isoDate(stored));
}

// "PYO" opens the list of tests allowed in choose-your-own classes; while
// that window is not part of the program the button stays disabled.
void TestShowWindows::pyoButtonLiveOnlyWithItsWindow_data()
{
    QTest::addColumn<bool>("hasWindow");
    QTest::addColumn<int>("kind");
    QTest::newRow("class details, no window") << false << int(ClassEditorKind::ClassDetails);
    QTest::newRow("class details, window") << true << int(ClassEditorKind::ClassDetails);
    QTest::newRow("new-show class, no window") << false << int(ClassEditorKind::NewShowClass);
    QTest::newRow("new-show class, window") << true << int(ClassEditorKind::NewShowClass);
}

void TestShowWindows::pyoButtonLiveOnlyWithItsWindow()
{
    QFETCH(bool, hasWindow);
    QFETCH(int, kind);
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    const qint64 classFcc = test::classOf(store.db(), show, "01");
    // Test number 367 is the choose-your-own test from the class selection test, and it makes the
    // PYO button visible in both editor kinds.
    sql::exec(store.db(), "UPDATE Classes SET TestNumber = 367 WHERE ClassFCC = ?", {classFcc});
    int opened = 0;
    // managePyoTests is set only in the window rows. The button is enabled exactly when the hook
    // is set, and a click reaches the hook once.
    ClassEditorHooks hooks;
    if (hasWindow)
        hooks.managePyoTests = [&opened](QWidget *) { ++opened; };
    ScriptedTestChooser chooser;
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind(kind), &chooser, hooks);
    d.show();
    QVERIFY(d.pyoButton()->isVisible());
    QCOMPARE(d.pyoButton()->isEnabled(), hasWindow);
    d.pyoButton()->click();
    QCOMPARE(opened, hasWindow ? 1 : 0);
}

// With no new-show window open, the selector's test length starts at the
// preferences' test length, not at the class's.
void TestShowWindows::selectATestStartsFromThePreferredLength()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    const qint64 classFcc = test::classOf(store.db(), show, "01");
    // The class's length of 11 differs from the preferences, so the single recorded length shows
    // which one the selector started from.
    sql::exec(store.db(), "UPDATE Classes SET TestLength = 11 WHERE ClassFCC = ?", {classFcc});
    QVERIFY(store.preferences().testLength != 11);
    ScriptedTestChooser chooser;
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, &chooser);
    d.selectTest();
    QCOMPARE(chooser.lengths, QList<int>{store.preferences().testLength});
}

// The class details editor's pick lists are hidden until a row's button
// opens one, dropped down over that row; it is hidden again once closed.
void TestShowWindows::judgePickListsOpenFromTheirButtons()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    *registerrules::insertJudge(store, {{"Surname", "Brown"}, {"Firstname", "Ann"}});
    const qint64 classFcc = test::classOf(store.db(), show, "01");
    // Three judges make rows 0 to 2 active, yet in the class details editor every pick list starts
    // hidden.
    sql::exec(store.db(), "UPDATE Classes SET NumberofJudges = 3 WHERE ClassFCC = ?", {classFcc});
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, nullptr);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (int row = 0; row < judgerows::kMaxJudges; ++row)
        QVERIFY2(!d.judgeList(row)->isVisible(), qPrintable(QString::number(row)));

    // Starts from the first push button, then takes the one whose text matches row 1's pick
    // button.
    auto *pick = d.findChildren<QPushButton *>().value(0);
    for (QPushButton *b : d.findChildren<QPushButton *>()) {
        if (b->text() == judgerows::pickButtonText(1))
            pick = b;
    }
    pick->click();
    QVERIFY(d.judgeList(1)->isVisible());
    // QTRY waits for the dropped-down view to appear, and later for the list to hide after
    // hidePopup.
    QTRY_VERIFY(d.judgeList(1)->view()->isVisible());
    // Over the row's surname.
    QVERIFY(d.judgeList(1)->geometry().contains(d.surnameEdit(1)->geometry().center()));
    QVERIFY(!d.judgeList(0)->isVisible());
    d.judgeList(1)->hidePopup();
    QTRY_VERIFY(!d.judgeList(1)->isVisible());

    // The new-show class editor shows the lists of its judges all the time.
    ClassDetailsDialog n(store, *classdetails::load(store, classFcc), ClassEditorKind::NewShowClass, nullptr);
    n.show();
    QVERIFY(QTest::qWaitForWindowExposed(&n));
    for (int row = 0; row < judgerows::kMaxJudges; ++row)
        QCOMPARE(n.judgeList(row)->isVisible(), row < 3);
}

// After the tests are allocated the class grid's columns take the new
// descriptions on one line; before acceptance the fields start at the top.
void TestShowWindows::newShowGridAfterAllocation()
{
    TestDataFolder f;
    DataStore &store = f.open();
    ScriptedTestChooser chooser;
    const QString standard = QStringLiteral("Elementary Freestyle Champ");
    chooser.picks.enqueue(ScriptedTestChooser::test(standard, "E44", 30, 6, "WRC-E44-2024"));
    NewShowWindow w(store, chooser);
    // A fixed 1000 by 600 window makes the layout checks repeatable. The start date box is the
    // first field and sits within 40 pixels of the top.
    w.resize(1000, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QWidget *first = w.startDateEdit();
    QVERIFY2(first->y() < 40, qPrintable(QString::number(first->y())));

    w.edit(NewShowField::Classes)->setText("1");
    // One class with allocation answered Yes gets the queued pick, whose description is the
    // standard name plus " E44".
    f.prompts.reply(Button::Yes, testallocation::kAllocateQuestion);
    w.acceptNewShow();
    QTableView *grid = w.classGrid();
    const QString description = standard + QStringLiteral(" E44");
    int column = -1;
    // Searches row 0 for the column holding the description instead of assuming its index.
    for (int c = 0; c < w.classModel()->columnCount(); ++c) {
        if (w.classModel()->index(0, c).data().toString() == description)
            column = c;
    }
    QVERIFY(column >= 0);
    // The column is at least as wide as the description's text, and the row is shorter than two
    // text lines, so the description fits on one line.
    QVERIFY(grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(description));
    QVERIFY(grid->rowHeight(0) < 2 * grid->fontMetrics().height());
}

// Real windows need a full QApplication, so QTEST_MAIN is used here. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestShowWindows)
#include "test_showwindows.moc"
