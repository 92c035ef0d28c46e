// The results reports from the main window's menus, keyboard only: Show >
// Print Menu > "Results Worksheet" asks for the show, then previews; Class >
// "Preview" previews every class's results.

#include "../shell/modalhelper.h"
#include "commandwiring.h"
#include "formats.h"
#include "keyboard.h"
#include "reportpreviewwindow.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"
#include "ui/mainwindow.h"
#include "ui/showchooserdialog.h"

#include <QAction>
#include <QTableView>
#include <QMenu>
#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// Runs the report commands on a real MainWindow over a test data folder. Each modal window is
// answered by a whenModal handler registered before the command runs, and what the handlers read
// goes into a Seen, so the checks come after runCommand returns. For the worksheet, the chooser's
// handler registers the preview's handler before pressing Return, because the preview opens only
// after the chooser closes. init gives one show two classes on consecutive days, each with an
// entry and a result, so both reports come to two pages; cleanup destroys the window before its
// folder.
struct Seen {
    QString chooserCaption;
    QString title;
    int pages = 0;
    // Stays at -1, like closed at false, if the preview never opened, so the checks fail rather
    // than pass on the defaults.
    int pageAfterPageDown = -1;
    bool closed = false;
};

// Reads the preview, turns a page with the keyboard and closes it with Escape.
void readPreview(Seen &seen)
{
    whenModal<reports::ReportPreviewWindow>([&seen](reports::ReportPreviewWindow *w) {
        seen.title = w->report().name;
        seen.pages = w->pageCount();
        showActive(w);
        // PageDown from page 0 should move to page 1; Escape then closes the preview, which is
        // read back as no longer visible.
        press(Qt::Key_PageDown);
        seen.pageAfterPageDown = w->currentPage();
        press(Qt::Key_Escape);
        seen.closed = !w->isVisible();
    });
}

} // namespace

class TestReportCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void worksheetAfterTheShowIsChosen();
    void classPreviewOverEveryClass();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    qint64 m_show = 0;
};

void TestReportCommands::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    const QDate day(2024, 6, 5);
    m_show = rows::addShow(store, day, 2);
    // Two classes: two pages in either report.
    for (const QDate &date : {day, day.addDays(1)}) {
        const qint64 cls = rows::addClass(store, m_show, date, QStringLiteral("1"), QStringLiteral("Novice"), 12);
        rows::addClassEntry(store, m_show, cls, date == day ? 1 : 2);
        rows::addResult(store, m_show, date, QStringLiteral("1"), QStringLiteral("Horse"), QStringLiteral("A"));
    }
    m_window = std::make_unique<MainWindow>(store);
    wireCommands(*m_window);
    m_window->show();
}

void TestReportCommands::cleanup()
{
    m_window.reset();
    m_folder.reset();
}

void TestReportCommands::worksheetAfterTheShowIsChosen()
{
    QAction *action = m_window->commandAction(Command::PrintResultsWorksheet);
    QVERIFY(action && action->isEnabled());
    QCOMPARE(action->text(), QStringLiteral("Results &Worksheet"));
    QVERIFY(m_window->menu(QStringLiteral("&Show/&Print Menu"))->actions().contains(action));

    Seen seen;
    whenModal<ShowChooserDialog>([&seen](ShowChooserDialog *d) {
        seen.chooserCaption = d->windowTitle();
        readPreview(seen);
        QTest::keyClick(d->view(), Qt::Key_Return);
    });
    m_window->runCommand(Command::PrintResultsWorksheet);
    QCOMPARE(seen.chooserCaption, QStringLiteral("Select Show"));
    QCOMPARE(seen.title, QStringLiteral("Results Worksheet"));
    QCOMPARE(seen.pages, 2);
    QCOMPARE(seen.pageAfterPageDown, 1);
    QVERIFY(seen.closed);
    // Any Warning or Error raised along the way fails the test with the text of the message.
    for (const auto &record : m_folder->prompts.records())
        QVERIFY2(record.kind != MessageKind::Warning && record.kind != MessageKind::Error, qPrintable(record.text));
}

void TestReportCommands::classPreviewOverEveryClass()
{
    QAction *action = m_window->commandAction(Command::ClassPreview);
    QVERIFY(action && action->isEnabled());
    QCOMPARE(action->text(), QStringLiteral("&Preview"));
    QVERIFY(m_window->menu(QStringLiteral("&Class"))->actions().contains(action));

    Seen seen;
    readPreview(seen);
    m_window->runCommand(Command::ClassPreview);
    QCOMPARE(seen.title, QStringLiteral("Class Results"));
    QCOMPARE(seen.pages, 2);
    QCOMPARE(seen.pageAfterPageDown, 1);
    QVERIFY(seen.closed);

    // An empty class table: the message, and no preview.
    sql::exec(m_window->store().db(), QStringLiteral("DELETE FROM ClassRecords"), {});
    sql::exec(m_window->store().db(), QStringLiteral("DELETE FROM Classes"), {});
    m_window->runCommand(Command::ClassPreview);
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("No Class records to Preview"));
}

QTEST_MAIN(TestReportCommands)
#include "test_reportcommands.moc"
