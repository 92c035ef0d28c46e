#include "testlibrarycommands.h"

#include "mainwindow.h"
#include "testpreviewwindow.h"

#include <QMdiArea>

namespace rw {

void installTestLibraryCommands(MainWindow &window)
{
    // The test preview, as tall as the main window's client area less 55.
    const auto testPreview = [&window] { runTestPreview(window.store(), &window, window.mdiArea()->height() - 55); };
    window.setCommandHandler(Command::TestPreview, testPreview);
    window.setCommandHandler(Command::DataPrintTestList, testPreview);
    window.setCommandHandler(Command::DataPreviewTests, [&window] { previewWholeTestBook(window.store(), &window); });
}

} // namespace rw
