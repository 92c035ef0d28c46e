/*
 * Drives the main window through its commands without a person: menus, shortcuts, greyed commands,
 * development mode, the status bar, the show chooser and class picker, score sheets in the frame,
 * and help. Each test gets a new data folder from init. The window is built on first use by
 * window() and destroyed before the folder in cleanup. Dialogs that runCommand opens modally are
 * scripted with whenModal, which is armed before runCommand because the command does not return
 * until the dialog closes. Message boxes are answered in advance through the folder's prompts,
 * which also record every message for the checks.
 */
#include "developmentmode.h"
#include "modalhelper.h"
#include "rowbuilders.h"
#include "testdatafolder.h"
#include "testlibrarycompanion.h"
#include "ui/helpwindow.h"
#include "ui/mainwindow.h"
#include "ui/passworddialog.h"
#include "ui/showchooserdialog.h"
#include "ui/showclasspickerdialog.h"
#include "ui/tablesstatusdialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTableView>
#include <QTextBrowser>

using namespace rw;
using namespace rw::test;

namespace {

// "Menu/Sub menu/Caption" for every command, in menu order; a trailing
// " [dev]" marks commands shown only in development mode.
void walk(const QMenu *menu, const QString &path, QStringList &out)
{
    // Only actions without a sub-menu produce lines. A sub-menu adds its text to the path and
    // produces no line of its own; separators add nothing.
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            walk(a->menu(), path + QLatin1Char('/') + a->text(), out);
            continue;
        }
        // An action hidden outside development mode is still in the menu, so it is listed with the
        // mark rather than left out.
        out << path + QLatin1Char('/') + a->text() + (a->isVisible() ? QString() : QStringLiteral(" [dev]"));
    }
}

// Paths start from the titles of the top-level menus, in the order topLevelMenus gives them.
QStringList menuMap(const MainWindow &w)
{
    QStringList out;
    for (QMenu *m : w.topLevelMenus())
        walk(m, m->title(), out);
    return out;
}

// The list is compared whole and in order. Adding, moving or renaming a command, or moving its
// ampersand, needs the same change here.
const QStringList kExpectedMenus = {
    "&File/&Preferences",
    "&File/Import Existing Data Folder…",
    "&File/&Database…",
    "&File/Make a Donation",
    "&File/E&xit Ringwell!",
    "&Show/&New",
    "&Show/Open &Entries",
    "&Show/Manage &Start Times",
    "&Show/Start &Test Scoring",
    "&Show/Open &Classes",
    "&Show/&Delete Show",
    "&Show/&Edit Show Details",
    "&Show/Enter &Manual Scoring",
    "&Show/&Live Results…",
    "&Show/&Print Menu/&Entries List",
    "&Show/&Print Menu/Class &Schedule",
    "&Show/&Print Menu/Entry &Labels",
    "&Show/&Print Menu/Running &Order",
    "&Show/&Print Menu/Show &Results",
    "&Show/&Print Menu/Results &Worksheet",
    "&Show/&Print Menu/&BD Results Old Format",
    "&Show/E&xport Menu/&Entries List",
    "&Show/E&xport Menu/Class &Schedule",
    "&Show/E&xport Menu/&BD Information",
    "&Show/E&xport Menu/BD &Info without results",
    "&Show/E&xport Menu/&RDA Format",
    "&Show/E&xport Menu/BD &Word Old Format",
    "&Show/E&xport Menu/BD E&xcel Format",
    "&Show/E&xport Menu/&ODE Excel Format",
    "&Show/Pu&blishing Menu/Publish &Shows",
    "&Show/Pu&blishing Menu/&Publish Entries",
    "&Show/Pu&blishing Menu/Publish &Results",
    "&Show/Pu&blishing Menu/Email &Times",
    "&Show/Pu&blishing Menu/&Email Results",
    "&Show/&Allocate Start Times [dev]",
    "&Show/E&venting/&Convert Show To One Day Event",
    "&Show/Team &Quest/Team &Names",
    "&Show/Team &Quest/Team &Members",
    "&Show/Team &Quest/Team &Rank and Export",
    "&Class/&New",
    "&Class/&Open",
    "&Class/&Preview",
    "&Test/Today is &Showday",
    "&Test/&Open",
    "&Test/&Preview",
    "&Data/&Judges/Judges &Maintenance",
    "&Data/&Judges/Judges &Duplicated?",
    "&Data/&Riders/Riders &Maintenance",
    "&Data/&Riders/Riders &Export",
    "&Data/&Riders/Rider &Import",
    "&Data/&Riders/Rider &Duplicates?",
    "&Data/&Riders/Rider Import from &XLS (Beta)",
    "&Data/&Horses/Horses &Maintenance",
    "&Data/&Horses/Horse &Import",
    "&Data/&Horses/Horse &Duplicates?",
    "&Data/&Horses/Horse Import From & XLS (Beta)",
    "&Data/&Owners/Owners &Maintenance",
    "&Data/Team &Quest/Team Name &Maintenance",
    "&Data/&Check the Show Database",
    "&Data/&Tests [dev]",
    "&Data/&Validate Tests [dev]",
    "&Data/Preview Tests [dev]",
    "&Data/Tables &Status [dev]",
    "&Data/&Print Test List [dev]",
    "&Window/&Cascade",
    "&Window/Tile &Horizontally",
    "&Window/Tile &Vertically",
    "&Window/&Minimize All",
    "&Window/&Arrange All",
    "&Help/&Help",
    "&Help/&About...",
};

