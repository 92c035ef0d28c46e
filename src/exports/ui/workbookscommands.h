#pragma once

#include "classdetailsdialog.h"
#include "resultssheet.h"

namespace rw {

class MainWindow;

// Makes "BD E&xcel Format", "&ODE Excel Format" and "&Convert Show To One Day
// Event" live. `starters` asks for the number of starters of a class and
// section of the results sheet.
void installWorkbooksCommands(MainWindow &window, ClassEditorHooks classEditors,
                              workbooks::StartersSource starters = {});

} // namespace rw
