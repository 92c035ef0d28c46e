#include "showscommands.h"

#include "datastore.h"
#include "mainwindow.h"
#include "newshowwindow.h"
#include "showdeletionwindow.h"
#include "showeditwindow.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"

namespace rw {

void installShowsCommands(MainWindow &window)
{
    window.setCommandHandler(Command::ShowNew, [&window] {
        DialogTestChooser chooser(testLibraryOf(window.store()), window.store().prompts(), &window);
        NewShowWindow newShow(window.store(), chooser, {}, &window);
        newShow.exec();
    });
    window.setCommandHandler(Command::ShowDelete, [&window] {
        ShowDeletionWindow deletion(window.store(), &window);
        deletion.exec();
    });
    window.setCommandHandler(Command::ShowEditDetails, [&window] {
        ShowEditWindow::editShow(window.store(), int(window.state().selectedShow), {}, &window);
    });
}

} // namespace rw
