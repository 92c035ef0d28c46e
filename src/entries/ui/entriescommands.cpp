/*
 * Registers three main-window command handlers, each opening an entries window for the show
 * currently selected. The entries and classes commands build a fresh DialogTestChooser on every
 * run. The show-edit command passes renumbering and class swapping into ShowEditWindow through
 * ShowEditHooks. Each handler captures the main window by reference, so the window must outlive
 * its handlers.
 */
#include "entriescommands.h"

#include "classswapwindow.h"
#include "datastore.h"
#include "mainwindow.h"
#include "renumberwindow.h"
#include "showclasseswindow.h"
#include "showeditwindow.h"
#include "showentrieswindow.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"

namespace rw {

void installEntriesCommands(MainWindow &window, EntryWindowHooks hooks, ClassEditorHooks classEditors)
{
    window.setCommandHandler(Command::ShowOpenEntries, [&window, hooks] {
        DialogTestChooser chooser(testLibraryOf(window.store()), window.store().prompts(), &window);
        ShowEntriesWindow::openFor(window.store(), int(window.state().selectedShow), chooser, hooks, &window);
    });
    window.setCommandHandler(Command::ShowOpenClasses, [&window, classEditors] {
        DialogTestChooser chooser(testLibraryOf(window.store()), window.store().prompts(), &window);
        ShowClassesWindow classes(window.store(), int(window.state().selectedShow), chooser, classEditors, &window);
        classes.exec();
    });
    // The show editing window gains its renumbering.
    window.setCommandHandler(Command::ShowEditDetails, [&window] {
        ShowEditHooks editHooks;
        // Each hook receives the show index and the parent widget from the show editing window
        // that calls it.
        editHooks.recreateBridleNumbers = [&window](int showIndex, QWidget *parent) {
            RenumberWindow renumber(window.store(), showIndex, parent);
            renumber.exec();
        };
        editHooks.swapClasses = [&window](int showIndex, QWidget *parent) {
            ClassSwapWindow::openFor(window.store(), showIndex, parent);
        };
        ShowEditWindow::editShow(window.store(), int(window.state().selectedShow), editHooks, &window);
    });
}

} // namespace rw
