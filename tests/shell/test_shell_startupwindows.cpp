/*
 * Runs StartupWindows in-process against a test data folder to check what the user sees before any
 * main window exists: the message box for a failed integrity check, its help, and the progress
 * window of a full check. test::whenModal answers the box as soon as it opens, while a
 * zero-interval timer samples the progress window during openDataStore. Each test drops the
 * fixture's own store before opening a second DataStore on the same folder.
 */
#include "ddl.h"
#include "messageboxprompts.h"
#include "modalhelper.h"
#include "sql.h"
#include "testdatafolder.h"
#include "ui/startupwindows.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTextBrowser>

using namespace rw;

// What the start-up shows before the main window exists.
class TestStartupWindows : public QObject {
    Q_OBJECT
private slots:
    void helpOfTheIntegrityBoxOpensItsTopic();
    void fullCheckShowsProgress();
};

void TestStartupWindows::helpOfTheIntegrityBoxOpensItsTopic()
{
    test::TestDataFolder f;
    // With Teams gone, the next open fails its integrity check and shows the box this test
    // answers.
    sql::run(f.open().db(), QStringLiteral("DROP TABLE Teams"));
    f.store.reset();

    MessageBoxPrompts boxes;
    StartupWindows startup(&boxes);
    bool asked = false;
    // The handler records whether the box names the Teams table, then presses Help, the path under
    // test.
    test::whenModal<QMessageBox>([&](QMessageBox *box) {
        asked = box->text().contains(QStringLiteral("Integrity check failed for: Teams"));
        box->button(QMessageBox::Help)->click();
    });
    DataStore store(boxes, f.clock);
    // openDataStore returns false when the integrity check fails.
    QVERIFY(!startup.openDataStore(store, f.paths));
    QVERIFY(asked);
    // No main window yet, and still the help shows the box's topic.
    QVERIFY(startup.help().isVisible());
    // The message prints the URL actually shown, so a wrong topic is easy to see.
    QVERIFY2(startup.help().currentUrl().toString().contains(QStringLiteral("7289")),
             qPrintable(startup.help().currentUrl().toString()));
}

void TestStartupWindows::fullCheckShowsProgress()
{
    test::TestDataFolder f;
    f.open();
    f.store.reset();
    // The same session marker the process test writes, here at the path the folder reports, to
    // force the full check.
    QFile marker(f.paths.sessionMarkerFile());
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();

    StartupWindows startup(nullptr);
    DataStore store(f.prompts, f.clock);
    // The check lets events through at each step: a timer sees the window.
    int highestShown = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QProgressDialog *w = startup.progressWindow(); w && w->isVisible())
            highestShown = std::max(highestShown, w->value());
    });
    // A zero-interval timer fires only when events are processed, so highestShown above 0 proves
    // the window was both visible and advanced while the check ran.
    watch.start(0);
    QVERIFY(startup.openDataStore(store, f.paths));
    watch.stop();
    QVERIFY(store.lastStartCheckedInFull());
    QVERIFY2(highestShown > 0, qPrintable(QString::number(highestShown)));
    QVERIFY(!startup.progressWindow()); // gone once the data store is open
}

QTEST_MAIN(TestStartupWindows)
#include "test_shell_startupwindows.moc"
