#include "commandwiring.h"

#include "ui/mainwindow.h"

namespace rw {

void wireCommands(MainWindow &window)
{
    // No other subsystem's window exists yet; the shell's own commands are
    // live from the start.
    Q_UNUSED(window);
}

} // namespace rw
