/*
 * Produces a show's BD result sheet either as a report to preview or as an RTF file. Both paths
 * use the same result lines and the same document builder. It also supplies a starters source that
 * asks the user through prompts. Each entry point reads the lines first and stops with a warning
 * when there are none.
 */
#include "bdresultsexport.h"

#include "datastore.h"
#include "exportfilenames.h"
#include "paginator.h"
#include "prompts.h"
#include "reportsave.h"
#include "sql.h"

namespace rw::exports {

std::optional<reports::Report> bdResultsToPrint(DataStore &store, qint64 showIndex, const StartersSource &starters)
{
    const QVector<reports::ResultLine> lines = reports::readBdResultLines(store, showIndex);
    if (lines.isEmpty()) {
        store.prompts().warning(reports::noBdResultsToPrint());
        return std::nullopt;
    }
    return reports::buildBdResultsDocument(lines, reports::bdVenue(store, lines), store.prompts(), starters);
}

ExportOutcome runBdWordExport(DataStore &store, qint64 showIndex, const ChooseExportFile &chooseFile,
                              const StartersSource &starters)
{
    // A show that cannot be read ends quietly with Nothing. The lines are checked before a file is
    // asked for, so no file dialog appears when there is nothing to write.
    const std::optional<ExportShow> show = exportShow(store, showIndex);
    if (!show)
        return ExportOutcome::Nothing;
    const QVector<reports::ResultLine> lines = reports::readBdResultLines(store, showIndex);
    if (lines.isEmpty()) {
        store.prompts().warning(reports::noBdResultsToExport());
        return ExportOutcome::Nothing;
    }
    const std::optional<QString> path = chooseFile(exportfiles::defaultsFor(
        exportfiles::kWordResults, show->startDate, store.clock().today(), store.paths().output));
    if (!path)
        return ExportOutcome::Cancelled;
    const reports::Report report = reports::buildBdResultsDocument(lines, show->venue, store.prompts(), starters);
    QString failure;
    // The report is paginated before saving. On failure the message that saveReport filled in is
    // shown as an error, and no completion message follows.
    if (!reports::saveReport(reports::paginate(report), reports::SaveFormat::Rtf, *path, &failure)) {
        store.prompts().error(failure);
        return ExportOutcome::Failed;
    }
    store.prompts().information(reports::kBdWordCompleted);
    return ExportOutcome::Written;
}

StartersSource askingBdStarters(DataStore &store, Prompts &prompts)
{
    // The database handle is copied into the lambda, which looks up a class's Identifier by
    // ClassFCC each time the starters source asks.
    const QSqlDatabase db = store.db();
    return askingStarters(
        prompts,
        [db](qint64 classFcc) {
            return sql::scalar(db, QStringLiteral("SELECT Identifier FROM Classes WHERE ClassFCC = ?"), {classFcc})
                .toString();
        },
        [](const QString &section) { return reports::bdSectionName(section); });
}

} // namespace rw::exports
