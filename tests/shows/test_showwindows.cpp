#include "classdetailsdialog.h"
#include "classlistmodel.h"
#include "columncombobox.h"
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
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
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
    void classEditorJudgeRowsAndPicking();
    void classEditorSelectsATest();
    void showEditWindowAsksBeforeClosing();
    void showDeletionWindowDeletesTheSelection();
    void newClassWindowAddsClasses();
    void sectionDialog();
};

void TestShowWindows::newShowWindowCreatesTheShow()
{
    TestDataFolder f;
    DataStore &store = f.open();
    ScriptedTestChooser chooser;
    chooser.picks.enqueue(ScriptedTestChooser::test("Novice", "24", 30, 6, "N24"));
    NewShowWindow w(store, chooser);
    w.show();
    w.startDateEdit()->setDate(QDate(2025, 6, 1));
    w.edit(NewShowField::Days)->setText("3");
    w.edit(NewShowField::Classes)->setText("3");
    w.edit(NewShowField::Name)->setText("Summer Show");

    QCOMPARE(store.editState("Shows"), QStringLiteral("Insert"));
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
    QCOMPARE(test::countRows(store.db(), "SELECT Days FROM Shows WHERE ShowIndex = ?", {w.createdShow()}), 3);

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
    QTest::keyClick(days, Qt::Key_X);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input x Must be numeric"));
    QCOMPARE(days->text(), QStringLiteral("1"));
    QTest::keyClick(days, Qt::Key_2);
    QCOMPARE(days->text(), QStringLiteral("2"));

    // Enter moves on to the next box.
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(NewShowField::Venue)));

    f.prompts.clear();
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

    w.rejectNewShow();
    QVERIFY(!w.isVisible());
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 0);
}

