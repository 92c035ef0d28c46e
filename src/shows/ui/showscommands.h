#pragma once

namespace rw {

class MainWindow;

// Makes the show commands of the main window live: new, delete, and edit
// (the edit command has chosen its show).
void installShowsCommands(MainWindow &window);

} // namespace rw
