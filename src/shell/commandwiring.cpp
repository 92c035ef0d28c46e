#include "commandwiring.h"

#include "preferenceswindow.h"
#include "ui/mainwindow.h"

namespace rw {

void wireCommands(MainWindow &window)
{
    window.setCommandHandler(Command::Preferences, [&window] {
        PreferencesWindow preferences(window.store(), &window);
        preferences.exec();
    });
}

} // namespace rw
