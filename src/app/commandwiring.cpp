#include "commandwiring.h"

#include "entriescommands.h"
#include "importscommands.h"
#include "mainwindow.h"
#include "preferencescommands.h"
#include "registerscommands.h"
#include "riderhorseforms.h"
#include "showscommands.h"
#include "starttimescommands.h"
#include "testlibrarycommands.h"

namespace rw {

void wireCommands(MainWindow &window)
{
    installPreferencesCommands(window);
    installTestLibraryCommands(window);
    installShowsCommands(window);
    // "Cannot Find &Rider" / "Cannot Find &Horse" open the rider and horse
    // forms on a new row and take the key of what was inserted.
    EntryWindowHooks entryHooks;
    entryHooks.insertRider = [&window](QWidget *parent) {
        RiderFormOptions options;
        options.startOnNewRow = true;
        return openRiderForm(parent, window.store(), options);
    };
    entryHooks.insertHorse = [&window](QWidget *parent) {
        HorseFormOptions options;
        options.startOnNewRow = true;
        return openHorseForm(parent, window.store(), options);
    };
    // A rider without a first name is opened for correction.
    entryHooks.editRider = [&window](qint64 riderIndex, QWidget *parent) {
        RiderFormOptions options;
        options.currentRider = riderIndex;
        openRiderForm(parent, window.store(), options);
    };
    installEntriesCommands(window, entryHooks);
    installStartTimesCommands(window);
    installImportsCommands(window);
    installRegistersCommands(window);
}

} // namespace rw
