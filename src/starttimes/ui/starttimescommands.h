#pragma once

namespace rw {

class MainWindow;

// Makes "Manage &Start Times" live on the main window.
void installStartTimesCommands(MainWindow &window);

} // namespace rw
