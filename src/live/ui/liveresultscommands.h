#pragma once

namespace rw {

class MainWindow;

// Makes "Live Results…" of the Show menu live: one window per program, for
// the chosen show; the server stops when it closes.
void installLiveResultsCommands(MainWindow &window);

} // namespace rw