void TestShowWindows::classEditorJudgeRowsAndPicking()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 2, 2);
    const qint64 judge = *registerrules::insertJudge(store, {{"Surname", "Brown"}, {"Firstname", "Ann"}});
    const qint64 classFcc = test::classOf(store.db(), show, "01");
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, nullptr);
    d.show();
    QVERIFY(!d.acceptButton()->isEnabled());
    QVERIFY(!d.surnameEdit(1)->isEnabled());

    QLineEdit *count = d.edit(ClassField::NumberOfJudges);
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, "3");
    QVERIFY(d.surnameEdit(2)->isEnabled());
    QVERIFY(!d.surnameEdit(3)->isEnabled());
    QVERIFY(d.acceptButton()->isEnabled());
    count->selectAll();
    QTest::keyClicks(count, "9");
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid number of judges 9 re-enter a number 1 to 5"));
    QCOMPARE(count->text(), QStringLiteral("3"));

    // Positions: capitals, markers only, never twice.
    d.positionEdit(0)->clear();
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
    d.judgePicked(0, 0);
    QCOMPARE(d.surnameEdit(0)->text(), QStringLiteral("Brown"));
    QCOMPARE(d.firstNameEdit(0)->text(), QStringLiteral("Ann"));
    QVERIFY(d.judgesChanged());
    d.surnameEdit(1)->setText("Green");
    d.surnameEdit(2)->setText("Gray");

    // Fewer judges clear the rows below.
    count->selectAll();
    QTest::keyClicks(count, "2");
    QCOMPARE(d.surnameEdit(2)->text(), QString());
    QCOMPARE(d.positionEdit(2)->text(), QString());

    f.prompts.clear();
    d.reject();
    QCOMPARE(f.prompts.texts(), QStringList{classdetails::kCloseRefused});
    QVERIFY(d.isVisible());

    d.edit(ClassField::Date)->setText("02/06/25");
    d.accept();
    QVERIFY(d.written());
    QVERIFY(!d.isVisible());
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
    chooser.picks.enqueue(ScriptedTestChooser::test("Choose Your Own", "Test", 367, 8, "PYO"));
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, &chooser);
    d.show();
    QVERIFY(d.selectTestButton()->isEnabled());
    QVERIFY(!d.pyoButton()->isVisible());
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
    QCOMPARE(w.windowTitle(), QStringLiteral("Edit Details for Show number %1 dated 01/06/25").arg(show));
    QVERIFY(!w.acceptButton()->isEnabled());
    QTest::keyClicks(w.edit(ShowEditField::Name), "Spring");
    QVERIFY(w.acceptButton()->isEnabled());
    QTest::keyClick(w.edit(ShowEditField::Interval), Qt::Key_Q);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input q must be numeric"));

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
    for (int i = 0; i < 3; ++i)
        test::makeShow(store, QDate(2025, 6, 1 + 2 * i), 1, 1);
    ShowDeletionWindow w(store);
    QCOMPARE(w.grid()->model()->rowCount(), 3);
    QCOMPARE(w.grid()->currentIndex().row(), 2);

    w.deleteSelected();
    QCOMPARE(f.prompts.texts(), QStringList{"No Record Selected"});

    QItemSelectionModel *sel = w.grid()->selectionModel();
    sel->select(w.grid()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(w.grid()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(w.selectedShows().size(), 2);
    f.prompts.reply(Button::YesToAll, "Are you sure that you want to delete Show number")
        .reply(Button::YesToAll, "Are you sure that you want to delete Class 01");
    w.deleteSelected();
    QVERIFY(f.prompts.scriptUsedUp());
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
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 2, {{NewShowField::DefaultSection, "R"}});
    sql::exec(store.db(), "UPDATE Classes SET ArenaName = 'Two' WHERE Show = ? AND Identifier = '02'", {show});
    NewClassWindow w(store, show, newclass::Mode::Ordinary);
    QStringList asked;
    w.setArenaAsker([&](const QString &arena, const QString &section) {
        asked << arena + "|" + section;
        return std::make_pair(QStringLiteral("Indoor"), QStringLiteral("O"));
    });
    QCOMPARE(w.model()->rowCount(), 2);
    w.addClass();
    w.addClass();
    QCOMPARE(asked, QStringList({"Two|R", "Indoor|R"}));
    QVERIFY(!w.noButton()->isEnabled());
    QCOMPARE(w.classesAdded(), 2);
    QCOMPARE(w.model()->rowCount(), 4);
    QCOMPARE(w.model()->identifier(3), QStringLiteral("04"));
    QCOMPARE(test::countRows(store.db(), "SELECT Classes FROM Shows WHERE ShowIndex = ?", {show}), 4);
}

void TestShowWindows::sectionDialog()
{
    TestDataFolder f;
    SectionDialog d(f.prompts);
    d.setEntry({"03", "17", "Jo Smith", "Blue"});
    d.setDefaultSection("R");
    d.prepare();
    QCOMPARE(d.list()->currentText(), QStringLiteral("R"));
    QVERIFY(!d.entryPanel()->isHidden());

    d.setMode(sectionchoice::kModeEntrySelect);
    d.setDefaultSection(" ");
    d.prepare();
    QVERIFY(d.entryPanel()->isHidden());
    QCOMPARE(d.list()->currentIndex(), -1);
    d.prepare(); // the mode lasted one showing
    QVERIFY(!d.entryPanel()->isHidden());

    d.show();
    QTest::keyClick(d.list(), Qt::Key_X);
    QVERIFY(f.prompts.lastText().startsWith("Invalid Section X"));
    QCOMPARE(d.list()->currentIndex(), -1);

    f.prompts.clear();
    d.reject();
    QCOMPARE(f.prompts.texts(), QStringList{"Invalid input,\n\renter one of 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"});
    QVERIFY(d.isVisible());

    QTest::keyClick(d.list(), Qt::Key_O);
    QCOMPARE(d.list()->currentText(), QStringLiteral("O"));
    d.confirm();
    QCOMPARE(d.chosenSection(), std::optional<QString>("O"));
    QVERIFY(!d.isVisible());
}

QTEST_MAIN(TestShowWindows)
#include "test_showwindows.moc"
