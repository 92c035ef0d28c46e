// The allocation window as a user meets it, keyboard only: a two-arena show
// allocated with its stages in the status bar, the first arena shown, the
// proposal saved with the keyboard, and shown again as saved when opened
// once more; Escape leaves the show as it was.

#include "../shell/modalhelper.h"
#include "allocationstore.h"
#include "allocationwindow.h"
#include "commandwiring.h"
#include "mainwindow.h"
#include "showchooserdialog.h"
#include "keyboard.h"
#include "startfixture.h"

#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using namespace rw;
using namespace rw::test::starttimes;
using rw::test::TestDataFolder;

namespace {

QStringList column(QTableView *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, col).data().toString();
    return out;
}

struct TwoArenas {
    qint64 show = 0;
    qint64 main = 0;
    qint64 outdoor = 0;
};

// Main 09:00: rides 1, 2 and 3, rider 9 on 1 and 2; Outdoor 09:00: ride 4
// of rider 9. Ride 5 in a class of no length with no slot for it.
TwoArenas twoArenas(DataStore &store)
{
    TwoArenas t;
    t.show = addShow(store);
    t.main = addClass(store, t.show, "1", {{"StartTime", "09:00:00"}, {"Entries", 3}});
    t.outdoor = addClass(store, t.show, "2", {{"StartTime", "09:00:00"}, {"Entries", 1}, {"ArenaName", "Outdoor"}});
    const qint64 none = addClass(store, t.show, "3", {{"Entries", 0}, {"ArenaName", "Outdoor"}});
    addRide(store, t.show, t.main, 1, {{"RiderIndex", 9}});
    addRide(store, t.show, t.main, 2, {{"RiderIndex", 9}});
    addRide(store, t.show, t.main, 3);
    addRide(store, t.show, t.outdoor, 4, {{"RiderIndex", 9}});
    addRide(store, t.show, none, 5);
    return t;
}

} // namespace

class TestAllocationWindow : public QObject {
    Q_OBJECT
private slots:
    void keyboardOnly();
    void escapeWritesNothing();
    void showMenuCommandInDevelopmentMode();
};

void TestAllocationWindow::keyboardOnly()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const TwoArenas t = twoArenas(store);
    QStringList stages;
    QList<int> percents;
    AllocationWindow::StatusBar bar{[&stages](const QString &text) { stages << text; },
                                    [&percents](int percent) { percents << percent; }};

    bool checked = false;
    test::whenModal<AllocationWindow>([&](AllocationWindow *window) {
        checked = true;
        auto finish = qScopeGuard([window] { window->reject(); });
        QCOMPARE(window->windowTitle(), QString("Start Time Allocation"));
        QTabWidget *pages = window->pages();
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), QString("Unallocated Entries"));
        QCOMPARE(pages->tabText(1), QString("Main"));
        QCOMPARE(pages->tabText(2), QString("Outdoor"));
        // The first arena is shown, its grid takes the keys.
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(test::keyboardTarget(window), window->grid(1));
        QCOMPARE(column(window->grid(1), 1), (QStringList{"09:00", "09:07", "09:14", "09:21", "09:28", "09:35"}));
        QCOMPARE(column(window->grid(1), 4), (QStringList{"1", "3", "", "", "", "2"}));
        QCOMPARE(column(window->grid(0), 0), (QStringList{"5"}));
        for (QPushButton *b : window->editButtons())
            QVERIFY(!b->isEnabled());
        window->grab().save(QDir::temp().filePath("allocation-window.png"));

        // Ctrl+Tab shows the next arena: ride 4 of rider 9 keeps away from
        // the rider's rides in Main.
        test::press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 2);
        QCOMPARE(column(window->grid(2), 1), (QStringList{"10:10"}));
        // Enter in a grid saves nothing.
        test::press(Qt::Key_Return);
        QVERIFY(window->isVisible());
        QCOMPARE(timesOf(store, t.main), (QStringList{"23:00", "23:00", "23:00"}));

        // Tab to "Save and Close", Space.
        window->grid(2)->setFocus();
        test::press(Qt::Key_Tab);
        QCOMPARE(test::keyboardTarget(window), window->saveButton());
        test::press(Qt::Key_Tab);
        QCOMPARE(test::keyboardTarget(window), window->cancelButton());
        test::press(Qt::Key_Tab, Qt::ShiftModifier);
        finish.dismiss();
        test::press(Qt::Key_Space);
    });
    QVERIFY(AllocationWindow::openFor(store, t.show, nullptr, bar));
    QVERIFY(checked);
    QCOMPARE(stages.mid(0, 6), (QStringList{allocation::kCopyingEntries, allocation::kRidersWithHorses,
                                            allocation::kHorsesWithRiders, allocation::kNotTogetherEntries,
                                            allocation::kMakingSlots, allocation::kAllocating}));
    QVERIFY(stages.contains("Allocate Bridle Number 4 to Class 2"));
    QCOMPARE(stages.last(), QString());
    QCOMPARE(percents.last(), -1);
    QVERIFY(percents.contains(100));
    QCOMPARE(timesOf(store, t.main), (QStringList{"09:00", "09:07", "09:35"}));
    QCOMPARE(timesOf(store, t.outdoor), (QStringList{"10:10"}));
    QVERIFY(!sql::tableExists(store.db(), allocationstore::kToAllocate));
    QVERIFY(!sql::tableExists(store.db(), allocationstore::kAllocated));

    // Opened again: the saved slots, nothing allocated anew.
    checked = false;
    test::whenModal<AllocationWindow>([&](AllocationWindow *window) {
        checked = true;
        QVERIFY(window->proposal().existingShow);
        QCOMPARE(column(window->grid(1), 1), (QStringList{"09:00", "09:07", "09:35"}));
        QCOMPARE(column(window->grid(2), 1), (QStringList{"10:10"}));
        QCOMPARE(column(window->grid(0), 0), (QStringList{"5"}));
        test::press(Qt::Key_Escape);
    });
    QVERIFY(AllocationWindow::openFor(store, t.show, nullptr));
    QVERIFY(checked);
}

