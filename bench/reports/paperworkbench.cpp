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
#include "showdbgenerator.h"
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

std::vector<PaperworkTiming> paperworkQueryToPdf(int runs)
{
    QTemporaryDir dir;
    rw::bench::GeneratorSizes sizes;
    sizes.riders = 5000;
    sizes.horses = 5000;
    sizes.owners = 10;
    sizes.judges = 20;
    sizes.shows = 1;
    sizes.classesPerShow = 50;
    sizes.startsPerClass = 40;
    QString error;
    if (!rw::bench::generateShowDatabase(dir.path(), sizes, 20261215, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(2);
    }
    rw::DefaultAnswerPrompts prompts; // the running order: an arena a page
    rw::FixedClock clock{QDateTime(QDate(2015, 12, 31), QTime(10, 0))};
    rw::DataStore store(prompts, clock);
    if (!store.open(rw::DataPaths::forDocuments(dir.path()), &error)) {
        std::fprintf(stderr, "the generated database did not open: %s\n", qPrintable(error));
        std::exit(2);
    }
    const qint64 show = rw::sql::scalar(store.db(), QStringLiteral("SELECT MIN(ShowIndex) FROM Shows")).toLongLong();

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
        std::sort(times.begin(), times.end());
        std::sort(buildTimes.begin(), buildTimes.end());
        timing.buildMedianMs = buildTimes[buildTimes.size() / 2];
        timing.medianMs = times[times.size() / 2];
        timing.worstMs = times.back();
        timings.push_back(timing);
    }
    return timings;
}
