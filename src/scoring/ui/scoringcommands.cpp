/*
 * Opens score sheet windows from the main window's commands. installScoringCommands registers two
 * handlers on the main window: the score-sheet opener builds a SheetSetup from the picked class
 * context, and the TestOpen command builds one from the test chosen in the test selector. Either
 * handler goes on only when a setup comes back, and then calls openScoreSheet. openScoreSheet
 * creates a ProgramScoreSheet that owns its WindowSheetDialogs, registers it with the main window
 * under a key taken from the setup, and puts the cursor in the grid.
 */
#include "scoringcommands.h"

#include "datastore.h"
#include "mainwindow.h"
#include "scoresheetwindow.h"
#include "sheetsetup.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"
#include "windowsheetdialogs.h"

#include <memory>

namespace rw {

namespace {

// A sheet window with the dialogs it opens, which live as long as it does.
class ProgramScoreSheet : public ScoreSheetWindow {
public:
    ProgramScoreSheet(SheetSetup setup, DataStore &store, std::unique_ptr<WindowSheetDialogs> dialogs,
                      ScoringWindows &windows)
        : ScoreSheetWindow(std::move(setup), store.prompts(), *dialogs, windows), m_dialogs(std::move(dialogs))
    {
        // The counter holds the store by reference, so the store must outlive this sheet; it
        // reports the results already posted for a class key.
        sheet().setResultCounter([&store](qint64 classFcc) { return sheetsetup::postedResults(store, classFcc); });
    }

private:
    std::unique_ptr<WindowSheetDialogs> m_dialogs;
};

} // namespace

ScoreSheetWindow *openScoreSheet(MainWindow &window, ScoringWindows &windows, const SheetSetup &setup)
{
    DataStore &store = window.store();
    auto dialogs = std::make_unique<WindowSheetDialogs>(store, &window);
    auto *sheet = new ProgramScoreSheet(setup, store, std::move(dialogs), windows);
    OpenScoreSheets::Sheet key;
    // A setup with no class, as from Test Open, gets class key 0 and an empty identifier, so only
    // its test number and caption tell it apart.
    key.classFcc = setup.sheetClass ? setup.sheetClass->classFcc : 0;
    key.testNumber = setup.test.testNumber;
    key.identifier = setup.sheetClass ? setup.sheetClass->identifier : QString();
    key.caption = setup.caption;
    window.addScoreSheet(sheet, key);
    sheet->enterGrid();
    return sheet;
}

void installScoringCommands(MainWindow &window, ScoringWindows &windows)
{
    window.setScoreSheetOpener([&window, &windows](const ScoringContext &context) {
        DataStore &store = window.store();
        if (const std::optional<SheetSetup> setup = sheetsetup::forClass(store, testLibraryOf(store), context))
            openScoreSheet(window, windows, *setup);
    });
    window.setCommandHandler(Command::TestOpen, [&window, &windows] {
        DataStore &store = window.store();
        const TestLibrary &library = testLibraryOf(store);
        // Tells the chooser whether any open sheet already scores the given test number.
        const ActiveTestCheck active = [&window](int testNumber) {
            for (const OpenScoreSheets::Sheet &s : window.openScoreSheets().sheets()) {
                if (s.testNumber == testNumber)
                    return true;
            }
            return false;
        };
        DialogTestChooser chooser(library, store.prompts(), &window, active);
        const TestSelection chosen =
            chooser.chooseTest({}, TestSelectorMode::Scoring, store.preferences().testLength);
        // A cancelled chooser opens nothing.
        if (!chosen.chosen())
            return;
        if (const std::optional<SheetSetup> setup = sheetsetup::forTest(library, store.prompts(), chosen.testNumber))
            openScoreSheet(window, windows, *setup);
    });
}

} // namespace rw
