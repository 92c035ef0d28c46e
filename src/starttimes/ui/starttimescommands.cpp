/*
 * Binds the main window's manage-start-times command to opening the start times window for the
 * currently selected show, with progress shown in the main window's progress text.
 */
#include "starttimescommands.h"

#include "mainwindow.h"
#include "starttimeswindow.h"

namespace rw {

void installStartTimesCommands(MainWindow &window)
{
    window.setCommandHandler(Command::ShowManageStartTimes, [&window] {
        StartTimesWindow::openFor(window.store(), window.state().selectedShow, &window,
                                  [&window](const QString &text) { window.setProgressText(text); });
    });
}

} // namespace rw
