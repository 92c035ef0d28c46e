// The test editor, the list of choose-your-own tests and the library's
// validation driven with the keyboard only.

#include "columncombobox.h"
#include "datastore.h"
#include "editormovementsmodel.h"
#include "keyboard.h"
#include "pyolistdialog.h"
#include "selectorfixture.h"
#include "sql.h"
#include "testmaintenancewindow.h"
#include "validatetestswindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// Tab until `target` has the focus; false when it cannot be reached.
bool tabTo(QWidget *target, QWidget *window)
{
    // Stops after 60 Tab presses, so a target that is hidden, disabled or out of the tab chain
    // returns false instead of looping forever. Focus is checked before each press, so a widget
    // that already has focus is not left.
    for (int i = 0; i < 60; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        press(Qt::Key_Tab, Qt::NoModifier, true, window);
    }
    return QApplication::focusWidget() == target;
}

// Opens a closed drop-down list from the keyboard and picks a row.
void pickFromList(ColumnComboBox *list, const QString &text, QWidget *window)
{
    QVERIFY(tabTo(list, window));
    // F4 opens a QComboBox's popup. QTRY_VERIFY waits because the popup appears through the event
    // loop.
    press(Qt::Key_F4, Qt::NoModifier, true, window);
    QTRY_VERIFY(list->view()->isVisible());
    // findText gives -1 when no row has that text, and the failure message names the missing text.
    const int row = list->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    pickRow(list->view(), row);
    QTRY_VERIFY(!list->view()->isVisible());
    // Once the popup has closed, the combo box must show the picked row, which proves the keyboard
    // pick went through.
    QCOMPARE(list->currentText(), text);
}

void typeInto(QWidget *box, const QString &text, QWidget *window)
{
    QVERIFY(tabTo(box, window));
    // Selecting all makes the typed text replace what the box held instead of being added to it.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll(); // as Tab leaves it
    type(text, window);
}

void pressButton(QPushButton *button, QWidget *window)
{
    // A hidden or disabled button cannot take focus by Tab, so these checks fail early with a
    // clearer cause than tabTo would.
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QVERIFY(tabTo(button, window));
    // Space activates the push button that has focus.
    press(Qt::Key_Space, Qt::NoModifier, true, window);
}

// Stands in for the chooser: every call accepts standard Novice and hands out the next code in
// order. There must be one code queued for each call, because takeFirst needs a non-empty list.
class ScriptedChooser : public TestChooser {
public:
    QStringList codes;
    TestSelection chooseTest(const QString &, TestSelectorMode, int) override
    {
        TestSelection s;
        s.outcome = TestSelection::Outcome::Accept;
        s.standard = QStringLiteral("Novice");
        s.code = codes.takeFirst();
        return s;
    }
};

} // namespace

class TestEditorWindows : public QObject {
    Q_OBJECT
private slots:
    void organisationStandardTestAndMovementsByKeyboard();
    void numberBoxesRefuseOtherKeys();
    void failedAcceptTurnsLabelsRed();
    void changeGuardWithoutChoice();
    void deletingATestAsksFirst();
    void validateAllShowsSevenLines();
    void clickedLineShowsTheFaults();
    void pyoListAddsAndStores();
};

