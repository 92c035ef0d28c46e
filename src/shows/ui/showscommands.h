#pragma once

#include "classdetailsdialog.h"

namespace rw {

class MainWindow;

// Makes the show commands of the main window live: new, delete, and edit
// (the edit command has chosen its show). The class editors reach other
// windows through `classEditors`.
void installShowsCommands(MainWindow &window, ClassEditorHooks classEditors = {});

} // namespace rw
