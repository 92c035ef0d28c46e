/*
 * Binds the four register import commands on the main window: the CSV window and the workbook
 * window, each opened for riders or for horses on the main window's store.
 */
#include "registerimportcommands.h"

#include "csvimportwindow.h"
#include "mainwindow.h"
#include "sheetimportwindow.h"

namespace rw {

using imports::Register;

void installRegisterImportCommands(MainWindow &window)
{
    window.setCommandHandler(Command::RiderImport,
                             [&window] { CsvImportWindow::run(window.store(), Register::Riders, &window); });
    window.setCommandHandler(Command::HorseImport,
                             [&window] { CsvImportWindow::run(window.store(), Register::Horses, &window); });
    // The XLS commands open the step-by-step workbook import instead of the CSV window.
    window.setCommandHandler(Command::RiderImportXls,
                             [&window] { SheetImportWindow::run(window.store(), Register::Riders, &window); });
    window.setCommandHandler(Command::HorseImportXls,
                             [&window] { SheetImportWindow::run(window.store(), Register::Horses, &window); });
}

} // namespace rw