void TestAllocationWindow::escapeWritesNothing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const TwoArenas t = twoArenas(store);
    const QStringList before = dump(store);
    bool checked = false;
    test::whenModal<AllocationWindow>([&](AllocationWindow *window) {
        checked = true;
        // Tab to "Cancel and Close", Space.
        window->cancelButton()->setFocus();
        QCOMPARE(test::keyboardTarget(window), window->cancelButton());
        test::press(Qt::Key_Space);
    });
    QVERIFY(AllocationWindow::openFor(store, t.show, nullptr));
    QVERIFY(checked);
    QCOMPARE(dump(store), before);
    QVERIFY(!sql::tableExists(store.db(), allocationstore::kAllocated));

    checked = false;
    test::whenModal<AllocationWindow>([&](AllocationWindow *) {
        checked = true;
        test::press(Qt::Key_Escape);
    });
    QVERIFY(AllocationWindow::openFor(store, t.show, nullptr));
    QVERIFY(checked);
    QCOMPARE(dump(store), before);
}

// Show > Allocate Start Times, in development mode only: the show is chosen
// with Enter and its proposal opens on the first arena.
void TestAllocationWindow::showMenuCommandInDevelopmentMode()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const TwoArenas t = twoArenas(store);
    MainWindow main(store);
    wireCommands(main);
    QVERIFY(main.isLive(Command::ShowAllocateStartTimes));
    QCOMPARE(main.commandAction(Command::ShowAllocateStartTimes)->text(), QString("&Allocate Start Times"));
    main.setDevelopmentMode(true);
    QStringList pages;
    test::whenModal<ShowChooserDialog>([](ShowChooserDialog *d) { QTest::keyClick(d->view(), Qt::Key_Return); });
    test::whenModal<AllocationWindow>([&pages](AllocationWindow *window) {
        for (int i = 0; i < window->pages()->count(); ++i)
            pages << window->pages()->tabText(i);
        pages << window->pages()->tabText(window->pages()->currentIndex());
        window->saveButton()->click();
    });
    main.runCommand(Command::ShowAllocateStartTimes);
    QCOMPARE(pages, (QStringList{"Unallocated Entries", "Main", "Outdoor", "Main"}));
    QCOMPARE(timesOf(store, t.outdoor), (QStringList{"10:10"}));
    // The status bar is cleared afterwards.
    QCOMPARE(main.progressText(), QString());
}

QTEST_MAIN(TestAllocationWindow)
#include "test_allocationwindow.moc"
