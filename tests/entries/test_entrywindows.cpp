// The entry windows as a user drives them with the keyboard.

#include "bridlelookupdialog.h"
#include "columncombobox.h"
#include "entryfixture.h"
#include "entrymanagementwindow.h"
#include "keyboard.h"
#include "registerrules.h"
#include "renumberwindow.h"
#include "showclasseswindow.h"
#include "showentrieswindow.h"
#include "textgridmodel.h"

#include <QColor>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;

// Drives the entry windows as a user would, through button clicks, focus and key presses sent by
// the test helpers. It then checks both the widgets and the rows the windows write. Each case
// opens a fresh temporary data folder, adds a show with the rows it needs and builds one window on
// that store. Message boxes are answered by the folder's scripted prompts, whose last text also
// shows which message a command raised. Windows that let the user choose a test get a scripted
// chooser, and EntryManagementWindow also takes hooks for adding a rider or horse.
class TestEntryWindows : public QObject {
    Q_OBJECT
private slots:
    void newRiderAndHorseIntoTwoClasses();
    void entryCommandsNeedOneSelected();
    void showClassesInTheirColours();
    void showWithoutClasses();
    void renumberWindowKeys();
    void bridleLookupWithTheKeyboard();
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
    // The hooks add the rider and horse rows directly instead of opening a dialog. value_or(0)
    // turns a refused insert into key 0, which the > 0 checks below would catch.
    hooks.insertRider = [&](QWidget *) {
        return registerrules::insertRider(store, {{"Surname", "O'Brien"}, {"FirstName", "Kate"}}).value_or(0);
    };
    hooks.insertHorse = [&](QWidget *) { return registerrules::insertHorse(store, {{"HorseName", "Blaze"}}).value_or(0); };
    test::ScriptedTestChooser chooser;
    EntryManagementWindow window(store, int(show), EntryMode::Insert, 0, chooser, hooks);
    // The window must be shown and active, or the key presses below reach no widget.
    QVERIFY(test::showActive(&window));

    // The buttons are pressed as the keyboard presses them (Alt+R, Alt+H and
    // Alt+A under a real display; QtTest's offscreen keys do not reach mnemonics).
    window.findRiderButton()->click(); // "Cannot Find &Rider"
    window.findHorseButton()->click(); // "Cannot Find &Horse"
    // Both Cannot Find buttons leave the new rider and horse chosen in the form.
    QVERIFY(window.form().choice().rider > 0);
    QVERIFY(window.form().choice().horse > 0);
    // The rider list shows the new surname, apostrophe included.
    QCOMPARE(window.riderList()->currentText(), QString("O'Brien"));

    // Keys go to the focused widget, so the class grid takes focus with its current cell at the
    // top left before the presses.
    window.classGrid()->setFocus();
    window.classGrid()->setCurrentIndex(window.classGrid()->model()->index(0, 0));
    // The checks below show these presses choose classes 01 and 02, type A into class 02's section
    // and leave class 03 out.
    test::press(Qt::Key_Down);
    test::press(Qt::Key_Space);
    test::press(Qt::Key_Right);
    test::press(Qt::Key_Y);
    test::press(Qt::Key_Down);
    test::press(Qt::Key_A); // class 02 in section A
    // The form's second column holds class 02, now in section A.
    QCOMPARE(window.form().columns().at(1).section, QString("A"));

    // Answering No to the follow-up question ends inserting, and the window then closes.
    folder.prompts.reply(Button::No, "Do you want to insert another entry?");
    window.acceptButton()->click(); // "&Accept Entry"
    QVERIFY(folder.prompts.scriptUsedUp());
    // The new entry gets bridle number 1 and one class entry for each chosen class.
    QCOMPARE(count(store, "SELECT count(*) FROM Entries WHERE Show = ? AND BridleNumber = 1", {show}), 1);
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE Show = ? AND BridleNumber = 1", {show}), 2);
    QCOMPARE(value(store, "SELECT Section FROM ShowClassEntries WHERE ClassFCC = ?", {classes[1]}).toString(),
             QString("A"));
    QCOMPARE(value(store, "SELECT RiderSurname FROM ShowClassEntries WHERE ClassFCC = ?", {classes[0]}).toString(),
             QString("O'Brien"));
    // Only chosen classes have their Entries counter raised. Class 03's counter may be NULL, so
    // coalesce reads it as 0.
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
    // With nothing selected, editEntry and addToClass each refuse with their own message.
    window.entriesGrid()->clearSelection();
    window.editEntry();
    QCOMPARE(folder.prompts.lastText(), QString("No Entry highlighted. Please select an entry before right clicking."));
    window.addToClass();
    QCOMPARE(folder.prompts.lastText(), QString("No Record Selected"));
    // All three rows selected is too many for editEntry. editClassEntry reports that the entry has
    // no classes yet.
    window.entriesGrid()->selectAll();
    window.editEntry();
    QCOMPARE(folder.prompts.lastText(), QString("Only one Entry can be selected to be edited"));
    window.editClassEntry();
    QCOMPARE(folder.prompts.lastText(), QString("No Classes selected yet for this Entry"));
}

