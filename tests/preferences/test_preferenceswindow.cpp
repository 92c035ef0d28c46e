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

// The window's own part: keys reach the rules, the boxes follow the states,
// and every box can be reached by its label.
class TestPreferencesWindow : public QObject {
    Q_OBJECT
private slots:
    void browsingIsReadOnly();
    void enterInAMinuteBoxShowsTheTabHint();
    void quillbrookeFormatTakesCapitals();
    void everyBoxHasItsLabel();
    void closeWhileEditingKeepsTheWindowOpen();
    void fitsTheSmallestScreen();
};

void TestPreferencesWindow::browsingIsReadOnly()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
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

    QTest::keyClick(interval, Qt::Key_Return);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Use Tab key instead of Enter"));
    QCOMPARE(interval->text(), QStringLiteral("15"));

    QTest::keyClick(interval, Qt::Key_A);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Invalid input a"));
    QCOMPARE(interval->text(), QStringLiteral("15"));

    interval->selectAll();
    QTest::keyClicks(interval, "20");
    QCOMPARE(interval->text(), QStringLiteral("20"));
    QCOMPARE(window.form().text(F::ClassInterval), QStringLiteral("20"));
}

void TestPreferencesWindow::quillbrookeFormatTakesCapitals()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    window.enableButton()->click();
    QLineEdit *format = window.lineEdit(F::QuillbrookeFormat);
    format->clear();
    QTest::keyClick(format, Qt::Key_Y);
    QCOMPARE(format->text(), QStringLiteral("Y"));
    QCOMPARE(window.form().text(F::QuillbrookeFormat), QStringLiteral("Y"));
    QTest::keyClick(window.lineEdit(F::Name), Qt::Key_Ampersand, Qt::ShiftModifier);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Ampersand is not valid in this field"));
}

void TestPreferencesWindow::everyBoxHasItsLabel()
{
    TestDataFolder folder;
    PreferencesWindow window(folder.open());
    QSet<QWidget *> buddies;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy())
            buddies << label->buddy();
    }
    for (const forms::Field<PrefField> &f : preferencefields::all()) {
        if (f.kind == forms::FieldKind::Section) {
            QVERIFY(buddies.contains(window.sectionBox()));
        } else if (f.kind == forms::FieldKind::Arena) {
            QVERIFY(buddies.contains(window.lineEdit(F::Arena1)) || !window.lineEdit(f.id)->accessibleName().isEmpty());
        } else {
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
    QVERIFY2(size.width() <= 1366 && size.height() <= 720,
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

QTEST_MAIN(TestPreferencesWindow)
#include "test_preferenceswindow.moc"
