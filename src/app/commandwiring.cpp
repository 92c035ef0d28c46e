#include "commandwiring.h"

#include "allocationwindow.h"
#include "entriescommands.h"
#include "exportscommands.h"
#include "importscommands.h"
#include "judgepanel.h"
#include "liveresultscommands.h"
#include "mainwindow.h"
#include "manualscoringcommand.h"
#include "preferencescommands.h"
#include "publishingcommands.h"
#include "pyolistdialog.h"
#include "registerimportcommands.h"
#include "registerscommands.h"
#include "resultreportpreviews.h"
#include "resultwindows.h"
#include "riderhorseforms.h"
#include "schedulepreviews.h"
#include "scoringcommands.h"
#include "showscommands.h"
#include "starttimescommands.h"
#include "teamscommands.h"
#include "testlibrarycommands.h"
#include "workbookscommands.h"

namespace rw {

void wireCommands(MainWindow &window)
{
    installPreferencesCommands(window);
    installTestLibraryCommands(window);
    // The class editors' "PYO": the tests allowed in choose-your-own classes.
    ClassEditorHooks classEditors;
    classEditors.managePyoTests = [&window](QWidget *parent) { managePyoTests(window.store(), parent); };
    classEditors.openJudgeRegister = [&window](QWidget *parent) { openJudgeMaintenance(parent, window.store()); };
    installShowsCommands(window, classEditors);
    // "Cannot Find &Rider" / "Cannot Find &Horse" open the rider and horse
    // forms on a new row and take the key of what was inserted.
    EntryWindowHooks entryHooks;
    entryHooks.insertRider = [&window](QWidget *parent) {
        RiderFormOptions options;
        options.startOnNewRow = true;
        return openRiderForm(parent, window.store(), options);
    };
    entryHooks.insertHorse = [&window](QWidget *parent) {
        HorseFormOptions options;
        options.startOnNewRow = true;
        return openHorseForm(parent, window.store(), options);
    };
    // A rider without a first name is opened for correction.
    entryHooks.editRider = [&window](qint64 riderIndex, QWidget *parent) {
        RiderFormOptions options;
        options.currentRider = riderIndex;
        openRiderForm(parent, window.store(), options);
    };
    installEntriesCommands(window, entryHooks, classEditors);
    installStartTimesCommands(window);
    // Development mode: a proposed start time for every entry of a show.
    window.setCommandHandler(Command::ShowAllocateStartTimes, [&window] {
        AllocationWindow::StatusBar bar;
        bar.text = [&window](const QString &text) { window.setProgressText(text); };
        bar.percent = [&window](int percent) {
            if (percent < 0)
                window.clearProgress();
            else
                window.setProgress(percent);
        };
        AllocationWindow::openFor(window.store(), window.state().selectedShow, &window, bar);
    });
    installImportsCommands(window);
    installRegisterImportCommands(window);
    installRegistersCommands(window);
    JudgePanel::setRegisterOpener([&window](QWidget *parent) { openJudgeMaintenance(parent, window.store()); });
    installResultCommands(window);
    installExportsCommands(window);
    installWorkbooksCommands(window, classEditors);
    installTeamsCommands(window);
    installLiveResultsCommands(window);
    installPublishingCommands(window, classEditors);
    // Show > Print Menu > "Results &Worksheet" after "Select Show", and
    // Class > "&Preview" over every class.
    window.setCommandHandler(Command::PrintResultsWorksheet, [&window] {
        if (window.selectShow())
            reports::previewResultsWorksheet(window.store(), window.state().show.showIndex, &window);
    });
    window.setCommandHandler(Command::ClassPreview,
                             [&window] { reports::previewEveryClassResults(window.store(), &window); });

    // The score sheets post into the class result windows, which live as
    // long as the main window.
    auto *results = new ResultWindows(window);
    QObject::connect(&window, &QObject::destroyed, [results] { delete results; });
    installScoringCommands(window, *results);

    // The show's paperwork of the print menu, each after the show selection.
    const auto printWithShow = [&window](Command id, void (*preview)(DataStore &, qint64, QWidget *)) {
        window.setCommandHandler(id, [&window, preview] {
            if (window.selectShow())
                preview(window.store(), window.state().show.showIndex, &window);
        });
    };
    printWithShow(Command::PrintClassSchedule, reports::previewClassSchedule);
    printWithShow(Command::PrintEntriesList, reports::previewEntriesList);
    printWithShow(Command::PrintRunningOrder, reports::previewRunningOrder);
    printWithShow(Command::PrintEntryLabels, reports::previewEntryLabels);
    installManualScoringCommand(window);
}

} // namespace rw
