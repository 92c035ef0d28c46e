/*
 * Drives the index repair window the way a user would and checks what it shows. Each test builds
 * its own DamagedFolder and window, presses keys or clicks buttons, then reads back labels, button
 * states, focus and the modal boxes the window raises. Message boxes and the log viewer run their
 * own event loops, so the helpers poll for the active modal widget with a timer and act on it from
 * inside that loop. The repairFinished spy counts finished runs, with 0 after a completed repair
 * and 1 after a refused one. Screenshots are written only when the environment names a folder.
 */
#include "damagedfolder.h"
#include "instancelock.h"
#include "ui/logviewer.h"
#include "ui/repairwindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace rw;
using rw::indexmend::LogViewer;
using rw::indexmend::RepairWindow;
using rw::test::DamagedFolder;

namespace {

// Saves a picture of the window when RINGWELL_SCREENSHOTS names a folder
// (run under Xvfb to look at the windows).
void screenshot(QWidget *w, const QString &name)
{
    // An unset or empty variable skips the save, so ordinary runs write no image files.
    const QString folder = qEnvironmentVariable("RINGWELL_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Waits for a modal window of type T and hands it to `act`. A timer does the
// looking, since the window runs its own event loop until it is closed.
template <typename T>
bool handleNextModal(const std::function<void(T *)> &act)
{
    bool done = false;
    QTimer poll;
    // The lambda captures poll and done by reference. Both stay alive because qWaitFor keeps
    // processing events in this frame until done is set or the wait ends.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // The timer is stopped before act runs, so it cannot fire again while act closes the
            // dialog and hand over a second modal of the same type.
            poll.stop();
            act(w);
            done = true;
        }
    });
    poll.start(20);
    // The timer polls every 20 ms. The wait gives up after 60000 ms, and then the function returns
    // false without having called act.
    return QTest::qWaitFor([&] { return done; }, 60000);
}

// Answers the next message box with OK and hands back its text.
QString acceptNextMessage()
{
    QString text;
    const bool seen = handleNextModal<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        screenshot(box, QStringLiteral("indexmend-message"));
        box->accept();
    });
    // On a timeout the result is a readable placeholder rather than an empty string, so the
    // caller's QCOMPARE failure says that no box appeared.
    return seen ? text : QStringLiteral("(no message box)");
}

} // namespace

class TestIndexmendWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsTextsAndStartFocused();
    void repairRunsOnAWorkerThreadThenOffersTheLog();
    void refusedWhileTheFolderIsHeldThenRuns();
};

