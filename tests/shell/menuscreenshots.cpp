// Opens each top-level menu of the main window in turn and saves a picture of
// the whole screen, so that the menus can be looked at on a virtual display:
//   xvfb-run -s "-screen 0 1366x768x24" shell_menu_screenshots OUTDIR [--development]
#include "commandwiring.h"
#include "datastore.h"
#include "developmentmode.h"
#include "paths.h"
#include "testlibrarycompanion.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Runs a local event loop for ms milliseconds, so that window placement, menu pop-ups and repaints
// happen before the next grab. A blocking sleep would hold back the very events that draw them.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Grabs the whole primary screen (window id 0) rather than the main window, so open menus and
// pop-ups are in the picture. Returns whether the file was written.
bool grab(const QString &file)
{
    const QPixmap shot = QApplication::primaryScreen()->grabWindow(0);
    return shot.save(file);
}

// Turns a menu title into part of a file name: ampersands are dropped, spaces become hyphens and
// letters go to lower case. So "&Show" gives show, and "E&xport Menu" gives export-menu.
QString plain(QString title)
{
    return title.remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('-')).toLower();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Ringwell!"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/ringwell-64.png")));
    const QStringList args = QApplication::arguments();
    // Exit code 2 means the output folder was not given; code 1, below, means the store would not
    // open.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: shell_menu_screenshots OUTDIR [--development]\n");
        return 2;
    }
    const QString out = args.at(1);
    QDir().mkpath(out);
    const bool development = args.contains(QStringLiteral("--development"));

    // The store opens on a new temporary documents folder, so the pictures show an empty
    // installation. QTemporaryDir removes the folder when main returns.
    QTemporaryDir documents;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    rw::attachTestLibrary(store);
    const rw::DataPaths paths = rw::DataPaths::forDocuments(documents.path());
    if (!store.open(paths))
        return 1;
    // The password must be set before the window is built, because the window decides at
    // construction whether it is in development mode and shows the development-only commands.
    if (development)
        rw::devmode::setPassword(paths, QStringLiteral("screenshots only"));

    rw::MainWindow window(store);
    rw::wireCommands(window);
    window.setGeometry(QApplication::primaryScreen()->availableGeometry());
    window.show();
    pause(500);
    const QString suffix = development ? QStringLiteral("-development") : QString();
    window.showStartupScreen();
    pause(500);
    grab(out + QStringLiteral("/00-startup-screen%1.png").arg(suffix));
    // Every other visible frameless top-level window is closed after the start-up picture, so that
    // none of them covers the main window in the pictures that follow.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible() && w->windowFlags().testFlag(Qt::FramelessWindowHint))
            w->close();
    }
    pause(300);
    grab(out + QStringLiteral("/00-main-window%1.png").arg(suffix));

    // n numbers the pictures in menu order, padded to two digits. The first menu gives
    // 01-file.png, or 01-file-development.png with --development.
    int n = 1;
    for (QMenu *menu : window.topLevelMenus()) {
        window.menuBar()->setActiveAction(menu->menuAction());
        pause(500);
        grab(out + QStringLiteral("/%1-%2%3.png").arg(n, 2, 10, QLatin1Char('0')).arg(plain(menu->title()), suffix));
        // The sub-menus of the Show menu as well.
        if (menu == window.menu(QStringLiteral("&Show"))) {
            // Each sub-menu is made active and opened with a Right key sent to the Show menu. Left
            // is then sent to the child, which closes it and leaves the Show menu open for the
            // next one.
            for (const char *sub : {"&Print Menu", "E&xport Menu", "Pu&blishing Menu"}) {
                QMenu *child = window.menu(QStringLiteral("&Show/") + QString::fromUtf8(sub));
                menu->setActiveAction(child->menuAction());
                QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                QApplication::sendEvent(menu, &right);
                pause(500);
                grab(out + QStringLiteral("/%1-show-%2%3.png").arg(n, 2, 10, QLatin1Char('0')).arg(plain(child->title()), suffix));
                QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
                QApplication::sendEvent(child, &left);
                pause(200);
            }
        }
        // The menu is closed and given time to go before the next menu bar entry is made active.
        // After the loop, n is one past the last menu, which numbers the help picture.
        menu->close();
        pause(300);
        ++n;
    }
    // The help window on the start-up topic.
    window.showHelpTopic(7289);
    pause(500);
    grab(out + QStringLiteral("/%1-help-window%2.png").arg(n, 2, 10, QLatin1Char('0')).arg(suffix));
    std::fprintf(stderr, "screenshots written to %s\n", qPrintable(out));
    return 0;
}