// Builds an organisation, a standard, a test and a change to its movements using only the
// keyboard. The standard row and the movements panel stay hidden until a parent row is picked.
// Each insert puts focus on the name box, and each accept with valid boxes raises no prompt, apart
// from the new-test hint.
void TestEditorWindows::organisationStandardTestAndMovementsByKeyboard()
{
    LibraryFolder f;
    TestMaintenanceWindow w(f.library, f.prompts());
    QVERIFY(showActive(&w));
    using L = EditorLevel;
    QVERIFY(!w.level(L::Standard).row->isVisible());
    QVERIFY(!w.movementsPanel()->isVisible());

    // The organisation.
    pressButton(w.level(L::Organisation).insert, &w);
    QCOMPARE(QApplication::focusWidget(), w.level(L::Organisation).name);
    type("Keyboard Club", &w);
    press(Qt::Key_Tab, Qt::NoModifier, true, &w);
    QCOMPARE(QApplication::focusWidget(), w.box(EditorBox::OrganisationSequence));
    type("7", &w);
    pressButton(w.level(L::Organisation).accept, &w);
    QCOMPARE(f.prompts().texts(), QStringList());
    pickFromList(w.level(L::Organisation).list, "Keyboard Club", &w);
    QVERIFY(w.level(L::Standard).row->isVisible());
    QVERIFY(w.level(L::Organisation).change->isVisible());
    // Picking the organisation loads its stored sequence back into the box.
    QCOMPARE(w.box(EditorBox::OrganisationSequence)->text(), QStringLiteral("7"));

    // Its standard.
    pressButton(w.level(L::Standard).insert, &w);
    type("Novice", &w);
    typeInto(w.box(EditorBox::StandardSequence), "1", &w);
    pressButton(w.level(L::Standard).accept, &w);
    pickFromList(w.level(L::Standard).list, "Novice", &w);
    QVERIFY(w.level(L::Test).row->isVisible());

    // A test of three movements.
    pressButton(w.level(L::Test).insert, &w);
    QCOMPARE(QApplication::focusWidget(), w.level(L::Test).name);
    type("K3", &w);
    // The price band cannot be typed while a test is being inserted.
    QVERIFY(w.box(EditorBox::PriceBand)->isReadOnly());
    typeInto(w.box(EditorBox::Movements), "3", &w);
    typeInto(w.box(EditorBox::MaxScore), "30", &w);
    typeInto(w.testCodeBox(), "K3", &w);
    pressButton(w.level(L::Test).accept, &w);
    QCOMPARE(f.prompts().lastText(), TestEditor::newTestInformation());
    // The list shows a test as its identifier followed by "year" and the year; the new test shows
    // year 2025.
    pickFromList(w.level(L::Test).list, "K3 year 2025", &w);
    QVERIFY(w.movementsPanel()->isVisible());
    QCOMPARE(w.movementsModel()->rowCount(), 3);
    QVERIFY(!w.finishChangesButton()->isEnabled());
    QVERIFY(w.validateButton()->isEnabled());

    // Change the first multiplier to 2 in the grid.
    pressButton(w.enableChangesButton(), &w);
    // Enable changes turns on Finish, turns off Validate, moves focus to the grid and shows the
    // hint for the focused column.
    QVERIFY(w.finishChangesButton()->isEnabled());
    QVERIFY(!w.validateButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.movementsGrid());
    QVERIFY(w.columnHint()->isVisible());
    QCOMPARE(w.columnHint()->text(),
             QStringLiteral("Movement Max Marks\r\nEnter the maximum Judge score for this movement"));
    // Right moves from the max marks column to the multiplier column, and the hint follows the
    // column.
    press(Qt::Key_Right, Qt::NoModifier, true, &w);
    QCOMPARE(w.columnHint()->text(), QStringLiteral("Multiplier\r\nEnter any multiplier for this movement"));
    type("2", &w);
    // Return commits the typed 2 to the model's first movement.
    press(Qt::Key_Return, Qt::NoModifier, true, &w);
    QCOMPARE(w.movementsModel()->movements().first().multiplier, 2.0);

    f.prompts().clear();
    pressButton(w.finishChangesButton(), &w);
    QVERIFY(!w.columnHint()->isVisible());
    // Finishing validates: with the first multiplier 2 the total is 10 × (2 + 1 + 1) = 40 against
    // the test's 30, so one error.
    QCOMPARE(f.prompts().texts(),
             (QStringList{"The calculated max score of 40\r\nis not equal to max score of 30 entered for this test above",
                          "Validation completed with:\r\n1 error(s) that need correcting and \r\n0 warning(s) that may "
                          "need checking and/or correcting"}));
    QVERIFY(w.enableChangesButton()->isEnabled());
    QVERIFY(!w.movementsModel()->isEditable());
    // Saves a picture of the window in the temp folder; nothing here checks the image.
    w.grab().save(QDir::temp().filePath("ringwell-test-maintenance.png"));
}

// In the sequence box the letter x is refused with a prompt, Enter is refused with the Tab hint,
// and focus stays put. Text inserted as a paste that is not a whole number is not taken in at all,
// so the box keeps "1".
void TestEditorWindows::numberBoxesRefuseOtherKeys()
{
    LibraryFolder f;
    TestMaintenanceWindow w(f.library, f.prompts());
    QVERIFY(showActive(&w));
    pressButton(w.level(EditorLevel::Organisation).insert, &w);
    press(Qt::Key_Tab, Qt::NoModifier, true, &w);
    QLineEdit *sequence = w.box(EditorBox::OrganisationSequence);
    QCOMPARE(QApplication::focusWidget(), sequence);
    type("1x", &w);
    press(Qt::Key_Return, Qt::NoModifier, true, &w);
    QCOMPARE(sequence->text(), QStringLiteral("1"));
    QCOMPARE(f.prompts().texts(), (QStringList{"Invalid input x", "Use Tab key instead of Enter"}));
    QCOMPARE(QApplication::focusWidget(), sequence);
    // Pasted text that is not a whole number does not go in.
    sequence->selectAll();
    sequence->insert(QStringLiteral("12a"));
    QCOMPARE(sequence->text(), QStringLiteral("1"));
}

