// The register windows driven from the keyboard only: the list windows'
// orders and filter, the judge window's insert with its blank-name and close
// refusals, the owner window's chooser, the duplicates window's faces and
// the clear-out list.

#include "clearoutwindow.h"
#include "datebox.h"
#include "deletions.h"
#include "duplicateswindow.h"
#include "keyboard.h"
#include "maintenancewindow.h"
#include "registerlistwindow.h"
#include "registerrules.h"
#include "sql.h"
#include "testdatafolder.h"
#include "textgridmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace rw;
using namespace rw::test;
using F = PersonField;

namespace {

qint64 addRider(DataStore &store, const QString &surname, const QString &first, const QString &bd = {})
{
    RiderRow r;
    r.surname = surname;
    r.firstName = first;
    r.bdNumber = bd;
    return registerrules::saveRider(store, r, {}).key;
}

// Reads the row key from column 0 of the current row through KeyRole, independent of the column
// order shown.
qint64 currentKey(QTableView *view)
{
    return view->model()->data(view->model()->index(view->currentIndex().row(), 0), TextGridModel::KeyRole).toLongLong();
}

// Saves a picture only when RINGWELL_SCREENSHOTS names a folder; otherwise it does nothing.
void grab(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("RINGWELL_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void riderListOrdersAndFilter();
    void judgeInsertFromTheKeyboard();
    void ownerChooserGivesAHorse();
    void duplicatesFacesAndEditing();
    void clearOutKeepsAndDeletes();
};

void TestWindows::riderListOrdersAndFilter()
{
    TestDataFolder f;
    DataStore &store = f.open();
    addRider(store, "Adams", "Al", "900");
    const qint64 smith = addRider(store, "Smith", "Jo", "120");
    addRider(store, "Sharp", "Sam", "500");
    RegisterListWindow w(store, registers::Register::Riders);
    qint64 formOpenedOn = -1;
    // Takes the place of opening the rider form. It records the key and returns it, and the window
    // puts its cursor back on that key.
    w.openForm = [&](qint64 current) {
        formOpenedOn = current;
        return current;
    };
    // The window must be shown and active before the simulated keys reach it.
    QVERIFY(showActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Riders"));
    QCOMPARE(QApplication::focusWidget(), w.filterBox());
    QCOMPARE(w.filterLabel()->text(), QStringLiteral("Enter the first letters of the surname"));
    // In surname order, "sm" passes Sharp and lands on Smith.
    type("sm");
    QCOMPARE(currentKey(w.grid()), smith);
    press(Qt::Key_Return);
    QCOMPARE(formOpenedOn, smith);
    QCOMPARE(w.currentKey(), smith); // back on the same row

    // Alt+B picks the BD Number order. QTRY waits for the button to be checked, because that may
    // happen after the key is handled.
    press(Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(w.orderButtons().at(1)->isChecked());
    QCOMPARE(w.filterLabel()->text(), QStringLiteral("Enter the first letters of the BDNumber"));
    QCOMPARE(QApplication::focusWidget(), w.filterBox());
    // Changing the order empties the filter box and returns the cursor to it.
    QVERIFY(w.filterBox()->text().isEmpty());
    // BD order is 120, 500, 900, so "5" moves to 500 in column 2.
    type("5");
    QCOMPARE(w.grid()->model()->data(w.grid()->model()->index(w.grid()->currentIndex().row(), 2)).toString(),
             QStringLiteral("500"));
    grab(&w, "riders");
}

void TestWindows::judgeInsertFromTheKeyboard()
{
    TestDataFolder f;
    DataStore &store = f.open();
    MaintenanceWindow w(store, MaintenanceForm::Kind::Judges);
    QVERIFY(showActive(&w));
    // Before an insert, the boxes and Accept are disabled.
    QVERIFY(!w.edit(F::Surname)->isEnabled());
    QVERIFY(!w.buttons().accept->isEnabled());
    press(Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), w.edit(F::Surname));
    // The first letter is capitalised as it is typed.
    type("grey");
    QCOMPARE(w.edit(F::Surname)->text(), QStringLiteral("Grey"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.edit(F::FirstName));
    // Tabbing out of the empty first name is refused, and the cursor stays put.
    press(Qt::Key_Tab);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("EditFirstName must contain a value"));
    QCOMPARE(QApplication::focusWidget(), w.edit(F::FirstName));
    // Closing while inserting is refused; the cursor goes to Cancel.
    press(Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Please Accept or Cancel changes before closing form"));
    QCOMPARE(QApplication::focusWidget(), w.buttons().cancel);
    // The cursor is on Cancel after the close refusal, so it is moved back before typing.
    w.edit(F::FirstName)->setFocus();
    type("tom");
    // Alt+A accepts the insert; QTRY waits until editing ends.
    press(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!w.form().isEditing());
    QCOMPARE(sql::scalar(store.db(), "SELECT Firstname FROM JudgesExtra WHERE Surname = 'Grey'", {}).toString(),
             QStringLiteral("Tom"));
    QCOMPARE(w.grid()->model()->rowCount(), 1);
    QCOMPARE(w.edit(F::DateCreated)->text(), QStringLiteral("15/06/25"));
    // Accepted, the list has the cursor: an Enter must not land on Delete.
    QCOMPARE(QApplication::focusWidget(), w.grid());
    grab(&w, "judges");

    // Cancel leaves an empty box without its message.
    press(Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(w.form().isEditing());
    w.edit(F::Surname)->clear();
    const int messages = int(f.prompts.records().size());
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(!w.form().isEditing());
    QCOMPARE(f.prompts.records().size(), messages);
    QCOMPARE(w.edit(F::Surname)->text(), QStringLiteral("Grey"));
    // Alt+C closes the window now that nothing is being edited.
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!w.isVisible());
}

void TestWindows::ownerChooserGivesAHorse()
{
    TestDataFolder f;
    DataStore &store = f.open();
    registerrules::saveOwner(store, 0, {{"Surname", "Dale"}, {"FirstName", "Sue"}});
    registerrules::saveHorse(store, HorseRow{0, "Ace", "B1", "P1"});
    const qint64 bee = registerrules::saveHorse(store, HorseRow{0, "Bee", "B2", "P2"}).key;
    MaintenanceWindow w(store, MaintenanceForm::Kind::Owners);
    QVERIFY(showActive(&w));
    // The owner has no horses yet.
    QCOMPARE(w.horsesCaption()->text(), QStringLiteral("     Double click on Horse to remove from current owner"));
    QCOMPARE(w.horsesGrid()->model()->rowCount(), 0);
    // Alt+H starts choosing. The chooser grid replaces the owners grid, Add Horse reads Cancel,
    // and insert and navigation are disabled until a horse is chosen.
    press(Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(w.isChoosing());
    QVERIFY(w.chooserGrid()->isVisible());
    QVERIFY(!w.grid()->isVisible());
    QCOMPARE(w.addHorseButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(w.filterLabel()->text(), QStringLiteral("Enter the first letters of the horse"));
    QVERIFY(!w.buttons().insert->isEnabled());
    QVERIFY(!w.buttons().navigation.first()->isEnabled());
    // "b" moves the chooser to Bee.
    type("b");
    QCOMPARE(currentKey(w.chooserGrid()), bee);
    w.chooserGrid()->setFocus();
    // Ok answers the confirmation and No declines adding more horses, so choosing ends after one
    // horse.
    f.prompts.reply(Button::Ok, "You are about to make: \n\rSue Dale\n\rthe owner of\n\rBee");
    f.prompts.reply(Button::No, "Do you want to continue adding horses to ");
    // Enter on the chooser gives the current horse to Sue Dale.
    press(Qt::Key_Return);
    QVERIFY(!w.isChoosing());
    QCOMPARE(w.addHorseButton()->text(), QStringLiteral("Add &Horse"));
    QCOMPARE(w.horsesGrid()->model()->rowCount(), 1);
    QVERIFY(f.prompts.scriptUsedUp());
    grab(&w, "owners");
}

void TestWindows::duplicatesFacesAndEditing()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 a = addRider(store, "SMITH", "John");
    addRider(store, "Sharp", "Ann");
    const qint64 b = addRider(store, "Smith", "john");
    DuplicatesWindow w(store, duplicates::Register::Riders);
    QVERIFY(w.isReady());
    // Takes the place of the rider editor: it deletes the rider with a scripted Yes, so the test
    // can see the list refresh.
    w.openEditor = [&](qint64 key) {
        f.prompts.reply(Button::Yes);
        deletions::deleteRider(store, key);
    };
    QVERIFY(showActive(&w));
    QVERIFY(!w.showsResults());
    // The second check box is Surname and First Name, as the shaded columns confirm; Space ticks
    // it and runs that check.
    w.checkBoxes().at(1)->setFocus();
    press(Qt::Key_Space);
    QVERIFY(w.showsResults());
    const QList<qint64> listed = w.listedKeys();
    // SMITH and Smith are listed, and Sharp, which sorts between them, is not.
    QCOMPARE(QSet<qint64>(listed.cbegin(), listed.cend()), (QSet<qint64>{a, b}));
    QCOMPARE(w.shadedColumns(), (QStringList{"Surname", "FirstName"}));
    grab(&w, "duplicates");
    QCOMPARE(QApplication::focusWidget(), w.grid());
    const qint64 first = w.listedKeys().first();
    // Enter opens the editor on the current row, which deletes it here.
    press(Qt::Key_Return);
    QCOMPARE(w.listedKeys().size(), 1); // the deleted rider left the list
    QVERIFY(!w.listedKeys().contains(first));
    // Alt+M goes back to the menu of checks.
    press(Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(!w.showsResults());
    // A check that finds nothing leaves the user in the menu with its message.
    w.checkBoxes().at(0)->setFocus();
    press(Qt::Key_Space);
    QVERIFY(!w.showsResults());
    QCOMPARE(f.prompts.lastText(), QStringLiteral("No duplicate BD Numbers found"));
    // Returning to the menu unticks the check that was used.
    QVERIFY(!w.checkBoxes().at(1)->isChecked());
}

void TestWindows::clearOutKeepsAndDeletes()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 keep = addRider(store, "Able", "Ann");
    addRider(store, "Baker", "Bob");
    ClearOutWindow w(store, clearout::Register::Riders);
    QVERIFY(showActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Rider Clear Out"));
    QCOMPARE(w.dateBox()->date(), std::optional<QDate>(QDate(2024, 6, 15)));
    QCOMPARE(w.listedKeys().size(), 2);
    QVERIFY(!w.dateBox()->isEnabled());
    QVERIFY(w.dateLabel()->text().startsWith("The records below  have not been used"));
    // The cursor starts on Cancel, with the date box disabled while the list is shown.
    QCOMPARE(QApplication::focusWidget(), w.cancelButton());
    grab(&w, "clearout");
    // Enter on a row keeps it.
    w.grid()->setFocus();
    // Enter on the current row, Able, removes it from the list without deleting the rider.
    press(Qt::Key_Return);
    QCOMPARE(w.listedKeys().size(), 1);
    QVERIFY(!w.listedKeys().contains(keep));
    w.deleteButton()->setFocus();
    // Space on Delete deletes the riders still listed, only Bob Baker, after a scripted Yes.
    f.prompts.reply(Button::Yes, "Are you sure that you want to delete Rider Bob Baker?");
    press(Qt::Key_Space);
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM Riders", {}).toInt(), 1);
    // Back to choosing a date; the kept rider is listed again.
    QVERIFY(w.dateBox()->isEnabled());
    QVERIFY(w.viewButton()->isEnabled());
    QVERIFY(!w.deleteButton()->isEnabled());
    QCOMPARE(w.listedKeys(), QList<qint64>{keep});
    // A plain Yes answers only the one rider and leaves the yes-to-all state off.
    QVERIFY(!store.state().riderDeleteYesToAll);
}

QTEST_MAIN(TestWindows)
#include "test_windows.moc"
