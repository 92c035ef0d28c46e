#pragma once

namespace rw {

class MainWindow;

// Makes every subsystem's commands live. Each subsystem installs its own
// (installShowsCommands and so on); a subsystem that makes commands live
// adds its one line here and its window library to rw_app.
void wireCommands(MainWindow &window);

} // namespace rw