// Only the sequence is typed, so only the name fails: its label is styled red, the sequence label
// is not, and focus goes back to the name box.
void TestEditorWindows::failedAcceptTurnsLabelsRed()
{
    LibraryFolder f;
    TestMaintenanceWindow w(f.library, f.prompts());
    QVERIFY(showActive(&w));
    pressButton(w.level(EditorLevel::Organisation).insert, &w);
    press(Qt::Key_Tab, Qt::NoModifier, true, &w);
    type("5", &w);
    pressButton(w.level(EditorLevel::Organisation).accept, &w);
    QCOMPARE(f.prompts().texts(), QStringList{"Organisation must contain a value"});
    QVERIFY(w.label(EditorBox::OrganisationName)->styleSheet().contains("red"));
    QVERIFY(!w.label(EditorBox::OrganisationSequence)->styleSheet().contains("red"));
    QCOMPARE(QApplication::focusWidget(), w.level(EditorLevel::Organisation).name);
    // Cancel drops the new row.
    const int before = int(f.library.organisations().size());
    // Cancel after a failed accept stores nothing and puts the level back to showing Insert rather
    // than Accept.
    pressButton(w.level(EditorLevel::Organisation).cancel, &w);
    QCOMPARE(int(f.library.organisations().size()), before);
    QVERIFY(w.level(EditorLevel::Organisation).insert->isVisible());
    QVERIFY(!w.level(EditorLevel::Organisation).accept->isVisible());
}

void TestEditorWindows::changeGuardWithoutChoice()
{
    LibraryFolder f;
    TestMaintenanceWindow w(f.library, f.prompts());
    QVERIFY(showActive(&w));
    // The change button only shows once a row is chosen.
    QVERIFY(!w.level(EditorLevel::Organisation).change->isVisible());
    // Takes the first organisation of the starter library, so the library must hold at least one.
    const QString first = w.level(EditorLevel::Organisation).list->itemText(0);
    pickFromList(w.level(EditorLevel::Organisation).list, first, &w);
    pressButton(w.level(EditorLevel::Organisation).change, &w);
    // Change fills the name box with the chosen row and hides the standard row while the edit is
    // open; Cancel then ends it without any prompt.
    QCOMPARE(QApplication::focusWidget(), w.level(EditorLevel::Organisation).name);
    QCOMPARE(w.level(EditorLevel::Organisation).name->text(), first);
    QVERIFY(!w.level(EditorLevel::Standard).row->isVisible());
    pressButton(w.level(EditorLevel::Organisation).cancel, &w);
    QCOMPARE(f.prompts().texts(), QStringList());
}

// The delete confirmation of a picked test is answered No, then Yes. No keeps the test chosen with
// its movements showing. Yes deletes the test, empties the list, hides the movements panel and the
// remove button, and uses up both scripted replies.
void TestEditorWindows::deletingATestAsksFirst()
{
    LibraryFolder f;
    const int std = f.addStandard(f.addOrganisation("Keyboard Club", 1), "Novice");
    const int test = f.addTest(std, "K1", 2024);
    TestMaintenanceWindow w(f.library, f.prompts());
    QVERIFY(showActive(&w));
    pickFromList(w.level(EditorLevel::Organisation).list, "Keyboard Club", &w);
    pickFromList(w.level(EditorLevel::Standard).list, "Novice", &w);
    pickFromList(w.level(EditorLevel::Test).list, "K1 year 2024", &w);

    // No leaves the test chosen, with its movements on show.
    f.prompts().reply(Button::No, "Are you sure that you want to delete test");
    pressButton(w.level(EditorLevel::Test).remove, &w);
    QVERIFY(f.library.test(test));
    QCOMPARE(w.level(EditorLevel::Test).list->currentText(), QStringLiteral("K1 year 2024"));
    QVERIFY(w.movementsPanel()->isVisible());

    f.prompts().reply(Button::Yes, "Are you sure that you want to delete test");
    pressButton(w.level(EditorLevel::Test).remove, &w);
    QVERIFY(!f.library.test(test));
    QCOMPARE(w.level(EditorLevel::Test).list->count(), 0);
    QVERIFY(!w.movementsPanel()->isVisible());
    QVERIFY(!w.level(EditorLevel::Test).remove->isVisible());
    QVERIFY(f.prompts().scriptUsedUp());
}

