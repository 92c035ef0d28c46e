/*
 * Tests the preferences window over its form: that the boxes follow browsing and editing, that
 * keys typed into the widgets reach the form's key rules, that Enter moves between boxes, that
 * every box has a label, and that the window fits a small screen. Each test opens its own data
 * folder and reads prompts from its recorder.
 */
#include "datebox.h"
#include "keyboard.h"
#include "preferenceswindow.h"
#include "testdatafolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using F = PrefField;

Q_DECLARE_METATYPE(rw::PrefField)

// The window's own part: keys reach the rules, the boxes follow the states,
// and every box can be reached by its label.
class TestPreferencesWindow : public QObject {
    Q_OBJECT
private slots:
    void browsingIsReadOnly();
    void enterInAMinuteBoxShowsTheTabHint();
    void enterInATextBoxMovesOnWithoutAccepting_data();
    void enterInATextBoxMovesOnWithoutAccepting();
    void donationDateIsTheProgramsDateBox();
    void quillbrookeFormatTakesCapitals();
    void everyBoxHasItsLabel();
    void closeWhileEditingKeepsTheWindowOpen();
    void fitsTheSmallestScreen();
};

void TestPreferencesWindow::browsingIsReadOnly()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    // In browsing each listed box is read-only and the section list is disabled.
    for (F field : {F::Venue, F::ClassInterval, F::Arena1, F::DonationAmount})
        QVERIFY(window.lineEdit(field)->isReadOnly());
    QVERIFY(!window.sectionBox()->isEnabled());
    QVERIFY(window.enableButton()->isEnabled() && window.resetButton()->isEnabled() && window.closeButton()->isEnabled());
    QVERIFY(!window.acceptButton()->isEnabled() && !window.cancelButton()->isEnabled());
    QCOMPARE(window.lineEdit(F::Arena1)->text(), QStringLiteral("Main"));

    window.enableButton()->click();
    QVERIFY(!window.lineEdit(F::ClassInterval)->isReadOnly());
    QVERIFY(window.lineEdit(F::DonationDate)->isReadOnly()); // amount 0: no date
    QVERIFY(window.sectionBox()->isEnabled());
    QVERIFY(!window.closeButton()->isEnabled() && window.acceptButton()->isEnabled());
}

void TestPreferencesWindow::enterInAMinuteBoxShowsTheTabHint()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    window.enableButton()->click();
    QLineEdit *interval = window.lineEdit(F::ClassInterval);
    folder.prompts.clear();

    // Enter is dropped with the Tab hint and the text stays 15; a letter is dropped the same way.
    QTest::keyClick(interval, Qt::Key_Return);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Use Tab key instead of Enter"));
    QCOMPARE(interval->text(), QStringLiteral("15"));

    QTest::keyClick(interval, Qt::Key_A);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Invalid input a"));
    QCOMPARE(interval->text(), QStringLiteral("15"));

    interval->selectAll();
    // Digits pass through, and the form's copy follows the box.
    QTest::keyClicks(interval, "20");
    QCOMPARE(interval->text(), QStringLiteral("20"));
    QCOMPARE(window.form().text(F::ClassInterval), QStringLiteral("20"));
}

void TestPreferencesWindow::enterInATextBoxMovesOnWithoutAccepting_data()
{
    QTest::addColumn<PrefField>("field");
    QTest::newRow("venue") << F::Venue;
    QTest::newRow("address line 2") << F::AddressLine2;
    QTest::newRow("website") << F::WebSite;
    QTest::newRow("contact surname") << F::ContactSurname;
    QTest::newRow("arena one") << F::Arena1;
    QTest::newRow("section list") << F::Section;
    QTest::newRow("donation reference") << F::DonationReference;
}

