#pragma once

namespace rw {

class MainWindow;

// Makes the test library's commands of the main window live: the test
// preview (also the test list print) and the preview of the whole test book.
void installTestLibraryCommands(MainWindow &window);

} // namespace rw
