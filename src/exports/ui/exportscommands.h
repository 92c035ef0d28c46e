#pragma once

namespace rw {

class MainWindow;

// Makes the exports' commands of the main window live: Show > Export Menu
// (the five comma-separated exports and "BD &Word Old Format"), Show > Print
// Menu > "&BD Results Old Format", and Data > Riders > "Riders &Export".
void installExportsCommands(MainWindow &window);

} // namespace rw
