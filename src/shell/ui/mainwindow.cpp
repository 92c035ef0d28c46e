/*
 * Builds the program's main frame: a multiple-document area, a menu bar generated from the command
 * map, a status bar with two texts and a progress bar, and a tool bar with help and
 * development-mode tools. Every menu action goes through runCommand, which clears the show
 * selection, asks for a show when the command needs one, applies the command's own gates and then
 * calls the handler kept in m_handlers. setCommandHandler and refreshCommand keep each action's
 * enabled state, tips and visibility in step with whether a handler exists and with development
 * mode. Score sheets join the frame through addScoreSheet and stay listed in m_sheets until their
 * sub-window is destroyed.
 */
#include "mainwindow.h"

#include "aboutdialog.h"
#include "childaltkeys.h"
#include "datastore.h"
#include "developmentmode.h"
#include "databasedialog.h"
#include "donationdialog.h"
#include "helpcatalogue.h"
#include "helpwindow.h"
#include "maintenancetools.h"
#include "passworddialog.h"
#include "showchooserdialog.h"
#include "showclasspickerdialog.h"
#include "showselection.h"
#include "tablesstatus.h"
#include "tablesstatusdialog.h"
#include "testlibrarycompanion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace rw {

namespace {

// Tooltip and status tip of every command that has no handler; refreshCommand switches between
// this and the command's own hint.
const QString kNotAvailableYet = QStringLiteral("Not available yet");
// Help topic set on the main window itself, so F1 reaches it when neither the focused control nor
// a nearer window carries a topic.
constexpr int kMainWindowHelp = 5491;
// Help topic passed with the message shown when the import formats are missing.
constexpr int kImportNotAvailableHelp = 7259;

// Report and export commands leave no show selected behind them.
bool endsWithoutShow(const CommandDef &def)
{
    // Matched on the menu path's suffix, so a command in a Print Menu or Export Menu at any depth
    // counts, e.g. "&Show/&Print Menu" ends with "/&Print Menu"; the two named commands are added
    // by id. runCommand clears the show after such a command's handler.
    return def.menu.endsWith(QLatin1String("/&Print Menu")) || def.menu.endsWith(QLatin1String("/E&xport Menu"))
        || def.id == Command::ClassPreview || def.id == Command::RidersExport;
}

} // namespace

// The store is held by reference, so it must outlive the window.
MainWindow::MainWindow(DataStore &store, QWidget *parent) : QMainWindow(parent), m_store(store)
{
    setWindowTitle(QStringLiteral("Ringwell!"));
    setProperty(kHelpTopicProperty, kMainWindowHelp);
    // The development flag is read once here from the store's paths; setDevelopmentMode changes it
    // afterwards.
    m_state.dataFolderPath = store.paths().dataFolder;
    m_development = devmode::isEnabled(store.paths());

    m_mdi = new QMdiArea(this);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // A score sheet's own Alt keys come before the menus of the same letter.
    ChildAltKeys::install(m_mdi);

    // The help window is a child of the main window, and the F1 filter below gets a reference to
    // it.
    m_help = new HelpWindow(HelpCatalogue::builtIn(), this);
    // Installed on the application, so F1 is seen whatever widget has the keyboard; parented to
    // this window, so it is deleted with it.
    qApp->installEventFilter(new HelpKeyFilter(*m_help, this));

    // The order matters: buildMenus creates every action before installOwnCommands calls
    // setCommandHandler, whose refreshCommand dereferences the action without a null check.
    // setDevelopmentMode runs after buildToolBar so the maker tools get their visibility.
    buildMenus();
    buildStatusBar();
    buildToolBar();
    installOwnCommands();
    setDevelopmentMode(m_development);
    resize(1280, 720);
}

MainWindow::~MainWindow()
{
    // Sheets still open leave the registry while it exists.
    delete m_mdi;
    // Cleared so that nothing later in destruction reaches the deleted area through the pointer.
    m_mdi = nullptr;
}

// ---- Commands ----------------------------------------------------------

