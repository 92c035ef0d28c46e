/*
 * Binds the main window's register commands to modal windows. Riders and horses open a register
 * list, and its clear-out action is wired here to a clear-out window that reports progress through
 * the main window. Judges and owners open a maintenance window, and the three duplicate checks
 * open a duplicates window only when it says it is ready. Each handler builds its window on the
 * stack and runs it with exec, so the window lives only for that one call.
 */
#include "registerscommands.h"

#include "clearoutwindow.h"
#include "duplicateswindow.h"
#include "maintenancewindow.h"
#include "mainwindow.h"
#include "registerlistwindow.h"

namespace rw {

namespace {

// The clear-out lambda captures the list and the main window by reference, so it may only run
// while this call is still inside list.exec().
void openList(MainWindow &window, registers::Register kind)
{
    RegisterListWindow list(window.store(), kind, &window);
    // The clear-out shows its progress in the main window's bar.
    list.openClearOut = [&window, &list, kind] {
        // The list's register kind is mapped to the clear-out window's own enum; any kind other
        // than Riders becomes Horses.
        ClearOutWindow clearOut(window.store(),
                                kind == registers::Register::Riders ? clearout::Register::Riders : clearout::Register::Horses,
                                &list);
        clearOut.progress = [&window](int percent) {
            // A negative percent clears the main window's bar; zero and up set it, so 40 shows 40.
            if (percent < 0)
                window.clearProgress();
            else
                window.setProgress(percent);
        };
        clearOut.exec();
    };
    list.exec();
}

void openDuplicates(MainWindow &window, duplicates::Register kind)
{
    DuplicatesWindow duplicates(window.store(), kind, &window);
    // When isReady is false the window is built but never shown, and the command does nothing
    // visible.
    if (duplicates.isReady())
        duplicates.exec();
}

} // namespace

void openJudgeMaintenance(QWidget *parent, DataStore &store)
{
    MaintenanceWindow judges(store, MaintenanceForm::Kind::Judges, 0, parent);
    judges.exec();
}

void installRegistersCommands(MainWindow &window)
{
    // Every handler captures the main window by reference, so that window must outlive the
    // handlers registered on it.
    window.setCommandHandler(Command::RidersMaintenance, [&window] { openList(window, registers::Register::Riders); });
    window.setCommandHandler(Command::HorsesMaintenance, [&window] { openList(window, registers::Register::Horses); });
    window.setCommandHandler(Command::JudgesMaintenance, [&window] { openJudgeMaintenance(&window, window.store()); });
    window.setCommandHandler(Command::OwnersMaintenance, [&window] {
        MaintenanceWindow owners(window.store(), MaintenanceForm::Kind::Owners, 0, &window);
        owners.exec();
    });
    window.setCommandHandler(Command::RiderDuplicates,
                             [&window] { openDuplicates(window, duplicates::Register::Riders); });
    window.setCommandHandler(Command::HorseDuplicates,
                             [&window] { openDuplicates(window, duplicates::Register::Horses); });
    window.setCommandHandler(Command::JudgesDuplicated,
                             [&window] { openDuplicates(window, duplicates::Register::Judges); });
}

} // namespace rw
