#pragma once

namespace rw {

class MainWindow;

// Makes the test library's commands of the main window live: the test
// preview (also the test list print), the preview of the whole test book,
// the test editor ("&Tests") and the library's validation.
void installTestLibraryCommands(MainWindow &window);

} // namespace rw