QMenu *MainWindow::menuFor(const QString &path)
{
    // Menus are cached by their full path. For "&Show/&Print Menu" the last slash splits it into
    // the parent "&Show", which is found or created on the menu bar first by recursion, and the
    // submenu "&Print Menu" added to it; both paths are cached, so a repeated call returns the
    // same menu.
    if (QMenu *existing = m_menus.value(path))
        return existing;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QMenu *created = nullptr;
    if (slash < 0) {
        created = menuBar()->addMenu(path);
        m_topMenus << created;
    } else {
        created = menuFor(path.left(slash))->addMenu(path.mid(slash + 1));
    }
    created->setToolTipsVisible(true);
    m_menus.insert(path, created);
    return created;
}

void MainWindow::buildMenus()
{
    // Top-level menus are created first, so the menu bar follows the order of this list rather
    // than the order in which commands first name a menu.
    for (const QString &top : rw::topLevelMenus())
        menuFor(top);
    // Actions are keyed by int(id); a second definition with the same id would replace the first
    // in m_actions.
    for (const CommandDef &def : commandMap()) {
        QAction *action = menuFor(def.menu)->addAction(def.caption);
        if (!def.shortcut.isEmpty())
            action->setShortcut(QKeySequence(def.shortcut, QKeySequence::PortableText));
        // The highlighted menu command's help topic is read from this property when F1 is pressed.
        action->setProperty(kHelpTopicProperty, def.helpTopic);
        const Command id = def.id;
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        m_actions.insert(int(id), action);
    }
    // A second pass once all actions exist; no handler is registered yet, so every command starts
    // greyed with "Not available yet".
    for (const CommandDef &def : commandMap())
        refreshCommand(def.id);
}

// The command must already have an action from buildMenus. Enabled state follows the handler
// alone; visibility follows the development-only flag and development mode, independently of each
// other.
void MainWindow::refreshCommand(Command id)
{
    const CommandDef &def = commandDef(id);
    QAction *action = m_actions.value(int(id));
    const bool live = isLive(id);
    action->setEnabled(live);
    action->setToolTip(live ? QString() : kNotAvailableYet);
    action->setStatusTip(live ? def.hint : kNotAvailableYet);
    action->setVisible(!def.developmentOnly || m_development);
}

bool MainWindow::isLive(Command id) const
{
    // Live means only that a handler is registered; development mode does not affect it.
    return m_handlers.contains(int(id));
}

void MainWindow::setCommandHandler(Command id, Handler handler)
{
    // An empty function unregisters the command and greys it again; setScoreSheetOpener relies on
    // this.
    if (handler)
        m_handlers.insert(int(id), std::move(handler));
    else
        m_handlers.remove(int(id));
    refreshCommand(id);
}

QAction *MainWindow::commandAction(Command id) const
{
    return m_actions.value(int(id));
}

QMenu *MainWindow::menu(const QString &path) const
{
    return m_menus.value(path);
}

QList<QMenu *> MainWindow::topLevelMenus() const
{
    return m_topMenus;
}

void MainWindow::setDevelopmentMode(bool on)
{
    // Every command is refreshed, and the maker tools (the separator included) are shown or hidden
    // with the mode.
    m_development = on;
    for (const CommandDef &def : commandMap())
        refreshCommand(def.id);
    for (QAction *tool : std::as_const(m_makerTools))
        tool->setVisible(on);
}

void MainWindow::runCommand(Command id)
{
    const CommandDef &def = commandDef(id);
    const Handler handler = m_handlers.value(int(id));
    // Checked here as well as on the action, because runCommand is also called directly, e.g. from
    // selectShow, and a greyed or hidden action is no barrier then.
    if (!handler || (def.developmentOnly && !m_development))
        return;

    // Every command starts from no show.
    m_state.resetShow();
    // A command that needs a show stops here when the selection is cancelled or turns into
    // creating a new show.
    if (def.needsShow && !selectShow())
        return;
    Prompts &prompts = m_store.prompts();
    // Checked after selection because the refusal depends on the chosen show.
    if (id == Command::ShowManageStartTimes && showselection::refuseEquoStartTimes(m_state.show, prompts))
        return;
    if ((id == Command::RiderImport || id == Command::HorseImport) && !m_store.state().importFormatsAvailable) {
        prompts.information(QStringLiteral("The Import feature is not available on this machine"),
                            kImportNotAvailableHelp);
        return;
    }
    // The password is asked last, only for the data tests, once every other gate has passed.
    if (id == Command::DataTests && !askDevelopmentPassword())
        return;

    handler();
    if (endsWithoutShow(def))
        m_state.resetShow();
}

