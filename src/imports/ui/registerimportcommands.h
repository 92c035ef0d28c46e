#pragma once

namespace rw {

class MainWindow;

// Makes Data > Riders "Rider &Import" and "Rider Import from &XLS (Beta)",
// and Data > Horses "Horse &Import" and "Horse Import From & XLS (Beta)"
// live.
void installRegisterImportCommands(MainWindow &window);

} // namespace rw
