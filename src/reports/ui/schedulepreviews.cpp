/*
 * Opens four parts of a show's paperwork in the report preview through one helper. Each public
 * function passes a report builder, and the helper calls it with the store, the store's prompts
 * and the show index. A report it returns is paginated and shown in a modal window.
 */
#include "schedulepreviews.h"

#include "classschedule.h"
#include "datastore.h"
#include "entrieslist.h"
#include "entrylabels.h"
#include "paginator.h"
#include "reportpreviewwindow.h"
#include "runningorderreport.h"

namespace rw::reports {

namespace {

using Builder = std::optional<Report> (*)(const DataStore &, Prompts &, qint64);

void preview(DataStore &store, qint64 showIndex, Builder build, QWidget *parent)
{
    // The builder gets the store's prompts along with the show index; an empty result stops here
    // and no window opens.
    const std::optional<Report> report = build(store, store.prompts(), showIndex);
    if (!report)
        return;
    ReportPreviewWindow window(paginate(*report), store.prompts(), store.paths(), parent);
    // exec() blocks until the preview closes, so the stack-held window and its pages outlive every
    // print or save made from it.
    window.exec();
}

} // namespace

void previewClassSchedule(DataStore &store, qint64 showIndex, QWidget *parent)
{
    preview(store, showIndex, classScheduleOfShow, parent);
}

void previewEntriesList(DataStore &store, qint64 showIndex, QWidget *parent)
{
    preview(store, showIndex, entriesListOfShow, parent);
}

void previewRunningOrder(DataStore &store, qint64 showIndex, QWidget *parent)
{
    preview(store, showIndex, runningOrderOfShow, parent);
}

void previewEntryLabels(DataStore &store, qint64 showIndex, QWidget *parent)
{
    preview(store, showIndex, entryLabelsOfShow, parent);
}

} // namespace rw::reports