// The chooser lists the store's database. When the user asks to create a show instead, the ShowNew
// command runs through runCommand with its own reset and gates, and false stops the command that
// asked; the final return covers any value the switch does not handle.
bool MainWindow::selectShow(const QString &caption)
{
    ShowChooserWindow chooser(m_store.db(), this);
    switch (showselection::select(m_store, m_state, chooser, caption)) {
    case ShowSelectionOutcome::Chosen:
        return true;
    case ShowSelectionOutcome::CreateShowAsked:
        runCommand(Command::ShowNew);
        return false;
    case ShowSelectionOutcome::Cancelled:
        return false;
    }
    return false;
}

bool MainWindow::askDevelopmentPassword()
{
    PasswordCheck check(m_store.paths(), m_store.prompts());
    PasswordDialog dialog(check, this);
    // True only when the dialog closes as accepted, which PasswordDialog allows only after a
    // correct password.
    return dialog.exec() == QDialog::Accepted;
}

void MainWindow::installOwnCommands()
{
    setCommandHandler(Command::DatabaseInfo, [this] {
        DatabaseDialog dialog(m_store.storeSetting(), m_store.paths(), this);
        dialog.exec();
    });
    setCommandHandler(Command::MakeDonation, [this] {
        DonationDialog dialog(m_store.preferences(), this);
        dialog.exec();
    });
    setCommandHandler(Command::Exit, [this] { close(); });
    setCommandHandler(Command::DataTablesStatus, [this] {
        const DataStore &store = m_store;
        // Called per table by tablesstatus::read: a table counts as present in the test library
        // only when its database is open and lists that table by name.
        const auto libraryProbe = [&store](const QString &table) {
            const QSqlDatabase db = testLibraryOf(store).db();
            return db.isOpen() && db.tables().contains(table);
        };
        TablesStatusDialog dialog(tablesstatus::read(m_store, libraryProbe), this);
        dialog.exec();
    });
    setCommandHandler(Command::DataCheckDatabase, [this] { checkShowDatabase(); });
    setCommandHandler(Command::WindowCascade, [this] { m_mdi->cascadeSubWindows(); });
    setCommandHandler(Command::WindowTileHorizontally, [this] { tile(Qt::Horizontal); });
    setCommandHandler(Command::WindowTileVertically, [this] { tile(Qt::Vertical); });
    setCommandHandler(Command::WindowMinimizeAll, [this] {
        // Minimizing first lets arrangeIcons line every window up along the bottom of the area.
        for (QMdiSubWindow *w : m_mdi->subWindowList())
            w->showMinimized();
        arrangeIcons();
    });
    setCommandHandler(Command::WindowArrangeAll, [this] { arrangeIcons(); });
    setCommandHandler(Command::HelpContents, [this] { showHelpContents(); });
    setCommandHandler(Command::HelpAbout, [this] {
        AboutDialog about(AboutDialog::Mode::About, this);
        about.exec();
    });
}

// ---- Scoring -----------------------------------------------------------

void MainWindow::setScoreSheetOpener(std::function<void(const ScoringContext &)> open)
{
    // An empty opener unregisters both scoring commands, greying them again.
    m_sheetOpener = std::move(open);
    if (!m_sheetOpener) {
        setCommandHandler(Command::ShowStartTestScoring, {});
        setCommandHandler(Command::TestTodayIsShowday, {});
        return;
    }
    setCommandHandler(Command::ShowStartTestScoring,
                      [this] { chooseClassAndScore(ScoringRange::forShow(m_state.show)); });
    setCommandHandler(Command::TestTodayIsShowday,
                      [this] { chooseClassAndScore(ScoringRange::forDay(m_store.clock().today())); });
}

