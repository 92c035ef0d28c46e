// The start-times window as a user meets it: opened on a show with entries,
// a tea break inserted, a ride moved, the horse check run; the grid shows
// the times the rules worked out.

#include "startfixture.h"
#include "starttimeswindow.h"
#include "textgridmodel.h"
#include "windowfit.h"

#include <QApplication>
#include <QTableView>

using namespace rw;
using namespace rw::test::starttimes;
using rw::test::TestDataFolder;

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void breakMoveAndHorseCheck();
};

namespace {

QStringList column(QTableView *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, col).data().toString();
    return out;
}

} // namespace

void TestWindow::breakMoveAndHorseCheck()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    for (int i = 1; i <= 4; ++i)
        addRide(store, show, a, i, {{"HorseIndex", i == 4 ? 1 : i}});
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    StartTimesWindow window(store, show);
    window.show();
    QVERIFY(window.windowTitle().startsWith("Start Time Manipulation for the show on 06/06/26"));
    QCOMPARE(column(window.grid(), 3), (QStringList{"09:00", "09:07", "09:14", "09:21"}));

    // A tea break of 20 minutes after the first ride ("" refused first).
    window.grid()->setCurrentIndex(window.grid()->model()->index(0, 3));
    folder.prompts.replyText(QString("")).replyText(QString("20"));
    window.insertTeaBreak();
    QVERIFY(folder.prompts.texts().contains("This field must be numeric"));
    QCOMPARE(column(window.grid(), 9), (QStringList{"Unknown", "Tea", "Unknown", "Unknown", "Unknown"}));
    QCOMPARE(column(window.grid(), 3), (QStringList{"09:00", "09:07", "09:27", "09:34", "09:41"}));

    // The last ride moved before the second.
    window.grid()->setCurrentIndex(window.grid()->model()->index(4, 3));
    window.markMove();
    window.grid()->setCurrentIndex(window.grid()->model()->index(2, 3));
    window.pasteBefore();
    QCOMPARE(column(window.grid(), 5).mid(2), (QStringList{"4", "2", "3"}));
    QCOMPARE(column(window.grid(), 3), (QStringList{"09:00", "09:07", "09:27", "09:34", "09:41"}));

    // Rides 1 and 4 share a horse, 27 minutes apart.
    window.checkHorses();
    QVERIFY(window.conflictPanel()->isVisible());
    QCOMPARE(column(window.conflictGrid(), 13).count("Conflict"), 1);
    QCOMPARE(test::fitProblems(&window), QStringList{});
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        window.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + "/starttimes.png");
    window.closeConflicts();
    QVERIFY(!window.conflictPanel()->isVisible());
    window.accept();
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
