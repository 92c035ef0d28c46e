/*
 * Connects the main window's export and print commands to the exports code. Each per-show command
 * first makes the user pick a show through selectShow, runs its export with that show's index,
 * then clears the selection. The text exports share one loop over a command-to-kind table. The
 * Riders export uses no show. The BD Word export and the BD results preview wrap the store's
 * prompts in StartersDialogPrompts, so the starters question opens its own dialog.
 */
#include "exportscommands.h"

#include "bdresultsexport.h"
#include "datastore.h"
#include "exportfiledialog.h"
#include "mainwindow.h"
#include "paginator.h"
#include "reportpreviewwindow.h"
#include "sectionstartersdialog.h"
#include "textexports.h"

namespace rw {

namespace {

exports::ChooseExportFile saveDialog(MainWindow &window)
{
    // Captures the window by reference, so the window must outlive the returned function.
    return [&window](const ExportFileDefaults &defaults) { return askExportFileName(&window, defaults); };
}

// Runs `work` on a chosen show; every export ends with no show chosen.
void onChosenShow(MainWindow &window, const std::function<void(qint64 show)> &work)
{
    // If no show is picked, nothing runs and the show state is left untouched.
    if (!window.selectShow())
        return;
    const qint64 show = window.state().selectedShow;
    work(show);
    // Clearing the selection comes after work returns, so the export reads the chosen show
    // throughout.
    window.state().resetShow();
}

void previewBdResults(MainWindow &window, qint64 show)
{
    DataStore &store = window.store();
    StartersDialogPrompts starters(store.prompts(), &window);
    const std::optional<reports::Report> report =
        exports::bdResultsToPrint(store, show, exports::askingBdStarters(store, starters));
    // No report means nothing is previewed.
    if (!report)
        return;
    reports::ReportPreviewWindow preview(reports::paginate(*report), store.prompts(), store.paths(), &window);
    preview.setZoom(reports::ReportPreviewWindow::ZoomMode::WholePage);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace

void installExportsCommands(MainWindow &window)
{
    const struct {
        Command command;
        exports::TextExport kind;
    } showExports[] = {
        {Command::ExportEntriesList, exports::TextExport::EntriesList},
        {Command::ExportClassSchedule, exports::TextExport::ClassSchedule},
        {Command::ExportBdInformation, exports::TextExport::BdInformation},
        {Command::ExportBdInfoWithoutResults, exports::TextExport::BdInfoWithoutResults},
        {Command::ExportRdaFormat, exports::TextExport::RdaFormat},
    };
    for (const auto &e : showExports) {
        // kind is copied out of the table because the table is local to this function and is gone
        // once the handlers run; capturing e by reference would leave them reading a dead array.
        const exports::TextExport kind = e.kind;
        window.setCommandHandler(e.command, [&window, kind] {
            onChosenShow(window, [&window, kind](qint64 show) {
                exports::runTextExport(window.store(), kind, show, saveDialog(window));
            });
        });
    }
    window.setCommandHandler(Command::RidersExport, [&window] {
        // Riders are not tied to a show, so 0 is passed and no show is selected.
        exports::runTextExport(window.store(), exports::TextExport::Riders, 0, saveDialog(window));
    });
    window.setCommandHandler(Command::ExportBdWordOldFormat, [&window] {
        onChosenShow(window, [&window](qint64 show) {
            StartersDialogPrompts starters(window.store().prompts(), &window);
            exports::runBdWordExport(window.store(), show, saveDialog(window),
                                     exports::askingBdStarters(window.store(), starters));
        });
    });
    window.setCommandHandler(Command::PrintBdResultsOldFormat, [&window] {
        onChosenShow(window, [&window](qint64 show) { previewBdResults(window, show); });
    });
}

} // namespace rw
