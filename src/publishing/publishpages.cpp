/*
 * Maps each page kind to its server folder, module title and page name, and builds a page.
 * buildPage checks the organiser identifier and the show, reads that kind's rows into a workbook
 * and writes it with writeWebPage under the identifier. An empty path means the page was refused
 * or could not be written.
 */
#include "publishpages.h"

#include "datastore.h"
#include "entriespage.h"
#include "pagefiles.h"
#include "publishedfiles.h"
#include "showrow.h"

namespace rw::publishing {

QString folderOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Shows: return kShowsFolder;
    case PageKind::Entries: return kEntriesFolder;
    // Results falls out of the switch to the return below it, which also catches any value outside
    // the three kinds.
    case PageKind::Results: break;
    }
    return kResultsFolder;
}

QString moduleTitleOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Shows: return QStringLiteral("Module Shows Publish ");
    case PageKind::Entries: return QStringLiteral("Module Entries Publish ");
    case PageKind::Results: break;
    }
    return QStringLiteral("Module Results Publish ");
}

QString pageNameOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Shows: return kShowsPage;
    case PageKind::Entries: return kEntriesPage;
    case PageKind::Results: break;
    }
    return kResultsPage;
}

QString buildPage(DataStore &store, const PageRequest &request)
{
    Prompts &prompts = store.prompts();
    const QString id = store.preferences().organiserId;
    // Checked before anything is read, since the written file's name starts with the identifier.
    if (!checkOrganiserId(id, prompts))
        return {};
    const std::optional<ShowRow> show = ShowRow::read(store.db(), request.show);
    if (!show) {
        prompts.error(QStringLiteral("ShowIndex ") + QString::number(request.show) + QStringLiteral(" not found"));
        return {};
    }
    workbooks::Workbook book;
    QString failure;
    switch (request.kind) {
    case PageKind::Shows:
        if (!hasClassesToPublish(store, request.show))
            return {};
        // Organisation details given by the window are used as they are; the preferences are read
        // only when none were given.
        book = showsWorkbook(request.organisation.value_or(Organisation::fromPreferences(store.preferences())),
                             readScheduledShows(store, request.show), request.showsLayout);
        failure = QStringLiteral("Webpage NOT created");
        break;
    case PageKind::Entries: {
        const std::optional<QList<EntryLine>> lines = readEntryLines(store, request.show);
        // An entries page is refused when the lines cannot be read or there are none.
        if (!lines || lines->isEmpty())
            return {};
        book = entriesWorkbook(show->location, *lines, {});
        failure = QStringLiteral("Module Entries Publish\n\rUpload file not created");
        break;
    }
    case PageKind::Results: {
        const std::optional<ShowResults> results = readShowResults(store, request.show);
        // A show with any invalid rider address is refused here; readShowResults has already
        // raised its error box.
        if (!results || results->hasInvalidEmail)
            return {};
        book = resultsWorkbook(*results, request.order);
        failure = QStringLiteral("Module Results Publish\n\r") + QStringLiteral("Webpage")
            + QStringLiteral(" upload file not created");
        break;
    }
    }
    QString error;
    const QString path = writeWebPage(store.paths(), id, pageNameOf(request.kind), book, &error);
    if (path.isEmpty()) {
        // A shows page that cannot be written is only a warning; for entries and results it is an
        // error.
        if (request.kind == PageKind::Shows)
            prompts.warning(failure);
        else
            prompts.error(failure);
    }
    return path;
}

} // namespace rw::publishing
