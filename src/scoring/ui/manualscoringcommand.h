#pragma once

namespace rw {

class MainWindow;

// Makes "Enter &Manual Scoring" live: the chosen show's results keyed in the
// manual scoring grid.
void installManualScoringCommand(MainWindow &window);

} // namespace rw
