#pragma once

namespace rw {

class MainWindow;
class ScoringWindows;

// Makes the score sheet's commands of the main window live: "Start Test
// Scoring" and "Today is Showday" open a sheet on the class picked, Test
// "Open" one on the test chosen in the test selector. `windows` are the
// class result windows the sheets post into; they must outlive the window.
void installScoringCommands(MainWindow &window, ScoringWindows &windows);

} // namespace rw