// The first test of the built-in library.
int aLibraryTest(const DataStore &store)
{
    // Walks organisations, then their standards, then their tests, and stops at the first test
    // found. Returns 0 when no standard has any test.
    const TestLibrary &lib = testLibraryOf(store);
    for (const LibraryOrganisation &o : lib.organisations()) {
        for (const LibraryStandard &s : lib.standardsOf(o.fcc)) {
            const QList<LibraryTest> tests = lib.testsOf(s.standardFcc);
            if (!tests.isEmpty())
                return tests.first().testNumber;
        }
    }
    return 0;
}

} // namespace

// Qt Test runs the private slots in declaration order, calling init before each slot and cleanup
// after it.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checkTheShowDatabaseOnDemand();

    void menusCarryTheWholeCommandMap();
    void shortcutsOfTheClassMenu();
    void commandsWithoutTheirWindowAreGreyed();
    void developmentCommandsNeedTheInstallationSetting();
    void statusBarPanels();

    void cancelledShowSelectionEndsTheCommandQuietly();
    void equoShowOnlyShowsTheEquoMessage();
    void chosenShowReachesTheCommand();
    void noShowOffersToCreateOne();
    void testEditorAsksForThePassword();
    void tablesStatusWindowShowsAnEdit();

    void startTestScoringOpensTheChosenClass();
    void pickerRefusesWithoutAClassAndAsksBeforeLeaving();

    void scoreSheetsAreKnownUntilTheyClose();
    void tilingArrangesTheSheets();
    void closingTheProgramClosesTheSheetsFirst();

    void helpShowsTopicsAndTheContents();
    void f1ShowsTheTopicOfTheFocusedWindow();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    // Stays empty until window() is first called in a test.
    std::unique_ptr<MainWindow> m_window;

    DataStore &store() { return *m_folder->store; }
    // The window is built lazily. A test can therefore change the installation first, and tests
    // that need development mode build their own window after setting the password.
    MainWindow &window()
    {
        if (!m_window)
            m_window = std::make_unique<MainWindow>(store());
        return *m_window;
    }
};

void TestMainWindow::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
}

void TestMainWindow::cleanup()
{
    // The window is released before the folder whose store it was built on.
    m_window.reset();
    m_folder.reset();
}

void TestMainWindow::menusCarryTheWholeCommandMap()
{
    QCOMPARE(menuMap(window()), kExpectedMenus);
    QCOMPARE(window().windowTitle(), QStringLiteral("Ringwell!"));
}

