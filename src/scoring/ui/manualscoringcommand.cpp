/*
 * Registers the handler for the manual scoring command on the main window. The handler counts the
 * selected show's classes and reports an error when there are none. Otherwise it builds a
 * ManualScoringWindow, runs its setUp under the main window's progress text, and opens it modally
 * only when setUp succeeded.
 */
#include "manualscoringcommand.h"

#include "datastore.h"
#include "mainwindow.h"
#include "manualscoring.h"
#include "manualscoringwindow.h"
#include "sql.h"
#include "testlibrarycompanion.h"

namespace rw {

void installManualScoringCommand(MainWindow &window)
{
    window.setCommandHandler(Command::ShowManualScoring, [&window] {
        DataStore &store = window.store();
        const qint64 show = window.state().selectedShow;
        const int classes =
            sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM Classes WHERE Show = ?"), {show}).toInt();
        if (classes == 0) {
            store.prompts().error(manualscoring::kNoClasses);
            return;
        }
        window.setProgressText(QStringLiteral("Setting Up Files"));
        window.setProgress(10);
        // The window lives on the stack for this call only, and exec blocks until it closes.
        ManualScoringWindow grid(store, testLibraryOf(store), show, &window);
        const bool ready = grid.setUp();
        window.setProgressText(ready ? QStringLiteral("Working Records Set Up") : QString());
        window.clearProgress();
        if (ready)
            grid.exec();
    });
}

} // namespace rw
