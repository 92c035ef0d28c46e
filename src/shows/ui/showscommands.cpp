/*
 * Registers the main window's show command handlers. Each handler builds its dialog on the stack
 * and runs it modally, so nothing outlives the command.
 */
#include "showscommands.h"

#include "datastore.h"
#include "mainwindow.h"
#include "newshowwindow.h"
#include "showdeletionwindow.h"
#include "showeditwindow.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"

namespace rw {

void installShowsCommands(MainWindow &window, ClassEditorHooks classEditors)
{
    window.setCommandHandler(Command::ShowNew, [&window, classEditors] {
        DialogTestChooser chooser(testLibraryOf(window.store()), window.store().prompts(), &window);
        NewShowWindow newShow(window.store(), chooser, classEditors, &window);
        newShow.exec();
    });
    window.setCommandHandler(Command::ShowDelete, [&window] {
        ShowDeletionWindow deletion(window.store(), &window);
        deletion.exec();
    });
    // Edits the show selected in the main window's state; the result of editShow() is ignored.
    window.setCommandHandler(Command::ShowEditDetails, [&window] {
        ShowEditWindow::editShow(window.store(), int(window.state().selectedShow), {}, &window);
    });
}

} // namespace rw
