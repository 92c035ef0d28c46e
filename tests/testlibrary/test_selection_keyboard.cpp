// The Test Selector with the keyboard only: Enter in a drop-down list
// chooses its row and the cascade moves on (organisation, standard, test,
// then Accept); Accept is pressed only by its button or after the test.

#include "columncombobox.h"
#include "keyboard.h"
#include "selectorfixture.h"
#include "testselectordialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rw;
using namespace rw::test;

class TestSelectionKeyboard : public QObject {
    Q_OBJECT
private slots:
    void enterInAListNeverPressesAccept_data();
    void enterInAListNeverPressesAccept();
    void wholeChoiceByKeyboard();
    void chooseYourOwnLengthEnterAccepts();
};

void TestSelectionKeyboard::enterInAListNeverPressesAccept_data()
{
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<bool>("settle"); // false: Down and Enter typed quickly, before the next list drops
    QTest::newRow("open list") << true << true;
    QTest::newRow("closed list, typed quickly") << false << false;
}

void TestSelectionKeyboard::enterInAListNeverPressesAccept()
{
    QFETCH(bool, listOpen);
    QFETCH(bool, settle);
    LibraryFolder f;
    TestSelectorDialog dialog(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    QVERIFY(showActive(&dialog));
    QTRY_VERIFY(dialog.organisationBox()->view()->isVisible()); // dropped down at once
    if (!listOpen) {
        dialog.organisationBox()->hidePopup();
        dialog.organisationBox()->setFocus();
        QTRY_VERIFY(!dialog.organisationBox()->view()->isVisible());
    }
    const int westmoor = organisationAt(dialog.selector(), QStringLiteral("Westmoor Riding Clubs"));
    QVERIFY(westmoor > 0);
    // The open list starts on its blank first row; the closed box on no row.
    for (int i = listOpen ? 0 : -1; i < westmoor; ++i)
        press(Qt::Key_Down, Qt::NoModifier, settle, &dialog);
    press(Qt::Key_Return, Qt::NoModifier, settle, &dialog);
    QTest::qWait(50);

    QCOMPARE(f.prompts().texts(), QStringList()); // no "A Standard must be selected"
    QCOMPARE(dialog.organisationBox()->currentText(), QStringLiteral("Westmoor Riding Clubs"));
    QTRY_VERIFY(dialog.standardBox()->view()->isVisible()); // the cascade's next list
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result().outcome, TestSelection::Outcome::None);
}

void TestSelectionKeyboard::wholeChoiceByKeyboard()
{
    LibraryFolder f;
    TestSelectorDialog dialog(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    QVERIFY(showActive(&dialog));
    QTRY_VERIFY(dialog.organisationBox()->view()->isVisible());

    pickRow(dialog.organisationBox()->view(),
            organisationAt(dialog.selector(), QStringLiteral("Amberley Vale Dressage")));
    QTRY_VERIFY(dialog.standardBox()->view()->isVisible());
    const int junior = standardAt(dialog.selector(), QStringLiteral("Junior"));
    QVERIFY(junior >= 0);
    pickRow(dialog.standardBox()->view(), junior);
    QCOMPARE(dialog.standardBox()->currentText(), QStringLiteral("Junior"));
    QTRY_VERIFY(dialog.testBox()->view()->isVisible());
    pickRow(dialog.testBox()->view(), 0);
    const QString test = dialog.testBox()->currentText();
    QVERIFY(!test.isEmpty());
    QVERIFY(f.prompts().texts().isEmpty());
    QVERIFY(dialog.isVisible());
    QTRY_COMPARE(dialog.focusWidget(), static_cast<QWidget *>(dialog.acceptButton()));

    f.prompts().reply(Button::Ok, QStringLiteral("You have chosen a Amberley Vale Dressage test"));
    press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result().outcome, TestSelection::Outcome::Accept);
    QCOMPARE(dialog.result().standard, QStringLiteral("Junior"));
    QCOMPARE(dialog.result().testIdentifier, test);
    QVERIFY(f.prompts().scriptUsedUp());
}

void TestSelectionKeyboard::chooseYourOwnLengthEnterAccepts()
{
    LibraryFolder f;
    TestSelectorDialog dialog(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    QVERIFY(showActive(&dialog));
    QTRY_VERIFY(dialog.organisationBox()->view()->isVisible());
    pickRow(dialog.organisationBox()->view(), organisationAt(dialog.selector(), QStringLiteral("Rider Chooses Test")));
    QTRY_COMPARE(dialog.focusWidget(), static_cast<QWidget *>(dialog.lengthBox()));
    type(QStringLiteral("8"), &dialog);
    // The length is the last step of this path: Enter there is Accept.
    f.prompts().reply(Button::Ok, QStringLiteral("You have chosen that the Rider Chooses the Test "));
    press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.result().isChooseYourOwn());
    QCOMPARE(dialog.result().minutes, 8);
}

QTEST_MAIN(TestSelectionKeyboard)
#include "test_selection_keyboard.moc"