void TestMainWindow::shortcutsOfTheClassMenu()
{
    // Only the two Class menu commands carry shortcuts. Counting over the whole command map
    // catches any third shortcut.
    QCOMPARE(window().commandAction(Command::ClassNew)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(window().commandAction(Command::ClassOpen)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    int withShortcut = 0;
    for (const CommandDef &def : commandMap())
        withShortcut += window().commandAction(def.id)->shortcut().isEmpty() ? 0 : 1;
    QCOMPARE(withShortcut, 2);
}

void TestMainWindow::commandsWithoutTheirWindowAreGreyed()
{
    // These commands already have a handler in a new window with no score sheets or other windows
    // added. Every other command must be greyed and carry the "Not available yet" tip.
    const QList<Command> live = {Command::DatabaseInfo,        Command::MakeDonation,        Command::Exit,
                                 Command::DataTablesStatus,    Command::DataCheckDatabase,
                                 Command::WindowCascade,
                                 Command::WindowTileHorizontally, Command::WindowTileVertically,
                                 Command::WindowMinimizeAll,   Command::WindowArrangeAll,
                                 Command::HelpContents,        Command::HelpAbout};
    for (const CommandDef &def : commandMap()) {
        QAction *a = window().commandAction(def.id);
        const bool expectLive = live.contains(def.id);
        // Hidden development commands are never enabled.
        QVERIFY2(a->isEnabled() == (expectLive && !def.developmentOnly), qPrintable(def.caption));
        // The tip depends on the live list alone. Tables Status is live but development-only, so
        // it is disabled and hidden, yet it keeps its normal tip.
        QCOMPARE(a->toolTip() == QLatin1String("Not available yet"), !expectLive);
    }
    // A window built later makes its command live.
    bool ran = false;
    // setCommandHandler both enables the action and replaces the "Not available yet" tip.
    window().setCommandHandler(Command::ClassPreview, [&ran] { ran = true; });
    QAction *preview = window().commandAction(Command::ClassPreview);
    QVERIFY(preview->isEnabled());
    QVERIFY(preview->toolTip() != QLatin1String("Not available yet"));
    preview->trigger();
    QVERIFY(ran);
    // A greyed command does nothing even when asked directly.
    window().runCommand(Command::ClassNew);
    // No message was recorded, so the greyed ClassNew did nothing at all, not even ask a question.
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestMainWindow::developmentCommandsNeedTheInstallationSetting()
{
    // The test folder has no development password. So every command not marked developmentOnly is
    // visible, and every marked one is hidden.
    QVERIFY(!window().developmentMode());
    for (const CommandDef &def : commandMap())
        QCOMPARE(window().commandAction(def.id)->isVisible(), !def.developmentOnly);

    // Development mode is set for the installation, not by a switch in the program.
    QVERIFY(devmode::setPassword(store().paths(), QStringLiteral("secret")));
    // The development password is read when a window is built, so a second window is built after
    // it is set.
    MainWindow developer(store());
    QVERIFY(developer.developmentMode());
    for (const CommandDef &def : commandMap())
        QVERIFY(developer.commandAction(def.id)->isVisible());
    QStringList tools;
    // The three tools are looked for by text among all of the window's actions, and all three must
    // be visible.
    for (QAction *a : developer.findChildren<QAction *>()) {
        if (a->isVisible() && (a->text() == QLatin1String("Query Test") || a->text() == QLatin1String("Run TestIt")
                               || a->text() == QLatin1String("Test Connect")))
            tools << a->text();
    }
    // findChildren gives no set order, so the names are sorted before comparing.
    tools.sort();
    QCOMPARE(tools, QStringList({"Query Test", "Run TestIt", "Test Connect"}));
}

void TestMainWindow::checkTheShowDatabaseOnDemand()
{
    // A new folder passes the check, and the only message is the information text.
    window().runCommand(Command::DataCheckDatabase);
    QCOMPARE(m_folder->prompts.texts(),
             QStringList{QStringLiteral("The show database has been checked: no damage was found.")});
    m_folder->prompts.clear();
    // Dropping one index is enough damage. The check then shows exactly one message: an error with
    // help topic 7289 that names the missing index.
    sql::run(store().db(), QStringLiteral("DROP INDEX Entries_ShowBridleNumber"));
    window().runCommand(Command::DataCheckDatabase);
    QCOMPARE(m_folder->prompts.records().size(), 1);
    QCOMPARE(m_folder->prompts.records().first().kind, MessageKind::Error);
    QCOMPARE(m_folder->prompts.records().first().helpTopic, 7289);
    QVERIFY(m_folder->prompts.lastText().contains(QStringLiteral("Index Entries_ShowBridleNumber is missing")));
}

// The progress text, the step text and the bar are separate panels. clearProgress empties both
// texts and returns the bar to 0, and the bar keeps a width of 50.
void TestMainWindow::statusBarPanels()
{
    MainWindow &w = window();
    w.setProgressText(QStringLiteral("Setting Up Files"));
    w.setStepText(QStringLiteral("Preparing Start Time Table"));
    w.setProgress(10);
    QCOMPARE(w.progressText(), QStringLiteral("Setting Up Files"));
    QCOMPARE(w.stepText(), QStringLiteral("Preparing Start Time Table"));
    auto *bar = w.findChild<QProgressBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->value(), 10);
    QCOMPARE(bar->width(), 50);
    w.clearProgress();
    QVERIFY(w.progressText().isEmpty());
    QVERIFY(w.stepText().isEmpty());
    QCOMPARE(bar->value(), 0);
}

// Rejecting the chooser leaves no show selected (0), shows no message and never reaches the
// handler.
void TestMainWindow::cancelledShowSelectionEndsTheCommandQuietly()
{
    rows::addShow(store(), QDate(2025, 6, 1));
    bool ran = false;
    window().setCommandHandler(Command::ShowOpenEntries, [&ran] { ran = true; });
    // Armed before runCommand, which does not return until the chooser is closed.
    whenModal<ShowChooserDialog>([](ShowChooserDialog *d) { d->reject(); });
    window().runCommand(Command::ShowOpenEntries);
    QVERIFY(!ran);
    QCOMPARE(window().state().selectedShow, 0);
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestMainWindow::equoShowOnlyShowsTheEquoMessage()
{
    // The show is made with BridleNumberEndOfSet 0. Choosing it ends Manage Start Times with one
    // message instead of calling the handler.
    rows::addShow(store(), QDate(2025, 6, 1), 1, {{"BridleNumberEndOfSet", 0}});
    bool ran = false;
    window().setCommandHandler(Command::ShowManageStartTimes, [&ran] { ran = true; });
    whenModal<ShowChooserDialog>([](ShowChooserDialog *d) { d->chooseCurrent(); });
    window().runCommand(Command::ShowManageStartTimes);
    QVERIFY(!ran);
    QCOMPARE(m_folder->prompts.texts(),
             QStringList({QStringLiteral("Selected Show has been defined as an Equo show so \r\n"
                                         "Manage Start Times has been disabled for this show.")}));
}

void TestMainWindow::chosenShowReachesTheCommand()
{
    rows::addShow(store(), QDate(2025, 5, 1));
    const qint64 newest = rows::addShow(store(), QDate(2025, 6, 1));
    qint64 seen = 0;
    QString caption;
    // The handler reads the selected show from the window's state, so the chooser must have set it
    // before the handler runs.
    window().setCommandHandler(Command::ShowManageStartTimes, [&] { seen = window().state().selectedShow; });
    // Enter on the first (newest) show chooses it.
    whenModal<ShowChooserDialog>([&caption](ShowChooserDialog *d) {
        caption = d->windowTitle();
        QTest::keyClick(d->view(), Qt::Key_Return);
    });
    window().runCommand(Command::ShowManageStartTimes);
    QCOMPARE(caption, QStringLiteral("Select Show"));
    QCOMPARE(seen, newest);
    // The chosen show's date is also kept as text: 1 June 2025 gives 01/06/25.
    QCOMPARE(window().state().showDateText, QStringLiteral("01/06/25"));
}

void TestMainWindow::noShowOffersToCreateOne()
{
    bool created = false;
    bool opened = false;
    window().setCommandHandler(Command::ShowNew, [&created] { created = true; });
    window().setCommandHandler(Command::ShowOpenClasses, [&opened] { opened = true; });
    // With no shows at all, the "No Show Entries" question is answered Yes in advance. That runs
    // ShowNew in place of the command asked for, whose handler never runs.
    m_folder->prompts.reply(Button::Yes, QStringLiteral("No Show Entries"));
    window().runCommand(Command::ShowOpenClasses);
    QVERIFY(created);
    QVERIFY(!opened);
}

void TestMainWindow::testEditorAsksForThePassword()
{
    QVERIFY(devmode::setPassword(store().paths(), QStringLiteral("secret")));
    MainWindow developer(store());
    int opened = 0;
    developer.setCommandHandler(Command::DataTests, [&opened] { ++opened; });

    // A wrong password empties the entry and keeps the dialog; the right one opens the editor.
    QString entryAfterWrong = QStringLiteral("unset");
    whenModal<PasswordDialog>([&entryAfterWrong](PasswordDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Password Dialog"));
        QCOMPARE(d->passwordEdit()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(d->passwordEdit(), QStringLiteral("guess"));
        d->accept();
        // The entry is read straight after the wrong try, before the right password is typed into
        // it.
        entryAfterWrong = d->passwordEdit()->text();
        QVERIFY(d->isVisible());
        QTest::keyClicks(d->passwordEdit(), QStringLiteral("secret"));
        d->accept();
    });
    developer.runCommand(Command::DataTests);
    QCOMPARE(entryAfterWrong, QString());
    // The only message is "Invalid Password", shown once for the wrong try.
    QCOMPARE(m_folder->prompts.texts(), QStringList({QStringLiteral("Invalid Password")}));
    QCOMPARE(opened, 1);

    // Cancel opens nothing.
    whenModal<PasswordDialog>([](PasswordDialog *d) { d->reject(); });
    developer.runCommand(Command::DataTests);
    // The count stays at the 1 from the right password.
    QCOMPARE(opened, 1);
}

void TestMainWindow::tablesStatusWindowShowsAnEdit()
{
    QVERIFY(devmode::setPassword(store().paths(), QStringLiteral("secret")));
    MainWindow developer(store());
    // Classes is put into Edit through the store first, so the dialog must report it while the
    // other tables show Browse.
    store().setEditState(QStringLiteral("Classes"), QStringLiteral("Edit"));
    QHash<QString, QString> status;
    QHash<QString, bool> ticked;
    bool userCheckable = false;
    // The dialog is read inside the modal action, before reject closes it. All lines are gathered
    // by caption, so the checks below do not depend on their order.
    whenModal<TablesStatusDialog>([&](TablesStatusDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Tables Status"));
        const TablesStatusModel *m = d->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tables Active"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Status"));
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex caption = m->index(r, 0);
            status.insert(caption.data().toString(), m->index(r, 1).data().toString());
            ticked.insert(caption.data().toString(), caption.data(Qt::CheckStateRole).toInt() == Qt::Checked);
            userCheckable |= m->flags(caption).testFlag(Qt::ItemIsUserCheckable);
        }
        d->reject();
    });
    developer.runCommand(Command::DataTablesStatus);
    QCOMPARE(status.size(), 16);
    QCOMPARE(status.value("Classes"), QStringLiteral("Edit"));
    QCOMPARE(status.value("Shows"), QStringLiteral("Browse"));
    QVERIFY(ticked.value("Tests")); // the test library is open
    QVERIFY(ticked.value("ClassEntries"));
    // No line may be user-checkable.
    QVERIFY(!userCheckable);
}

void TestMainWindow::startTestScoringOpensTheChosenClass()
{
    const int test = aLibraryTest(store());
    QVERIFY(test > 0);
    // A show of 2 days from 14 June. Class 02, on the second day, is added before class 01, on the
    // first, so the picker's date order is tested rather than the order of insertion.
    const qint64 show = rows::addShow(store(), QDate(2025, 6, 14), 2);
    rows::addClass(store(), show, QDate(2025, 6, 15), QStringLiteral("02"), QStringLiteral("Second day"), test);
    const qint64 wanted =
        rows::addClass(store(), show, QDate(2025, 6, 14), QStringLiteral("01"), QStringLiteral("First day"), test);

    QList<ScoringContext> opened;
    // The opener is replaced so the chosen class is recorded in place of a real score sheet being
    // opened.
    window().setScoreSheetOpener([&opened](const ScoringContext &c) { opened << c; });
    QVERIFY(window().commandAction(Command::ShowStartTestScoring)->isEnabled());
    QVERIFY(window().commandAction(Command::TestTodayIsShowday)->isEnabled());

    // The picker's whenModal is armed inside the chooser's action, before chooseCurrent. The
    // picker only opens after the chooser closes, and runCommand does not return in between.
    whenModal<ShowChooserDialog>([](ShowChooserDialog *d) {
        whenModal<ShowClassPickerDialog>([](ShowClassPickerDialog *p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Show Class Selection"));
            QCOMPARE(p->list()->count(), 3); // the empty row and the two classes
            QCOMPARE(p->list()->currentIndex(), 0);
            p->settleOn(1); // class 01, in date order first
            p->accept();
        });
        d->chooseCurrent();
    });
    window().runCommand(Command::ShowStartTestScoring);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().classFcc, wanted);
    QCOMPARE(opened.first().testNumber, test);
    QCOMPARE(opened.first().sheetCaption(), QStringLiteral("Class 01 - First day"));
    // Scoring runs from the show's first day to its last: a 2-day show from 14 June ends on 15
    // June.
    QCOMPARE(window().state().scoringFrom, QDate(2025, 6, 14));
    QCOMPARE(window().state().scoringTo, QDate(2025, 6, 15));
    // The shows are named in a box for a show of two days.
    QCOMPARE(m_folder->prompts.texts(), QStringList({QStringLiteral("14 Jun 2025 - 15 Jun 2025")}));

    // "Today is Showday" (15/06/2025 on the test clock) needs no show.
    opened.clear();
    whenModal<ShowClassPickerDialog>([](ShowClassPickerDialog *p) {
        // Only the blank line and class 02 are listed; class 01 is on another day.
        QCOMPARE(p->list()->count(), 2);
        p->settleOn(1);
        p->accept();
    });
    window().runCommand(Command::TestTodayIsShowday);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().classIdentifier, QStringLiteral("02"));
}

