/*
 * Connects the three workbook commands to the main window's selected show. The Excel results
 * export asks whether the results are scored and lists the sections for that mode, and the One Day
 * Event export requires a dressage class. Both then open their dialog only if the show row can be
 * read and there is something to export. The conversion asks a Yes/No/Help warning, runs
 * checkShow, then opens ConversionWindow with the class-editor hooks. When no starters source is
 * supplied, one is built that asks through the Section Starters dialog.
 */
#include "workbookscommands.h"

#include "classrow.h"
#include "conversionwindow.h"
#include "datastore.h"
#include "eventconversion.h"
#include "eventsheetwindow.h"
#include "mainwindow.h"
#include "resultssheetwindow.h"
#include "sectionstarters.h"
#include "sectionstartersdialog.h"
#include "showrow.h"

namespace rw {

namespace {

using namespace workbooks;

void exportResultsSheet(MainWindow &window, const StartersSource &starters)
{
    DataStore &store = window.store();
    const std::optional<ShowRow> show = ShowRow::read(store.db(), window.state().selectedShow);
    // A selected show that cannot be read ends the command with no message.
    if (!show)
        return;
    Message question;
    question.kind = MessageKind::Error;
    question.text = kScoredQuestion;
    question.buttons = Button::Yes | Button::No;
    // Only Yes chooses scored results; any other answer gives the entries sheet.
    const ResultsMode mode = store.prompts().ask(question) == Button::Yes ? ResultsMode::Scored : ResultsMode::Entries;
    const QStringList sections = resultsSections(store, show->showIndex, mode);
    if (sections.isEmpty()) {
        store.prompts().information(kNoRecords);
        return;
    }
    ResultsSheetWindow w(store, *show, mode, sections, starters, &window);
    w.exec();
}

void exportEventSheet(MainWindow &window)
{
    DataStore &store = window.store();
    const std::optional<ShowRow> show = ShowRow::read(store.db(), window.state().selectedShow);
    if (!show)
        return;
    const QList<ClassRow> classes = ClassRow::ofShow(store.db(), show->showIndex);
    // The export needs at least one class whose identifier is a dressage identifier.
    if (std::none_of(classes.cbegin(), classes.cend(),
                     [](const ClassRow &c) { return eventconversion::isDressageIdentifier(c.identifier); })) {
        store.prompts().information(eventconversion::kNoClasses);
        return;
    }
    EventSheetWindow w(store, *show, &window);
    w.exec();
}

void convertToEvent(MainWindow &window, const ClassEditorHooks &hooks)
{
    DataStore &store = window.store();
    const qint64 show = window.state().selectedShow;
    Message warning;
    warning.kind = MessageKind::Warning;
    warning.text = eventconversion::startQuestion();
    warning.buttons = Button::Yes | Button::No | Button::Help;
    warning.helpTopic = 7347;
    // No and Help both end the command, since only Yes continues.
    if (store.prompts().ask(warning) != Button::Yes)
        return;
    // Any outcome other than Done stops before the window opens.
    if (eventconversion::checkShow(store, show) != Outcome::Done)
        return;
    ConversionWindow w(store, show, hooks, &window);
    w.exec();
}

} // namespace

void installWorkbooksCommands(MainWindow &window, ClassEditorHooks classEditors, StartersSource starters)
{
    // A caller-supplied source is kept as it is. Only an empty one is replaced by the dialog-based
    // default.
    if (!starters) {
        // The shared "Section Starters" dialog for each new sheet; its
        // Cancel ("N/A") leaves the sheet's number empty.
        starters = [&window](qint64 classFcc, const QString &section) {
            StartersDialogPrompts dialog(window.store().prompts(), &window);
            const std::optional<ClassRow> c = ClassRow::read(window.store().db(), classFcc);
            const QString typed = exports::askSectionStarters(dialog, c ? c->identifier : QString(), section);
            // Cancel's kNoStarters is turned into an empty string, so the sheet's starters cell is
            // left empty.
            return typed == exports::kNoStarters ? QString() : typed;
        };
    }
    window.setCommandHandler(Command::ExportBdExcelFormat,
                             [&window, starters] { exportResultsSheet(window, starters); });
    window.setCommandHandler(Command::ExportOdeExcelFormat, [&window] { exportEventSheet(window); });
    window.setCommandHandler(Command::ConvertToOneDayEvent,
                             [&window, classEditors] { convertToEvent(window, classEditors); });
}

} // namespace rw