void MainWindow::chooseClassAndScore(const ScoringRange &range)
{
    // The range bounds are recorded in the shared state before the class choice runs.
    m_state.scoringFrom = range.from;
    m_state.scoringTo = range.to;
    LibraryTestReader tests(testLibraryOf(m_store));
    // The open sheets are passed so the choice can take account of sheets already in the frame.
    ScoringChoice choice(m_store, tests, m_sheets);
    ShowClassPickerWindow picker(m_store.prompts(), this);
    const std::optional<ScoringContext> context = choice.run(range, picker);
    // The opener is called only when the choice produced a context and an opener is still set.
    if (context && m_sheetOpener)
        m_sheetOpener(*context);
}

QMdiSubWindow *MainWindow::addScoreSheet(QWidget *sheet, const OpenScoreSheets::Sheet &key)
{
    // The sheet is recorded before its sub-window exists; closing destroys the sub-window
    // (delete-on-close), and its destroyed signal removes the entry by class and test number,
    // copied into the lambda so the key need not outlive this call.
    m_sheets.add(key);
    // Taken before the sheet is re-parented: each dimension is the larger of its current size and
    // its size hint.
    const QSize wanted = sheet->size().expandedTo(sheet->sizeHint());
    QMdiSubWindow *sub = m_mdi->addSubWindow(sheet);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(sub, &QObject::destroyed, this,
            [this, classFcc = key.classFcc, test = key.testNumber] { m_sheets.remove(classFcc, test); });
    sheet->show();
    // As large as the sheet asks (its movements in view), within the area.
    const QSize frame = sub->size() - sheet->size();
    // frame is the sub-window's decoration. With wanted 800x600, frame 10x30 and a viewport of
    // 700x900, the result is 810x630 bounded to 700x630.
    sub->resize((wanted + frame).boundedTo(m_mdi->viewport()->size()));
    return sub;
}

// ---- Window arrangements -------------------------------------------------

void MainWindow::tile(Qt::Orientation orientation)
{
    // Only windows that are not minimized share the area; with none of them, nothing changes.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        if (!w->isMinimized())
            windows << w;
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows.at(i);
        // Restored first so a maximized window accepts the new geometry.
        w->showNormal();
        if (orientation == Qt::Horizontal) {
            // One above another, each the full width.
            const int top = area.top() + area.height() * i / n;
            const int bottom = area.top() + area.height() * (i + 1) / n;
            w->setGeometry(area.left(), top, area.width(), bottom - top);
        } else {
            // Side by side, each the full height.
            const int left = area.left() + area.width() * i / n;
            const int right = area.left() + area.width() * (i + 1) / n;
            w->setGeometry(left, area.top(), right - left, area.height());
        }
    }
}

void MainWindow::arrangeIcons()
{
    // Minimized windows are laid left to right along the bottom of the area, each row above the
    // last; y is the bottom line of the current row.
    const QRect area = m_mdi->viewport()->rect();
    int x = area.left();
    int y = area.bottom();
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        // A row wraps only when it already holds a window and this one would pass the right edge,
        // so a window wider than the area still sits alone at the left. With a right edge of 99
        // and icons 40 wide, x goes 0, 40, then 80 + 40 > 99 wraps back to 0 one icon height
        // higher.
        if (x > area.left() && x + size.width() > area.right()) {
            x = area.left();
            y -= size.height();
        }
        // The top is placed height - 1 above y so the window's bottom edge lies on y.
        w->move(x, y - size.height() + 1);
        x += size.width();
    }
}

// ---- Status bar, tools, help ----------------------------------------------

void MainWindow::buildStatusBar()
{
    m_progressText = new QLabel(this);
    m_progressText->setFixedWidth(300);
    m_stepText = new QLabel(this);
    m_stepText->setFixedWidth(300);
    m_stepText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progress = new QProgressBar(this);
    m_progress->setFixedWidth(50);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // The left text is an ordinary status-bar widget, which a temporary status message can cover;
    // the step text and the bar are permanent widgets on the right.
    statusBar()->addWidget(m_progressText);
    statusBar()->addPermanentWidget(m_stepText);
    statusBar()->addPermanentWidget(m_progress);
}

void MainWindow::setProgressText(const QString &text)
{
    m_progressText->setText(text);
}

void MainWindow::setStepText(const QString &text)
{
    m_stepText->setText(text);
}