// The picker is built directly, with a rule that refuses a class already being scored. settleOn
// runs the rule, so a refused row leaves nothing picked, and accept keeps the dialog open.
void TestMainWindow::pickerRefusesWithoutAClassAndAsksBeforeLeaving()
{
    const int test = aLibraryTest(store());
    const qint64 show = rows::addShow(store(), QDate(2025, 6, 15));
    const qint64 cls =
        rows::addClass(store(), show, QDate(2025, 6, 15), QStringLiteral("01"), QStringLiteral("Prelim"), test);
    OpenScoreSheets sheets;
    // The sheet is registered under the class key and test number, the pair the rule checks with
    // isBeingScored.
    sheets.add({cls, test, QStringLiteral("01"), QString()});
    const QList<PickerRow> rows{PickerRow{}, PickerRow{QStringLiteral("01"), QStringLiteral("Prelim"), cls, test}};
    auto rule = [&](const PickerRow &row) -> std::optional<PickedClass> {
        if (sheets.isBeingScored(row.classFcc, row.testNumber)) {
            m_folder->prompts.error(QStringLiteral("is already being scored"));
            return std::nullopt;
        }
        return PickedClass{row.classFcc, row.testNumber, row.description, {}};
    };
    ShowClassPickerDialog picker(rows, rule, m_folder->prompts);
    picker.show();

    picker.settleOn(1); // already open in a sheet: refused
    QVERIFY(!picker.picked());
    picker.accept();
    QVERIFY(picker.isVisible());
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Please select a Class"));

    // Leaving without a class asks first; Cancel stays, OK leaves.
    m_folder->prompts.reply(Button::Cancel, QStringLiteral("You are trying to Exit without selecting a class"));
    picker.reject();
    QVERIFY(picker.isVisible());
    m_folder->prompts.reply(Button::Ok, QStringLiteral("You are trying to Exit"));
    picker.reject();
    QVERIFY(!picker.isVisible());
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    // The question about leaving is a warning.
    QCOMPARE(m_folder->prompts.records().last().kind, MessageKind::Warning);
}

