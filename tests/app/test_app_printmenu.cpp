// The show's paperwork on the print menu: chosen with the keyboard, a
// command runs the show selection, asks its question and opens the preview.

#include "../shell/modalhelper.h"
#include "commandwiring.h"
#include "datastore.h"
#include "reportpreviewwindow.h"
#include "rowbuilders.h"
#include "runningorderreport.h"
#include "testdatafolder.h"
#include "ui/mainwindow.h"
#include "ui/showchooserdialog.h"

#include <QTableView>
#include <QMenu>
#include <QTest>

using namespace rw;
using namespace rw::test;

// Each test function gets a fresh data folder and main window from init, removed again by cleanup,
// so what one command writes is not seen by the next test.
class TestPrintMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runningOrderFromTheKeyboard();
    void cancelledSelectionPrintsNothing();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
};

void TestPrintMenu::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    DataStore &store = *m_folder->store;
    // One show day with two classes in different arenas and one entry each, so the running order
    // needs one page per arena.
    const QDate day(2025, 6, 1);
    const qint64 show = rows::addShow(store, day, 1, {{QStringLiteral("Name"), QStringLiteral("Summer Show")}});
    const qint64 main = rows::addClass(store, show, day, QStringLiteral("1"), QStringLiteral("Prelim"), 12,
                                       {{QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    const qint64 side = rows::addClass(store, show, day, QStringLiteral("2"), QStringLiteral("Novice"), 13,
                                       {{QStringLiteral("ArenaName"), QStringLiteral("Side")}});
    rows::addClassEntry(store, show, main, 1, {{QStringLiteral("StartTime"), QStringLiteral("09:00:00")}});
    rows::addClassEntry(store, show, side, 2, {{QStringLiteral("StartTime"), QStringLiteral("09:05:00")}});
    m_window = std::make_unique<MainWindow>(store);
    wireCommands(*m_window);
    m_window->show();
}

void TestPrintMenu::cleanup()
{
    // The window goes first because it was built on the folder's store.
    m_window.reset();
    m_folder.reset();
}

void TestPrintMenu::runningOrderFromTheKeyboard()
{
    QAction *command = m_window->commandAction(Command::PrintRunningOrder);
    QVERIFY(command->isEnabled());
    // The arena-pages question is answered Yes beforehand; scriptUsedUp at the end proves it was
    // actually asked.
    m_folder->prompts.reply(Button::Yes, reports::kArenaPagesQuestion);

    QString chooserTitle;
    // Set up before the menu opens, because the chooser runs modally and the test gets control
    // back only when it closes; Return takes its current row.
    whenModal<ShowChooserDialog>([&chooserTitle](ShowChooserDialog *d) {
        chooserTitle = d->windowTitle();
        QTest::keyClick(d->view(), Qt::Key_Return);
    });
    int pages = 0;
    QString reportName;
    bool previewed = false;
    whenModal<reports::ReportPreviewWindow>([&](reports::ReportPreviewWindow *w) {
        pages = w->pageCount();
        reportName = w->report().name;
        previewed = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });

    // Show > Print Menu, then the O of "Running &Order".
    QMenu *printMenu = m_window->menu(QStringLiteral("&Show/&Print Menu"));
    QVERIFY(printMenu);
    // The menu is popped up and driven by its accelerator, so the command runs as it does from the
    // keyboard and not through runCommand.
    printMenu->popup(m_window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(printMenu));
    QTest::keyClick(printMenu, Qt::Key_O);
    // Keeps the event loop turning until the preview has been handled, or the default timeout
    // fails the test.
    QTRY_VERIFY(previewed);

    QCOMPARE(chooserTitle, QStringLiteral("Select Show"));
    QCOMPARE(reportName, QStringLiteral("Running Order"));
    QCOMPARE(pages, 2); // an arena a page
    QVERIFY(m_folder->prompts.scriptUsedUp());
}

// For each print command, escaping the show chooser ends the command before any question is asked,
// so no prompt is recorded.
void TestPrintMenu::cancelledSelectionPrintsNothing()
{
    for (Command id : {Command::PrintClassSchedule, Command::PrintEntriesList, Command::PrintRunningOrder,
                       Command::PrintEntryLabels}) {
        QVERIFY(m_window->isLive(id));
        whenModal<ShowChooserDialog>([](ShowChooserDialog *d) { QTest::keyClick(d->view(), Qt::Key_Escape); });
        m_window->runCommand(id);
        QVERIFY(m_folder->prompts.records().isEmpty());
    }
}

QTEST_MAIN(TestPrintMenu)
#include "test_app_printmenu.moc"
