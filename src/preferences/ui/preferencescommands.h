#pragma once

namespace rw {

class MainWindow;

// Makes the Preferences command of the main window live.
void installPreferencesCommands(MainWindow &window);

} // namespace rw