void TestMainWindow::scoreSheetsAreKnownUntilTheyClose()
{
    // The sheet is registered under class 12 and test 101 as it is added. Test 102 of the same
    // class is a different pair and stays free.
    QMdiSubWindow *sub = window().addScoreSheet(new QLabel(QStringLiteral("sheet")),
                                                {12, 101, QStringLiteral("01"), QStringLiteral("Class 01")});
    QVERIFY(window().openScoreSheets().isBeingScored(12, 101));
    QVERIFY(!window().openScoreSheets().isBeingScored(12, 102));
    sub->close();
    // The sheet leaves the open sheets only after the close has been processed, so QTRY_VERIFY
    // waits for it.
    QTRY_VERIFY(!window().openScoreSheets().isBeingScored(12, 101));
}

void TestMainWindow::tilingArrangesTheSheets()
{
    MainWindow &w = window();
    w.resize(1200, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 3; ++i)
        subs << w.addScoreSheet(new QLabel(QStringLiteral("sheet %1").arg(i)), {i + 1, 101, {}, {}});
    // The viewport rectangle is the room that tiling shares out among the sheets.
    const QRect area = w.mdiArea()->viewport()->rect();

    w.commandAction(Command::WindowTileVertically)->trigger();
    for (QMdiSubWindow *s : subs) {
        QCOMPARE(s->height(), area.height());
        // Three sheets side by side each take the full height and a third of the width. The
        // whole-number division can leave them one pixel off.
        QVERIFY(qAbs(s->width() - area.width() / 3) <= 1);
    }
    QVERIFY(subs.at(0)->x() < subs.at(1)->x());

    w.commandAction(Command::WindowTileHorizontally)->trigger();
    for (QMdiSubWindow *s : subs) {
        QCOMPARE(s->width(), area.width());
        QVERIFY(qAbs(s->height() - area.height() / 3) <= 1);
    }
    // Stacked one above another, each sheet takes the full width and a third of the height, in the
    // order the sheets were added.
    QVERIFY(subs.at(0)->y() < subs.at(1)->y());

    w.commandAction(Command::WindowMinimizeAll)->trigger();
    for (QMdiSubWindow *s : subs) {
        QVERIFY(s->isMinimized());
        // Minimized sheets sit along the bottom of the area: each one's bottom edge lies within
        // its own height of the area's bottom edge.
        QVERIFY(s->geometry().bottom() <= area.bottom());
        QVERIFY(s->geometry().bottom() > area.bottom() - s->height() - 1);
    }
}

