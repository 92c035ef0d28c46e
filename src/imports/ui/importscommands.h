#pragma once

namespace rw {

class MainWindow;

// Makes the imports' commands of the main window live: File > Import Existing
// Data Folder.
void installImportsCommands(MainWindow &window);

} // namespace rw