// Validate-all runs twice from the keyboard. Focus starts on the all button, so Space starts the
// run. Each run must show exactly seven result lines, none red and each reporting 0 errors, on the
// starter library, so a second run replaces the list instead of adding to it. The fault grid stays
// hidden.
void TestEditorWindows::validateAllShowsSevenLines()
{
    LibraryFolder f;
    ValidateTestsWindow w(f.library, f.prompts());
    QVERIFY(showActive(&w));
    QCOMPARE(w.statusText()->text(), QStringLiteral("Click on button to start"));
    QCOMPARE(QApplication::focusWidget(), w.allButton());
    for (int run = 0; run < 2; ++run) {
        f.prompts().clear();
        press(Qt::Key_Space, Qt::NoModifier, true, &w);
        QCOMPARE(f.prompts().texts(), QStringList{"Validation Completed"});
        QVERIFY(w.results()->isVisible());
        QCOMPARE(w.results()->count(), 7);
        for (int i = 0; i < 7; ++i) {
            QVERIFY(w.results()->item(i)->text().endsWith(" returned 0 errors"));
            QVERIFY(w.results()->item(i)->foreground().color() != QColor(Qt::red));
        }
        QVERIFY(!w.grid()->isVisible());
    }
    w.grab().save(QDir::temp().filePath("ringwell-validate-tests.png"));
}

void TestEditorWindows::clickedLineShowsTheFaults()
{
    LibraryFolder f;
    // An organisation added without any standard makes the first check report one error, shown in
    // red.
    f.addOrganisation("Lonely Club", 99);
    ValidateTestsWindow w(f.library, f.prompts());
    QVERIFY(showActive(&w));
    press(Qt::Key_Space, Qt::NoModifier, true, &w);
    QCOMPARE(w.results()->item(0)->foreground().color(), QColor(Qt::red));
    QCOMPARE(w.results()->item(0)->text(), QStringLiteral("Check all Organisations have a Standard returned 1 errors"));
    QVERIFY(tabTo(w.results(), &w));
    w.results()->setCurrentRow(0);
    f.prompts().clear();
    // Return on the selected result line opens the grid of faulty records and reports their count.
    press(Qt::Key_Return, Qt::NoModifier, true, &w);
    QCOMPARE(f.prompts().texts(), QStringList{"1 Record(s) in error highlighted Red"});
    QVERIFY(w.grid()->isVisible());
    // Only the Standard legend shows for this check.
    QVERIFY(w.legend(BlankKind::Standard)->isVisible());
    QVERIFY(!w.legend(BlankKind::Organisation)->isVisible());
    QCOMPARE(w.grid()->model()->index(0, int(ValidationColumn::Organisation)).data().toString(),
             QStringLiteral("Lonely Club"));
    // In the faulty row, column 1 is expected cyan and column 0 red; the test identifier column is
    // hidden for this check.
    QCOMPARE(w.grid()->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
    QCOMPARE(w.grid()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(w.grid()->isColumnHidden(int(ValidationColumn::TestIdentifier)));
    w.grab().save(QDir::temp().filePath("ringwell-validate-tests-faults.png"));
}

// The dialog opens with focus on Add, so Space asks the chooser once and appends its code "E1"
// followed by a space to the line. OK closes the dialog and stores the line in the preferences
// exactly as shown, trailing space included.
void TestEditorWindows::pyoListAddsAndStores()
{
    LibraryFolder f;
    ScriptedChooser chooser;
    chooser.codes = {"E1"};
    PyoListDialog dialog(f.store, chooser);
    QVERIFY(showActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.addButton());
    press(Qt::Key_Space, Qt::NoModifier, true, &dialog);
    QCOMPARE(dialog.lineBox()->text(), QStringLiteral("E1 "));
    pressButton(dialog.okButton(), &dialog);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(f.store.preferences().pickYourOwnTestCodes, QStringLiteral("E1 "));
    dialog.grab().save(QDir::temp().filePath("ringwell-pyo-list.png"));
}

QTEST_MAIN(TestEditorWindows)
#include "test_editor_windows.moc"
