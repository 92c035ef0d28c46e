/*
 * Registers the main window's handlers for the commands whose windows live in other subsystems.
 * Each handler captures the window by reference and reaches the data store through it when the
 * command runs.
 */
#include "commandwiring.h"

#include "datastore.h"
#include "folderimportwindow.h"
#include "newshowwindow.h"
#include "preferenceswindow.h"
#include "showdeletionwindow.h"
#include "showeditwindow.h"
#include "testpreviewwindow.h"
#include "testselectordialog.h"
#include "ui/mainwindow.h"

#include <QMdiArea>

namespace rw {

void wireCommands(MainWindow &window)
{
    // Dialogs built in a handler live on its stack, and exec blocks until they close, so none
    // outlives the call.
    window.setCommandHandler(Command::Preferences, [&window] {
        PreferencesWindow preferences(window.store(), &window);
        preferences.exec();
    });

    window.setCommandHandler(Command::ImportDataFolder, [&window] { FolderImportWindow::run(window.store(), &window); });

    // Shows: new, delete, edit (the edit command has chosen its show).
    window.setCommandHandler(Command::ShowNew, [&window] {
        DialogTestChooser chooser(window.store().testLibrary(), window.store().prompts(), &window);
        NewShowWindow newShow(window.store(), chooser, {}, &window);
        newShow.exec();
    });
    window.setCommandHandler(Command::ShowDelete, [&window] {
        ShowDeletionWindow deletion(window.store(), &window);
        deletion.exec();
    });
    // Reads the selected show at the moment the command runs; the map marks this command
    // needsShow.
    window.setCommandHandler(Command::ShowEditDetails, [&window] {
        ShowEditWindow::editShow(window.store(), int(window.state().selectedShow), {}, &window);
    });

    // The test preview, as tall as the main window's client area less 55.
    const auto testPreview = [&window] { runTestPreview(window.store(), &window, window.mdiArea()->height() - 55); };
    // The height is taken at each call, so it follows the window's size: a client area 700 high
    // gives 645. The same handler serves two commands.
    window.setCommandHandler(Command::TestPreview, testPreview);
    window.setCommandHandler(Command::DataPrintTestList, testPreview);
    window.setCommandHandler(Command::DataPreviewTests, [&window] { previewWholeTestBook(window.store(), &window); });
}

} // namespace rw
