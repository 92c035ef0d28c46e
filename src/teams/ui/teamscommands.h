#pragma once

namespace rw {

class MainWindow;

// Makes the "Team &Quest" commands live.
void installTeamsCommands(MainWindow &window);

} // namespace rw
