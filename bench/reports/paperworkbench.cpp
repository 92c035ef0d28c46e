#include "paperworkbench.h"

#include "classschedule.h"
#include "clock.h"
#include "datastore.h"
#include "entrieslist.h"
#include "entrylabels.h"
#include "paginator.h"
#include "prompts.h"
#include "reportdevices.h"
#include "runningorderreport.h"
#include "oneshow.h"
#include "sql.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Build = std::function<std::optional<rw::reports::Report>(const rw::DataStore &, rw::Prompts &, qint64)>;

} // namespace

// Times four paperwork reports on one generated show of 50 classes of 40. Each report goes in turn
// through its build function, pagination and a PDF written to memory. The same store, show and
// prompts serve every run of every report. For each report it keeps the median of the whole time,
// the median of the build part alone, the worst time and the page count of the last run. A report
// that returns nothing, or fails to write, ends the process with status 2.
std::vector<PaperworkTiming> paperworkQueryToPdf(int runs)
{
    rw::DefaultAnswerPrompts prompts; // the running order: an arena a page
    const rw::bench::OneShow generated(50, 40, prompts);
    rw::DataStore &store = *generated.store;
    const qint64 show = generated.show;

    // Each build function must fit `Build`: it takes the store, the prompts and the show, and
    // returns an optional report.
    const std::vector<std::pair<QString, Build>> reports{
        {QStringLiteral("class schedule"), rw::reports::classScheduleOfShow},
        {QStringLiteral("entries list"), rw::reports::entriesListOfShow},
        {QStringLiteral("running order"), rw::reports::runningOrderOfShow},
        {QStringLiteral("entry labels"), rw::reports::entryLabelsOfShow},
    };
    std::vector<PaperworkTiming> timings;
    for (const auto &[name, build] : reports) {
        PaperworkTiming timing;
        timing.report = name;
        std::vector<double> times;
        std::vector<double> buildTimes;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const std::optional<rw::reports::Report> report = build(store, prompts, show);
            if (!report) {
                std::fprintf(stderr, "%s: nothing to print\n", qPrintable(name));
                std::exit(2);
            }
            // The build time is read from the same timer before pagination, so it is a leading
            // part of the whole time pushed below.
            buildTimes.push_back(timer.nsecsElapsed() / 1e6);
            const rw::reports::PagedReport paged = rw::reports::paginate(*report);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            if (!rw::reports::writePdf(paged, &buffer)) {
                std::fprintf(stderr, "%s not written\n", qPrintable(name));
                std::exit(2);
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
            timing.pages = paged.pageCount();
        }
        // The two lists are sorted separately, so the two medians can come from different runs.
        // Index size/2 is the middle for an odd count, for example index 2 of 0..4 for five runs.
        std::sort(times.begin(), times.end());
        std::sort(buildTimes.begin(), buildTimes.end());
        timing.buildMedianMs = buildTimes[buildTimes.size() / 2];
        timing.medianMs = times[times.size() / 2];
        timing.worstMs = times.back();
        timings.push_back(timing);
    }
    return timings;
}
