#pragma once

namespace rw {

class MainWindow;
class ScoringWindows;
class ScoreSheetWindow;
struct SheetSetup;

// Makes the score sheet's commands of the main window live: "Start Test
// Scoring" and "Today is Showday" open a sheet on the class picked, Test
// "Open" one on the test chosen in the test selector. `windows` are the
// class result windows the sheets post into; they must outlive the window.
void installScoringCommands(MainWindow &window, ScoringWindows &windows);

// Opens a score sheet in the main window, kept among its open sheets until
// it closes.
ScoreSheetWindow *openScoreSheet(MainWindow &window, ScoringWindows &windows, const SheetSetup &setup);

} // namespace rw
