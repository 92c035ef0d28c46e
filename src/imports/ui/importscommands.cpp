/*
 * Binds the Import Existing Data Folder command to FolderImportWindow::run for the main window's
 * store.
 */
#include "importscommands.h"

#include "folderimportwindow.h"
#include "mainwindow.h"

namespace rw {

void installImportsCommands(MainWindow &window)
{
    window.setCommandHandler(Command::ImportDataFolder, [&window] { FolderImportWindow::run(window.store(), &window); });
}

} // namespace rw