void TestEntryWindows::showClassesInTheirColours()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    // The colour is stored as the name clRed and shown as pure red.
    const qint64 cls = test::rows::addClass(store, show, QDate(2025, 7, 1), "01", "C", 11, {{"Colour", "clRed"}});
    test::rows::addClassEntry(store, show, cls, 1, {{"StartTime", "09:00:00"}});
    // Bridle 2 is marked withdrawn by its horse and rider names, and 900 is a lunch break. The
    // window paints these rows green and yellow, while the ordinary row gets no background.
    test::rows::addClassEntry(store, show, cls, 2,
                              {{"StartTime", "09:10:00"}, {"HorseName", "Withdrawn"}, {"RiderSurname", "Bridle Number"}});
    test::rows::addClassEntry(store, show, cls, 900, {{"StartTime", "09:20:00"}, {"HorseName", "Lunch"},
                                                      {"RiderSurname", "Break"}});
    test::ScriptedTestChooser chooser;
    ShowClassesWindow window(store, int(show), chooser);
    QAbstractItemModel *classes = window.classGrid()->model();
    QCOMPARE(classes->rowCount(), 1);
    // The Colour column is found by its header, so the check does not depend on column order.
    int colourColumn = -1;
    for (int c = 0; c < classes->columnCount(); ++c) {
        if (classes->headerData(c, Qt::Horizontal).toString() == QLatin1String("Colour"))
            colourColumn = c;
    }
    QVERIFY(colourColumn >= 0);
    QCOMPARE(classes->index(0, colourColumn).data(Qt::BackgroundRole).value<QColor>(), QColor("#ff0000"));
    // Only the Colour cell is painted; the class row's first cell has no background.
    QVERIFY(!classes->index(0, 0).data(Qt::BackgroundRole).isValid());
    QAbstractItemModel *entries = window.classEntriesGrid()->model();
    QCOMPARE(entries->rowCount(), 3);
    QVERIFY(!entries->index(0, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(entries->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#00ff00"));
    QCOMPARE(entries->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#ffff00"));
}

void TestEntryWindows::showWithoutClasses()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    test::ScriptedTestChooser chooser;
    ShowClassesWindow window(store, int(show), chooser);
    // The window reports the empty show while it is being built, before it is ever shown.
    QCOMPARE(folder.prompts.lastText(), QString("No classes exist for this show"));
    // The window is never shown, so the grid only has to be hidden or not visible relative to the
    // window.
    QVERIFY(window.classEntriesGrid()->isHidden() || !window.classEntriesGrid()->isVisibleTo(&window));
}

void TestEntryWindows::renumberWindowKeys()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    RenumberWindow window(store, int(show));
    QVERIFY(test::showActive(&window));
    // The start box has focus as soon as the window opens.
    QCOMPARE(QApplication::focusWidget(), window.startEdit());
    // The x is refused with a message and dropped, leaving only the 5.
    test::type("5x");
    QCOMPARE(folder.prompts.lastText(), QString("Invalid input x"));
    QCOMPARE(window.startEdit()->text(), QString("5"));
    test::press(Qt::Key_Return); // on to the end of the set
    QCOMPARE(QApplication::focusWidget(), window.endOfSetEdit());
    // Selecting the end box's text makes typing 52 replace it instead of adding to it.
    window.endOfSetEdit()->selectAll();
    test::type("52");
    test::press(Qt::Key_Return); // on to "Start"
    QCOMPARE(QApplication::focusWidget(), window.startButton());
    // Cancel to the warning before renumbering leaves the bridle numbers untouched.
    folder.prompts.reply(Button::Cancel, "This will destroy all existing Bridle Numbers");
    test::press(Qt::Key_Return);
    QVERIFY(!window.renumbered());
    QVERIFY(folder.prompts.scriptUsedUp());
}

// The scorer types the bridle number and presses Enter twice: once to look
// the competitor up, once to accept them.
void TestEntryWindows::bridleLookupWithTheKeyboard()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 cls = test::rows::addClass(store, show, QDate(2025, 7, 1), "01", "One", 11);
    const qint64 rider = addRider(store, "Smith", "Ann");
    const qint64 horse = addHorse(store, "Blaze");
    addEntry(store, show, 4, horse, rider);
    // The class entry for bridle 4 holds the keys and names the lookup is expected to return.
    test::rows::addClassEntry(store, show, cls, 4,
                              {{"HorseIndex", horse}, {"RiderIndex", rider}, {"HorseName", "Blaze"},
                               {"RiderSurname", "Smith"}, {"RiderFirstName", "Ann"}, {"Section", "O"}});
    BridleLookupDialog dialog(store, show, cls);
    QVERIFY(test::showActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.numberEdit());
    test::type("4");
    test::press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.acceptButton());
    test::press(Qt::Key_Return);
    // QDialog::result is named in full because the dialog's own result() returns the looked-up
    // competitor.
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QCOMPARE(dialog.result().bridleNumber, 4);
    QCOMPARE(dialog.result().horseName, QString("Blaze"));
}

QTEST_MAIN(TestEntryWindows)
#include "test_entrywindows.moc"
