#include "testlibrarycommands.h"

#include "datastore.h"
#include "mainwindow.h"
#include "testlibrarycompanion.h"
#include "testmaintenancewindow.h"
#include "testpreviewwindow.h"
#include "validatetestswindow.h"

#include <QMdiArea>

namespace rw {

void installTestLibraryCommands(MainWindow &window)
{
    // The test preview, as tall as the main window's client area less 55.
    const auto testPreview = [&window] { runTestPreview(window.store(), &window, window.mdiArea()->height() - 55); };
    window.setCommandHandler(Command::TestPreview, testPreview);
    window.setCommandHandler(Command::DataPrintTestList, testPreview);
    window.setCommandHandler(Command::DataPreviewTests, [&window] { previewWholeTestBook(window.store(), &window); });
    // The main window asks for the password before "&Tests".
    window.setCommandHandler(Command::DataTests, [&window] {
        TestMaintenanceWindow editor(testLibraryOf(window.store()), window.store().prompts(), &window);
        editor.exec();
    });
    window.setCommandHandler(Command::DataValidateTests, [&window] {
        ValidateTestsWindow validation(testLibraryOf(window.store()), window.store().prompts(), &window);
        validation.exec();
    });
}

} // namespace rw
