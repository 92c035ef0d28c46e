// The entries and class windows read their rows again when the user comes
// back to them (another desk may have changed them), and the entries window
// on Refresh; the current row stays where the user left it.

#include "entryfixture.h"
#include "keyboard.h"
#include "showclasseswindow.h"
#include "showentrieswindow.h"
#include "textgridmodel.h"

#include <QPushButton>
#include <QTableView>

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;

class TestWindowReload : public QObject {
    Q_OBJECT
private slots:
    void entriesWindow_data();
    void entriesWindow();
    void classesWindowOnActivation();
};

void TestWindowReload::entriesWindow_data()
{
    QTest::addColumn<bool>("byRefresh");
    QTest::newRow("activated again") << false;
    QTest::newRow("Refresh") << true;
}

void TestWindowReload::entriesWindow()
{
    QFETCH(bool, byRefresh);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 rider = addRider(store, "Smith", "Ann");
    for (int n = 2; n <= 6; n += 2)
        addEntry(store, show, n, addHorse(store, QString("H%1").arg(n)), rider);
    test::ScriptedTestChooser chooser;
    ShowEntriesWindow window(store, int(show), chooser);
    QDialog elsewhere;
    QVERIFY(test::showActive(&window));
    QTableView *grid = window.entriesGrid();
    grid->setCurrentIndex(grid->model()->index(1, 0)); // bridle number 4
    QCOMPARE(window.entriesModel()->key(grid->currentIndex().row()), 4);

    // Another desk adds bridle numbers 1 and 3, above the current row.
    addEntry(store, show, 1, addHorse(store, "New One"), rider);
    addEntry(store, show, 3, addHorse(store, "New Three"), rider);
    if (byRefresh) {
        QPushButton *refresh = nullptr;
        for (QPushButton *b : window.findChildren<QPushButton *>()) {
            if (b->text() == "Re&fresh")
                refresh = b;
        }
        QVERIFY(refresh);
        refresh->click();
    } else {
        QVERIFY(test::showActive(&elsewhere));
        QCOMPARE(window.entriesModel()->rowCount(), 3); // not while the user is elsewhere
        QVERIFY(test::showActive(&window));
    }
    QTRY_COMPARE(window.entriesModel()->rowCount(), 5);
    QCOMPARE(window.entriesModel()->key(grid->currentIndex().row()), 4);
}

void TestWindowReload::classesWindowOnActivation()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    test::rows::addClass(store, show, QDate(2025, 7, 1), "02", "Second", 11);
    const qint64 third = test::rows::addClass(store, show, QDate(2025, 7, 1), "03", "Third", 11);
    test::ScriptedTestChooser chooser;
    ShowClassesWindow window(store, int(show), chooser);
    QDialog elsewhere;
    QVERIFY(test::showActive(&window));
    QTableView *grid = window.classGrid();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(grid->currentIndex().data(TextGridModel::KeyRole).toLongLong(), third);

    // Another desk adds class 01 and enters a ride into class 03.
    test::rows::addClass(store, show, QDate(2025, 7, 1), "01", "First", 11);
    test::rows::addClassEntry(store, show, third, 7, {{"StartTime", "09:00:00"}});
    QVERIFY(test::showActive(&elsewhere));
    QVERIFY(test::showActive(&window));
    QTRY_COMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->currentIndex().data(TextGridModel::KeyRole).toLongLong(), third);
    QCOMPARE(window.classEntriesModel()->rowCount(), 1);
}

QTEST_MAIN(TestWindowReload)
#include "test_windowreload.moc"