void MainWindow::setProgress(int percent)
{
    // Clamped to 0..100 before setting, so 150 shows as 100 and -5 as 0.
    m_progress->setValue(qBound(0, percent, 100));
}

void MainWindow::clearProgress()
{
    m_progressText->clear();
    m_stepText->clear();
    m_progress->setValue(0);
}

QString MainWindow::progressText() const
{
    return m_progressText->text();
}

QString MainWindow::stepText() const
{
    return m_stepText->text();
}

void MainWindow::buildToolBar()
{
    m_tools = addToolBar(tr("Tools"));
    m_tools->setObjectName(QStringLiteral("tools"));
    m_tools->setMovable(false);
    QAction *help = m_tools->addAction(style()->standardIcon(QStyle::SP_DialogHelpButton), tr("Help"));
    help->setToolTip(QStringLiteral("Shows Help File"));
    help->setStatusTip(QStringLiteral("Shows Help File"));
    connect(help, &QAction::triggered, this, &MainWindow::showHelpContents);

    // The separator and the three tools below are collected in m_makerTools, whose visibility
    // follows development mode.
    m_makerTools << m_tools->addSeparator();
    QAction *queryTest = m_tools->addAction(QStringLiteral("Query Test"));
    // The copy between the maker's master and base libraries lives on the
    // maker's own machine.
    queryTest->setEnabled(false);
    queryTest->setToolTip(tr("Not available on this installation"));
    QAction *runTestIt = m_tools->addAction(QStringLiteral("Run TestIt"));
    runTestIt->setToolTip(tr("Check the show database and the test library for damage"));
    connect(runTestIt, &QAction::triggered, this, [this] {
        // The maintenance check's returned text is shown as an information message titled after
        // the tool.
        m_store.prompts().information(maintenancetools::runTestIt(m_store), 0, QStringLiteral("Run TestIt"));
    });
    QAction *testConnect = m_tools->addAction(QStringLiteral("Test Connect"));
    testConnect->setToolTip(tr("Check that both databases are connected"));
    connect(testConnect, &QAction::triggered, this, [this] {
        m_store.prompts().information(maintenancetools::testConnect(m_store), 0, QStringLiteral("Test Connect"));
    });
    m_makerTools << queryTest << runTestIt << testConnect;
}

void MainWindow::checkShowDatabase()
{
    // The same full check as after an unclean end, on demand; progress in
    // the status bar.
    m_progressText->setText(tr("Checking the show database"));
    // Each report sets the bar's maximum to the table count and its value to the tables done,
    // names the current table, and processes pending events without user input so the bar repaints
    // while no command can start mid-check.
    m_store.setProgress([this](int done, int total, const QString &table) {
        m_progress->setMaximum(total);
        m_progress->setValue(done);
        m_stepText->setText(table);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const QString problems = m_store.checkInFull();
    // The callback is cleared before the texts are emptied, so no later report fills them again.
    m_store.setProgress({});
    m_progressText->clear();
    m_stepText->clear();
    m_progress->reset();
    // An empty result means the check reported no damage; otherwise the text is shown with the
    // store's integrity help topic.
    if (problems.isEmpty())
        m_store.prompts().information(tr("The show database has been checked: no damage was found."));
    else
        m_store.prompts().error(tr("The show database is damaged:") + kCrLf + problems
                                    + kCrLf + tr("Use the Help button for possible solutions"),
                                DataStore::kIntegrityHelpTopic);
}

void MainWindow::showHelpContents()
{
    m_help->showContents();
}

void MainWindow::showHelpTopic(int topic)
{
    m_help->showTopic(topic);
}

void MainWindow::showStartupScreen()
{
    // Shown without exec, so the caller carries on while the screen is up.
    auto *screen = new AboutDialog(AboutDialog::Mode::StartupScreen, this);
    screen->adjustSize();
    // Centred on the main window when it is visible, otherwise on the primary screen's available
    // area.
    const QRect frame = isVisible() ? geometry() : QApplication::primaryScreen()->availableGeometry();
    screen->move(frame.center() - screen->rect().center());
    screen->show();
    screen->raise();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Score sheets close first; one that refuses keeps the program open.
    m_mdi->closeAllSubWindows();
    // A sheet that refused to close stays in the list, so any remaining window cancels the close.
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace rw
