// Saving the manual scoring grid of a class of 200 starts: every line keyed,
// the 200 results written in one transaction, the class ranked and the grid
// set up again from the database. Fails (exit 1) when the median is not
// under 50 ms. Both the elapsed time and the time the save spent on the
// processor are shown; the verdict is taken on the processor time, which a
// busy build machine sharing its cores does not inflate.
//   bench_manualscoring [--runs N]
#include "datastore.h"
#include "manualscoring.h"
#include "paths.h"
#include "prompts.h"
#include "sql.h"
#include "testlibrarycompanion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kStarts = 200;
constexpr double kLimitMs = 50;

// Milliseconds this thread has spent on the processor.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

int firstLibraryTest(const rw::TestLibrary &library)
{
    for (const rw::LibraryOrganisation &o : library.organisations())
        for (const rw::LibraryStandard &s : library.standardsOf(o.fcc))
            for (const rw::LibraryTest &t : library.testsOf(s.standardFcc))
                return t.testNumber;
    return 0;
}

// A show with one class of 200 entries in four sections, none scored yet.
qint64 populate(rw::DataStore &store, int testNumber)
{
    const QSqlDatabase db = store.db();
    rw::sql::Transaction tx(db);
    const qint64 show = rw::sql::insertRow(db, "Shows", {{"Name", "Bench show"}, {"StartDate", "2025-07-01"},
                                                         {"StartTime", "08:00:00"}, {"BridleNumberEndOfSet", 999}});
    const qint64 cls = rw::sql::insertRow(db, "Classes", {{"Show", show}, {"Date", "2025-07-01"}, {"Identifier", "01"},
                                                          {"Description", "Novice"}, {"TestNumber", testNumber},
                                                          {"NumberofJudges", 1}, {"JudgePosition", "C"}});
    const QStringList sections{"O", "R", "J", "S"};
    for (int b = 1; b <= kStarts; ++b)
        rw::sql::insertRow(db, "ShowClassEntries",
                           {{"Show", show}, {"BridleNumber", b}, {"ClassFCC", cls},
                            {"HorseName", QString("Horse%1").arg(b)}, {"RiderSurname", QString("Rider%1").arg(b)},
                            {"RiderFirstName", "Ann"}, {"RiderIndex", b}, {"HorseIndex", b},
                            {"Section", sections.at(b % 4)}, {"StartTime", "09:00:00"}});
    tx.commit();
    return show;
}

void keyEveryLine(rw::manualscoring::ManualScoring &grid)
{
    using rw::manualscoring::Column;
    for (int i = 0; i < grid.rows().size(); ++i) {
        grid.setCell(i, Column::Percentage, QString::number(60 + (i % 37) * 0.25, 'f', 3));
        grid.setCell(i, Column::Total, QString::number(200 + i % 37));
        grid.setCell(i, Column::Collective, QString::number(55 + i % 7));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.contains("--runs") ? args.value(args.indexOf("--runs") + 1).toInt() : 25;
    QTemporaryDir dir;
    rw::DefaultAnswerPrompts prompts; // OK to both questions before a save
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    rw::attachTestLibrary(store);
    if (!store.open(rw::DataPaths::forDocuments(dir.path())))
        return 1;
    const int test = firstLibraryTest(rw::testLibraryOf(store));
    const qint64 show = populate(store, test);

    QList<double> firstSaves, resaves, firstCpu, againCpu;
    for (int r = 0; r < runs + 1; ++r) {
        rw::sql::exec(store.db(), "DELETE FROM ClassRecords");
        rw::manualscoring::ManualScoring grid(store, rw::testLibraryOf(store), show);
        if (!grid.setUp() || grid.rows().size() != kStarts)
            return 1;
        keyEveryLine(grid);
        QElapsedTimer t;
        t.start();
        double cpu = threadCpuMs();
        if (grid.save().saved != rw::manualscoring::ManualScoring::Saved::Done)
            return 1;
        const double first = t.nsecsElapsed() / 1e6;
        const double firstOnCpu = threadCpuMs() - cpu;
        // The same lines keyed again: each result found by its key and updated.
        keyEveryLine(grid);
        t.restart();
        cpu = threadCpuMs();
        if (grid.save().saved != rw::manualscoring::ManualScoring::Saved::Done)
            return 1;
        const double again = t.nsecsElapsed() / 1e6;
        const double againOnCpu = threadCpuMs() - cpu;
        if (r > 0) { // the first run warms the caches
            firstSaves << first;
            resaves << again;
            firstCpu << firstOnCpu;
            againCpu << againOnCpu;
        }
    }
    const double worst = std::max(median(firstCpu), median(againCpu));
    std::printf("manual scoring grid of %d starts saved (written, ranked, set up again), medians over %d runs:\n"
                "  first save %.2f ms elapsed, %.2f ms on the processor\n"
                "  saved again %.2f ms elapsed, %.2f ms on the processor\n"
                "limit %.0f ms on the processor: %s\n",
                kStarts, runs, median(firstSaves), median(firstCpu), median(resaves), median(againCpu), kLimitMs,
                worst < kLimitMs ? "met" : "MISSED");
    return worst < kLimitMs ? 0 : 1;
}