void TestIndexmendWindow::opensWithItsTextsAndStartFocused()
{
    DamagedFolder f;
    RepairWindow w(f.paths());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Repair Database Index"));
    QStringList texts;
    // Only labels visible within the window are kept. The comparison with explanation() depends on
    // the order in which findChildren yields them.
    for (QLabel *l : w.findChildren<QLabel *>()) {
        if (l->isVisibleTo(&w))
            texts << l->text();
    }
    QCOMPARE(texts, RepairWindow::explanation(f.paths().ringwell));
    // Beyond matching explanation(), two lines are pinned to literal wording, so a change made
    // only inside explanation() cannot pass unnoticed. The path appears with native separators,
    // which are backslashes on Windows.
    QCOMPARE(texts.at(1), QStringLiteral("Remember that up to date backups should always be maintained of all the files in ")
                              + QDir::toNativeSeparators(f.paths().ringwell));
    QCOMPARE(texts.at(2), QStringLiteral("The error \"Index out of date\" can be caused by the sudden interruption of "
                                         "processing - perhaps by a power cut"));
    QCOMPARE(w.startButton()->text(), QStringLiteral("Start repair utility"));
    QCOMPARE(w.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(w.closeButton()->text(), QStringLiteral("Close"));
    // The log button stays hidden until a repair has run.
    QVERIFY(!w.viewLogButton()->isVisible());
    // QTRY_COMPARE retries because focus is settled by events that arrive after show() returns.
    QTRY_COMPARE(QApplication::focusWidget(), w.startButton());
    QVERIFY(w.width() <= 1366 && w.height() <= 768);
    screenshot(&w, QStringLiteral("indexmend-window"));

    // Cancel ends the window without touching the folder.
    QTest::keyClick(w.cancelButton(), Qt::Key_Space);
    // Cancel only hides the window. The missing log file proves that no repair step ran.
    QVERIFY(!w.isVisible());
    QVERIFY(!QFileInfo::exists(f.dataFolder() + QStringLiteral("/indexmend.log")));
}

void TestIndexmendWindow::repairRunsOnAWorkerThreadThenOffersTheLog()
{
    DamagedFolder f;
    // The dropped index gives the repair something to find. The log is later checked for "Index
    // Riders_RiderKey is missing".
    f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
    RepairWindow w(f.paths());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QTRY_COMPARE(QApplication::focusWidget(), w.startButton());
    QSignalSpy finished(&w, &RepairWindow::repairFinished);

    // Enter presses the focused Start button.
    QTest::keyClick(w.startButton(), Qt::Key_Return);
    // These checks run as soon as keyClick returns, while the repair is still busy. Start, Cancel
    // and Close are all disabled so that no second run or early close can begin.
    QVERIFY(w.isRunning());
    for (QPushButton *b : {w.startButton(), w.cancelButton(), w.closeButton()})
        QVERIFY(!b->isEnabled());
    screenshot(&w, QStringLiteral("indexmend-running"));

    // The completion box is modal. acceptNextMessage waits for it and presses OK, and only then is
    // the repairFinished signal awaited.
    QCOMPARE(acceptNextMessage(), QStringLiteral("Process Completed\nCheck Log File for details"));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), 0);
    // After a run the Cancel button reads Close and Start is enabled again, so the repair can be
    // repeated.
    QCOMPARE(w.cancelButton()->text(), QStringLiteral("Close"));
    QVERIFY(w.viewLogButton()->isVisible());
    QVERIFY(w.startButton()->isEnabled());
    QTRY_COMPARE(w.focusWidget(), w.viewLogButton());
    screenshot(&w, QStringLiteral("indexmend-after-run"));

    // The log opens read-only; afterwards the focus is on Close.
    QString logText;
    bool readOnly = false;
    // The viewer opens modally inside the keyClick below, and that call returns only after the
    // viewer closes. The watcher therefore has to be scheduled beforehand, and singleShot(0)
    // starts it from the event loop the viewer's exec runs.
    QTimer::singleShot(0, [&] {
        handleNextModal<LogViewer>([&](LogViewer *viewer) {
            logText = viewer->text();
            readOnly = viewer->findChild<QPlainTextEdit *>()->isReadOnly();
            screenshot(viewer, QStringLiteral("indexmend-log"));
            viewer->reject();
        });
    });
    QTest::keyClick(w.viewLogButton(), Qt::Key_Return);
    // When keyClick returns, the viewer has been rejected, so logText and readOnly already hold
    // what the watcher read.
    QVERIFY(readOnly);
    QVERIFY(logText.contains(QLatin1String("found: Index Riders_RiderKey is missing")));
    QVERIFY(logText.contains(QLatin1String("==== sound and complete")));
    // Once the viewer closes, focus goes to the cancel button, which now reads Close.
    QTRY_COMPARE(w.focusWidget(), w.cancelButton());

    // A second repair may follow the first.
    QTest::mouseClick(w.startButton(), Qt::LeftButton);
    QCOMPARE(acceptNextMessage(), QStringLiteral("Process Completed\nCheck Log File for details"));
    QTRY_COMPARE(finished.size(), 2);
}

void TestIndexmendWindow::refusedWhileTheFolderIsHeldThenRuns()
{
    DamagedFolder f;
    f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
    // The test takes the folder's instance lock itself, as a running Ringwell would hold it.
    // tryLock must succeed, or the refusal case is never set up.
    auto ringwell = std::make_unique<InstanceLock>(f.paths().lockFile());
    QVERIFY(ringwell->tryLock());
    RepairWindow w(f.paths());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy finished(&w, &RepairWindow::repairFinished);

    QTest::keyClick(w.startButton(), Qt::Key_Return);
    QCOMPARE(acceptNextMessage(),
             QStringLiteral("Ringwell is running on this data folder - close it and start the repair again"));
    QTRY_COMPARE(finished.size(), 1);
    // The refusal happens before any work starts: the code is 1, no log is written and no
    // ringwell-backup file is made.
    QCOMPARE(finished.first().first().toInt(), 1);
    QVERIFY(!QFileInfo::exists(f.dataFolder() + QStringLiteral("/indexmend.log")));
    QVERIFY(f.filesStartingWith(QStringLiteral("ringwell-backup")).isEmpty());

    // Once it is closed, the repair runs.
    ringwell.reset();
    QTest::mouseClick(w.startButton(), Qt::LeftButton);
    QCOMPARE(acceptNextMessage(), QStringLiteral("Process Completed\nCheck Log File for details"));
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finished.last().first().toInt(), 0);
}

QTEST_MAIN(TestIndexmendWindow)
#include "test_indexmend_window.moc"
