// Two scoring desks at once on a local server: each a process posting
// 200 rides into the same class of 400 and ranking it after every ride.
//   bench_desks_results [--runs N]
// Prints the wall time of both desks together (their start-up included) and
// exits non-zero when a ride is lost or the median is 5 s or more.
#include "clock.h"
#include "datastore.h"
#include "formats.h"
#include "pgcluster.h"
#include "prompts.h"
#include "sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Rides posted by each desk; the class ends up with twice this, 400.
constexpr int kEach = 200;

// Sorts a copy and takes index size/2, the upper middle for an even count; an empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three runs unless --runs N is given.
    const int runs = args.contains("--runs") ? args.value(args.indexOf("--runs") + 1).toInt() : 3;
    rw::test::PgCluster *cluster = rw::test::PgCluster::shared();
    if (!cluster) {
        std::fprintf(stderr, "no local server: %s\n", qPrintable(rw::test::PgCluster::lastFailure()));
        return 1;
    }
    QList<double> times;
    for (int r = 0; r < runs; ++r) {
        // Each run gets a new database, so the count taken after the desks finish starts from an
        // empty class.
        const QString url = cluster->url(cluster->createDatabase());
        rw::StoreSetting setting;
        QString error;
        if (!rw::StoreSetting::parse(url, &setting, &error))
            return 1;
        QTemporaryDir office;
        rw::DefaultAnswerPrompts prompts;
        rw::SystemClock clock;
        rw::DataStore store(prompts, clock);
        store.setStoreSetting(setting);
        if (!store.open(rw::DataPaths::forDocuments(office.path())))
            return 1;
        const QSqlDatabase db = store.db();
        const qint64 show = rw::sql::insertRow(db, "Shows", {{"Name", "Bench show"}, {"StartDate", "2025-07-01"},
                                                             {"BridleNumberEndOfSet", 999}});
        // The class row's id is what both desks receive as their class argument.
        const qint64 cls = rw::sql::insertRow(db, "Classes", {{"Show", show}, {"Date", "2025-07-01"}, {"Identifier", "01"},
                                                              {"Description", "Novice"}, {"TestNumber", 101},
                                                              {"NumberofJudges", 1}, {"JudgePosition", "C"}});
        // Each desk process gets a folder of its own, removed when the run's scope ends.
        QTemporaryDir deskA;
        QTemporaryDir deskB;
        QProcess a;
        QProcess b;
        // The children's standard error goes straight to this process's standard error, so their
        // failures show up. Their standard output is kept by `QProcess` and never printed.
        a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        // Timing starts before either process is launched, so both start-ups fall inside the
        // figure.
        t.start();
        // The fourth argument is 1 for desk A and 201 (kEach + 1) for desk B, and the fifth is the
        // 200 rides each.
        a.start(QStringLiteral(RW_DESK_RESULTS), {url, deskA.path(), QString::number(cls), "1", QString::number(kEach)});
        b.start(QStringLiteral(RW_DESK_RESULTS),
                {url, deskB.path(), QString::number(cls), QString::number(kEach + 1), QString::number(kEach)});
        // Both desks are started before either is awaited, so they run at the same time; -1 waits
        // with no timeout.
        a.waitForFinished(-1);
        b.waitForFinished(-1);
        const double ms = t.nsecsElapsed() / 1e6;
        // The distinct horse names must number 400. Two rides stored under one horse name would
        // count once and fail the run.
        const int stored = rw::sql::scalar(db, "SELECT count(DISTINCT HorseName) FROM ClassRecords").toInt();
        if (a.exitCode() != 0 || b.exitCode() != 0 || stored != 2 * kEach) {
            std::fprintf(stderr, "desks failed (exit %d, %d) or lost rides: %d of %d stored\n", a.exitCode(),
                         b.exitCode(), stored, 2 * kEach);
            return 1;
        }
        times << ms;
        std::printf("run %d: %.0f ms\n", r + 1, ms);
    }
    const double m = median(times);
    std::printf("two desks posting and ranking %d rides each on a local server: median %.0f ms over %d runs\n", kEach, m,
                runs);
    // The exit status is 0 only when the median of the runs is under 5,000 ms.
    return m < 5000 ? 0 : 1;
}
