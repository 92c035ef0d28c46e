#pragma once

#include "classdetailsdialog.h"
#include "entrymanagementwindow.h"

namespace rw {

class MainWindow;

// Makes the entry commands of the main window live: "Open &Entries",
// "Open &Classes", and the show editing window's "Re-create Bridle Numbers".
// The rider and horse forms are reached through `hooks`, the class editors'
// other windows through `classEditors`.
void installEntriesCommands(MainWindow &window, EntryWindowHooks hooks = {}, ClassEditorHooks classEditors = {});

} // namespace rw
