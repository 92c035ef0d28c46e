/*
 * Binds the main window's Preferences command to a modal Preferences window, built afresh and
 * loaded each time.
 */
#include "preferencescommands.h"

#include "mainwindow.h"
#include "preferenceswindow.h"

namespace rw {

void installPreferencesCommands(MainWindow &window)
{
    window.setCommandHandler(Command::Preferences, [&window] {
        PreferencesWindow preferences(window.store(), &window);
        preferences.exec();
    });
}

} // namespace rw
