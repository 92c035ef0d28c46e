#pragma once

#include "commandmap.h"
#include "openscoresheets.h"
#include "scoringchoice.h"
#include "shellstate.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;

namespace rw {

class DataStore;
class HelpWindow;

// The main window: a multiple-document frame whose menus carry every command
// of the program. A command is live once it has a handler; until then it is
// shown greyed with the tooltip "Not available yet". Development-mode
// commands are shown only when the installation is in development mode.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(DataStore &store, QWidget *parent = nullptr);
    ~MainWindow() override;

    using Handler = std::function<void()>;
    // Makes a command live. Commands that need a show run the show
    // selection first; the handler reads the chosen show from state().
    void setCommandHandler(Command id, Handler handler);
    bool isLive(Command id) const;
    QAction *commandAction(Command id) const;
    QMenu *menu(const QString &path) const; // "&Show/&Print Menu"
    QList<QMenu *> topLevelMenus() const;

    // Makes "Start Test Scoring" and "Today is Showday" live: after the class
    // choice, `open` makes the score sheet (normally through addScoreSheet).
    void setScoreSheetOpener(std::function<void(const ScoringContext &)> open);
    // Puts a score sheet into the frame and keeps it in openScoreSheets()
    // until it closes.
    QMdiSubWindow *addScoreSheet(QWidget *sheet, const OpenScoreSheets::Sheet &key);

    DataStore &store() const { return m_store; }
    ShellState &state() { return m_state; }
    const OpenScoreSheets &openScoreSheets() const { return m_sheets; }
    QMdiArea *mdiArea() const { return m_mdi; }
    bool developmentMode() const { return m_development; }
    void setDevelopmentMode(bool on);

    // The show selection of a command: true when a show was chosen.
    bool selectShow(const QString &caption = QStringLiteral("Select Show"));

    // The status bar: progress texts on the left, step texts on the right,
    // and the progress bar.
    void setProgressText(const QString &text);
    void setStepText(const QString &text);
    void setProgress(int percent);
    void clearProgress();
    QString progressText() const;
    QString stepText() const;

    // Help.
    void showHelpContents();
    void checkShowDatabase();
    void showHelpTopic(int topic);
    HelpWindow *helpWindow() const { return m_help; }

    // The about box as a start-up screen, frameless and on top until OK.
    void showStartupScreen();

    // Runs a command as its menu item would.
    void runCommand(Command id);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void buildToolBar();
    void installOwnCommands();
    void refreshCommand(Command id);
    QMenu *menuFor(const QString &path);
    bool askDevelopmentPassword();
    void chooseClassAndScore(const ScoringRange &range);
    void tile(Qt::Orientation orientation);
    void arrangeIcons();

    DataStore &m_store;
    ShellState m_state;
    OpenScoreSheets m_sheets;
    bool m_development = false;

    QMdiArea *m_mdi = nullptr;
    QHash<QString, QMenu *> m_menus;
    QList<QMenu *> m_topMenus;
    QHash<int, QAction *> m_actions;
    QHash<int, Handler> m_handlers;
    std::function<void(const ScoringContext &)> m_sheetOpener;

    QLabel *m_progressText = nullptr;
    QLabel *m_stepText = nullptr;
    QProgressBar *m_progress = nullptr;
    QToolBar *m_tools = nullptr;
    QList<QAction *> m_makerTools;
    HelpWindow *m_help = nullptr;
};

} // namespace rw