// Enter in a box of the organisation's details moves to the next box; it
// never runs "&Accept Changes" with its checks and messages.
void TestPreferencesWindow::enterInATextBoxMovesOnWithoutAccepting()
{
    QFETCH(PrefField, field);
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    QVERIFY(rw::test::showActive(&window));
    window.enableButton()->click();
    // The section list is a combo box, not a line edit, so it is looked up on its own.
    QWidget *box = field == F::Section ? static_cast<QWidget *>(window.sectionBox()) : window.lineEdit(field);
    box->setFocus();
    QTRY_COMPARE(window.focusWidget(), box);
    folder.prompts.clear();

    rw::test::press(Qt::Key_Return, Qt::NoModifier, true, &window);
    // No prompt, still editing, and focus on another box that is not a push button together show
    // the accept button never ran.
    QCOMPARE(folder.prompts.texts(), QStringList());
    QVERIFY(window.form().isEditing());
    QVERIFY(window.focusWidget() != box);
    QVERIFY(!qobject_cast<QPushButton *>(window.focusWidget()));
}

void TestPreferencesWindow::donationDateIsTheProgramsDateBox()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    QVERIFY(qobject_cast<DateBox *>(window.lineEdit(F::DonationDate)));
    window.enableButton()->click();
    window.lineEdit(F::DonationAmount)->setFocus();
    window.lineEdit(F::DonationAmount)->setText("25");
    // Both the widget text and the form text are set, then leaving is called directly.
    window.form().setText(F::DonationAmount, "25");
    QVERIFY(window.form().leaving(F::DonationAmount)); // shows the date, set to today
    auto *date = qobject_cast<DateBox *>(window.lineEdit(F::DonationDate));
    date->setText("31/05/2027");
    // The date box reads 31/05/2027 as day, month and four-digit year.
    QCOMPARE(date->date(), std::optional<QDate>(QDate(2027, 5, 31)));
}

void TestPreferencesWindow::quillbrookeFormatTakesCapitals()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    window.enableButton()->click();
    QLineEdit *format = window.lineEdit(F::QuillbrookeFormat);
    format->clear();
    QTest::keyClick(format, Qt::Key_Y);
    // A typed y is replaced with Y in both the box and the form.
    QCOMPARE(format->text(), QStringLiteral("Y"));
    QCOMPARE(window.form().text(F::QuillbrookeFormat), QStringLiteral("Y"));
    // Shift goes with the ampersand key as it would on a keyboard.
    QTest::keyClick(window.lineEdit(F::Name), Qt::Key_Ampersand, Qt::ShiftModifier);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Ampersand is not valid in this field"));
}

void TestPreferencesWindow::everyBoxHasItsLabel()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    QSet<QWidget *> buddies;
    // Collects every widget named as some label's buddy.
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy())
            buddies << label->buddy();
    }
    for (const forms::Field<PrefField> &f : preferencefields::all()) {
        if (f.kind == forms::FieldKind::Section) {
            QVERIFY(buddies.contains(window.sectionBox()));
        } else if (f.kind == forms::FieldKind::Arena) {
            // An arena box passes if the first arena box has a label or this box carries an
            // accessible name.
            QVERIFY(buddies.contains(window.lineEdit(F::Arena1)) || !window.lineEdit(f.id)->accessibleName().isEmpty());
        } else {
            // On failure the field's label text names the box.
            QVERIFY2(buddies.contains(window.lineEdit(f.id)), qPrintable(f.label));
        }
    }
    QCOMPARE(window.windowTitle(), QStringLiteral("Preferences"));
}

void TestPreferencesWindow::closeWhileEditingKeepsTheWindowOpen()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    window.show();
    window.enableButton()->click();
    // reject() stands for closing while editing; it is refused and the window stays open.
    window.reject();
    QVERIFY(window.isVisible());
    QVERIFY(folder.prompts.lastText().startsWith("Changes Enabled without without being Accepted or Cancelled."));
    window.cancelButton()->click();
    window.closeButton()->click();
    QVERIFY(!window.isVisible());
}

void TestPreferencesWindow::fitsTheSmallestScreen()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    const QSize size = window.sizeHint();
    // 1366 by 720 is the limit; on failure the size is printed.
    QVERIFY2(size.width() <= 1366 && size.height() <= 720,
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

QTEST_MAIN(TestPreferencesWindow)
#include "test_preferenceswindow.moc"
