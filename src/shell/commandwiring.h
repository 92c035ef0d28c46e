#pragma once

namespace rw {

class MainWindow;

// Gives the main window the handlers of the commands whose windows live in
// other subsystems. Each subsystem that makes a command live adds its line
// here (and links its window library to the program).
void wireCommands(MainWindow &window);

} // namespace rw