void TestMainWindow::closingTheProgramClosesTheSheetsFirst()
{
    MainWindow &w = window();
    w.show();
    w.addScoreSheet(new QLabel(QStringLiteral("sheet")), {5, 101, {}, {}});
    // close must succeed with a sheet open, and by then the frame holds no sub-windows. The open
    // sheets list empties once the remaining events run.
    QVERIFY(w.close());
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
    QTRY_VERIFY(!w.openScoreSheets().isBeingScored(5, 101));
}

void TestMainWindow::helpShowsTopicsAndTheContents()
{
    MainWindow &w = window();
    // Topic 7289 has its own anchor on the start-up page. A topic without a page, such as 9999,
    // falls back to the index, which Help Contents also shows.
    w.showHelpTopic(7289);
    QVERIFY(w.helpWindow()->isVisible());
    QCOMPARE(w.helpWindow()->currentUrl(), QUrl(QStringLiteral("qrc:/help/startup.html#t7289")));
    QVERIFY(w.helpWindow()->browser()->toPlainText().contains(QStringLiteral("Integrity check failed")));
    w.showHelpTopic(9999); // no page of its own
    QCOMPARE(w.helpWindow()->currentUrl(), QUrl(QStringLiteral("qrc:/help/index.html")));
    w.commandAction(Command::HelpContents)->trigger();
    QCOMPARE(w.helpWindow()->currentUrl(), QUrl(QStringLiteral("qrc:/help/index.html")));
}

void TestMainWindow::f1ShowsTheTopicOfTheFocusedWindow()
{
    MainWindow &w = window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    // With the main window itself focused, F1 shows topic 5491.
    QCOMPARE(w.helpWindow()->currentUrl().fragment(), QStringLiteral("t5491"));

    // A control of a window carries the window's topic.
    auto *sheet = new QLabel(QStringLiteral("sheet"));
    // F1 reads kHelpTopicProperty from the focused window, so this sheet's 396 gives the fragment
    // t396.
    sheet->setProperty(kHelpTopicProperty, 396);
    sheet->setFocusPolicy(Qt::StrongFocus);
    w.addScoreSheet(sheet, {9, 101, {}, {}});
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    sheet->setFocus();
    QTest::keyClick(sheet, Qt::Key_F1);
    QCOMPARE(w.helpWindow()->currentUrl().fragment(), QStringLiteral("t396"));
}

QTEST_MAIN(TestMainWindow)
#include "test_shell_mainwindow.moc"
