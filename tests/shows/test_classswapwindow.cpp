// The class swap window by keys: Enter on a class chooses it; the same class
// twice is refused; the swap runs after the last question.

#include "classswapwindow.h"
#include "rowbuilders.h"
#include "showfixture.h"
#include "testdatafolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;

class TestClassSwapWindow : public QObject {
    Q_OBJECT
private slots:
    void swapByKeys();
};

void TestClassSwapWindow::swapByKeys()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const QDate day(2026, 6, 6);
    const qint64 show = test::rows::addShow(store, day);
    const qint64 a = test::rows::addClass(store, show, day, "A", "First", 11);
    const qint64 b = test::rows::addClass(store, show, day, "B", "Second", 12);
    ClassSwapWindow window(store, show);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Replies are queued before the key press that raises their question, and the script answers a
    // prompt by matching its text.
    folder.prompts.reply(Button::Ok, "You have chosen Class A as your first class");
    QTest::keyClick(window.grid(), Qt::Key_Return);
    // A second Return on the same row picks class A again and is refused.
    QTest::keyClick(window.grid(), Qt::Key_Return);
    QCOMPARE(folder.prompts.lastText(), QString("The second class selected is the same as the first. Please reselct."));
    QTest::keyClick(window.grid(), Qt::Key_Down);
    // Two replies are queued: the choice of B and the confirmation question. The swap runs only
    // once the confirmation is answered OK.
    folder.prompts.reply(Button::Ok, "You have chosen Class B as your second class")
        .reply(Button::Ok, "You have chosen to swap Class A with Class B");
    QTest::keyClick(window.grid(), Qt::Key_Return);
    // The script being used up shows that both questions were asked.
    QVERIFY(folder.prompts.scriptUsedUp());
    QCOMPARE(sql::scalar(store.db(), "SELECT Identifier FROM Classes WHERE ClassFCC = ?", {a}).toString(), QString("B"));
    QCOMPARE(sql::scalar(store.db(), "SELECT Identifier FROM Classes WHERE ClassFCC = ?", {b}).toString(), QString("A"));
    bool shown = false;
    // Success is shown in a visible label of the window, not only in a prompt.
    for (QLabel *label : window.findChildren<QLabel *>())
        shown |= label->isVisible() && label->text() == "Class A has been swapped with Class B";
    QVERIFY(shown);
}

QTEST_MAIN(TestClassSwapWindow)
#include "test_classswapwindow.moc"
