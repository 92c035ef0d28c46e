#include "commandwiring.h"

#include "entriescommands.h"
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
    installEntriesCommands(window);
    installImportsCommands(window);
}

} // namespace rw
