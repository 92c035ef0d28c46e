#include "commandwiring.h"

#include "importscommands.h"
#include "preferencescommands.h"
#include "showscommands.h"
#include "testlibrarycommands.h"

namespace rw {

void wireCommands(MainWindow &window)
{
    installPreferencesCommands(window);
    installTestLibraryCommands(window);
    installShowsCommands(window);
    installImportsCommands(window);
}

} // namespace rw
