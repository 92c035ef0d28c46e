/*
 * Opens the class results and a show's results worksheet in the report preview. Each builder's
 * report, when there is one, is paginated and shown in a modal window.
 */
#include "resultreportpreviews.h"

#include "classresults.h"
#include "datastore.h"
#include "paginator.h"
#include "reportpreviewwindow.h"
#include "resultsworksheet.h"

namespace rw::reports {

namespace {

void preview(DataStore &store, const std::optional<Report> &report, QWidget *parent)
{
    // An empty report opens no window.
    if (!report)
        return;
    ReportPreviewWindow window(paginate(*report), store.prompts(), store.paths(), parent);
    // exec() runs the preview modally, so the window and its pages, held on the stack, last until
    // the user closes it.
    window.exec();
}

} // namespace

void previewEveryClassResults(DataStore &store, QWidget *parent)
{
    preview(store, classResultsReport(store), parent);
}

void previewResultsWorksheet(DataStore &store, qint64 showIndex, QWidget *parent)
{
    preview(store, resultsWorksheet(store, showIndex), parent);
}

} // namespace rw::reports
