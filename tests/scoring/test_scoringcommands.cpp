// The main window's scoring commands: live once installed, and a score
// sheet opened in the frame is kept among the open sheets until it closes.

#include "commandmap.h"
#include "scoresheetwindow.h"
#include "scoringcommands.h"
#include "sheetfakes.h"
#include "testdatafolder.h"
#include "ui/mainwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace rw;
using namespace rw::test;

// Each slot builds its own data folder, main window and FakeScoringWindows on the stack, so no
// command handler or open sheet carries over from one test to the next.
class TestScoringCommands : public QObject {
    Q_OBJECT

private slots:
    void commandsBecomeLive()
    {
        TestDataFolder folder;
        MainWindow window(folder.open());
        FakeScoringWindows results;
        // The check before installScoringCommands shows the command starts greyed. Without it, the
        // loop below would also pass on a window whose commands were live from the start.
        QVERIFY(!window.isLive(Command::TestOpen));
        installScoringCommands(window, results);
        for (Command c : {Command::TestOpen, Command::ShowStartTestScoring, Command::TestTodayIsShowday})
            QVERIFY(window.isLive(c));
    }

    void anOpenSheetIsKnownUntilItCloses()
    {
        TestDataFolder folder;
        MainWindow window(folder.open());
        FakeScoringWindows results;
        installScoringCommands(window, results);
        window.show();
        const SheetSetup setup = sheetSetup({movement(1, 10, 1, QStringLiteral("N"))}, 10);
        ScoreSheetWindow *sheet = openScoreSheet(window, results, setup);
        QVERIFY(sheet);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(window.mdiArea()->subWindowList().first()->windowTitle(), QStringLiteral("Class 07 - Novice 30"));
        // isBeingScored is keyed on a pair of numbers; 41 and 501 are the pair this sheet was
        // registered under when openScoreSheet added it to the frame.
        QVERIFY(window.openScoreSheets().isBeingScored(41, 501));
        window.mdiArea()->subWindowList().first()->close();
        // Closing the sub-window only takes effect once the event loop runs. The short wait lets
        // the sheet leave the open sheets before the check.
        QTest::qWait(20);
        QVERIFY(!window.openScoreSheets().isBeingScored(41, 501));
    }
};

QTEST_MAIN(TestScoringCommands)
#include "test_scoringcommands.moc"
