/*
 * Opens a show's results, or one class's results under a ranking choice, in the report preview.
 * The report is built first, and only a built one is paginated and shown in a modal window.
 */
#include "showresultspreview.h"

#include "datastore.h"
#include "paginator.h"
#include "reportpreviewwindow.h"

namespace rw::reports {

namespace {

void preview(DataStore &store, const std::optional<Report> &report, QWidget *parent)
{
    // An empty report opens no window.
    if (!report)
        return;
    ReportPreviewWindow window(paginate(*report), store.prompts(), store.paths(), parent);
    window.exec();
}

} // namespace

void previewShowResults(DataStore &store, qint64 showIndex, QWidget *parent)
{
    preview(store, showResultsOfShow(store, showIndex), parent);
}

void previewClassResults(DataStore &store, qint64 classFcc, const RankClass &rankClass, QWidget *parent)
{
    preview(store, showResultsOfClass(store, classFcc, rankClass), parent);
}

} // namespace rw::reports
