// The entry windows as a user drives them with the keyboard.

#include "columncombobox.h"
#include "entryfixture.h"
#include "entrymanagementwindow.h"
#include "keyboard.h"
#include "registerrules.h"
#include "showentrieswindow.h"
#include "textgridmodel.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;

class TestEntryWindows : public QObject {
    Q_OBJECT
private slots:
    void newRiderAndHorseIntoTwoClasses();
    void entryCommandsNeedOneSelected();
};

void TestEntryWindows::newRiderAndHorseIntoTwoClasses()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    QList<qint64> classes;
    for (const char *id : {"01", "02", "03"})
        classes << test::rows::addClass(store, show, QDate(2025, 7, 1), id, "C", 11, {{"SectionDefault", "O"}});
    EntryWindowHooks hooks;
    hooks.insertRider = [&](QWidget *) {
        return registerrules::insertRider(store, {{"Surname", "O'Brien"}, {"FirstName", "Kate"}}).value_or(0);
    };
    hooks.insertHorse = [&](QWidget *) { return registerrules::insertHorse(store, {{"HorseName", "Blaze"}}).value_or(0); };
    test::ScriptedTestChooser chooser;
    EntryManagementWindow window(store, int(show), EntryMode::Insert, 0, chooser, hooks);
    QVERIFY(test::showActive(&window));

    // The buttons are pressed as the keyboard presses them (Alt+R, Alt+H and
    // Alt+A under a real display; QtTest's offscreen keys do not reach mnemonics).
    window.findRiderButton()->click(); // "Cannot Find &Rider"
    window.findHorseButton()->click(); // "Cannot Find &Horse"
    QVERIFY(window.form().choice().rider > 0);
    QVERIFY(window.form().choice().horse > 0);
    QCOMPARE(window.riderList()->currentText(), QString("O'Brien"));

    window.classGrid()->setFocus();
    window.classGrid()->setCurrentIndex(window.classGrid()->model()->index(0, 0));
    test::press(Qt::Key_Down);
    test::press(Qt::Key_Space);
    test::press(Qt::Key_Right);
    test::press(Qt::Key_Y);
    test::press(Qt::Key_Down);
    test::press(Qt::Key_A); // class 02 in section A
    QCOMPARE(window.form().columns().at(1).section, QString("A"));

    folder.prompts.reply(Button::No, "Do you want to insert another entry?");
    window.acceptButton()->click(); // "&Accept Entry"
    QVERIFY(folder.prompts.scriptUsedUp());
    QCOMPARE(count(store, "SELECT count(*) FROM Entries WHERE Show = ? AND BridleNumber = 1", {show}), 1);
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE Show = ? AND BridleNumber = 1", {show}), 2);
    QCOMPARE(value(store, "SELECT Section FROM ShowClassEntries WHERE ClassFCC = ?", {classes[1]}).toString(),
             QString("A"));
    QCOMPARE(value(store, "SELECT RiderSurname FROM ShowClassEntries WHERE ClassFCC = ?", {classes[0]}).toString(),
             QString("O'Brien"));
    QCOMPARE(count(store, "SELECT Entries FROM Classes WHERE ClassFCC = ?", {classes[0]}), 1);
    QCOMPARE(count(store, "SELECT Entries FROM Classes WHERE ClassFCC = ?", {classes[1]}), 1);
    QCOMPARE(count(store, "SELECT coalesce(Entries, 0) FROM Classes WHERE ClassFCC = ?", {classes[2]}), 0);
    QVERIFY(!window.isVisible());
}

void TestEntryWindows::entryCommandsNeedOneSelected()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 rider = addRider(store, "Smith", "Ann");
    for (int n = 1; n <= 3; ++n)
        addEntry(store, show, n, addHorse(store, QString("H%1").arg(n)), rider);
    test::ScriptedTestChooser chooser;
    ShowEntriesWindow window(store, int(show), chooser);
    QCOMPARE(window.entriesModel()->rowCount(), 3);
    window.entriesGrid()->clearSelection();
    window.editEntry();
    QCOMPARE(folder.prompts.lastText(), QString("No Entry highlighted. Please select an entry before right clicking."));
    window.addToClass();
    QCOMPARE(folder.prompts.lastText(), QString("No Record Selected"));
    window.entriesGrid()->selectAll();
    window.editEntry();
    QCOMPARE(folder.prompts.lastText(), QString("Only one Entry can be selected to be edited"));
    window.editClassEntry();
    QCOMPARE(folder.prompts.lastText(), QString("No Classes selected yet for this Entry"));
}

QTEST_MAIN(TestEntryWindows)
#include "test_entrywindows.moc"
