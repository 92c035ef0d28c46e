// Ranking the teams of a show with 1,000 team-section starts (250 teams of
// four over ten classes and the three team sections) and storing total, sort
// key and rank in every result, in one transaction as the window does.
//   bench_teamranking [--runs N] [--server]
// With --server the show database is on a local throw-away PostgreSQL server.
// Prints the median and exits non-zero when it is 100 ms or more.
#include "datastore.h"
#include "paths.h"
#include "pgcluster.h"
#include "prompts.h"
#include "sql.h"
#include "teamranking.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// 250 teams of four: the team of start b is (b - 1) / 4, so starts 1 to 1000 give teams 0 to 249.
constexpr int kStarts = 1000;
constexpr int kClasses = 10;
// A median at or above this makes the program exit with 1.
constexpr double kLimitMs = 100;

// Takes a copy and sorts it, then picks the element at size / 2, which is the upper of the two
// middle values for an even count: with four values it is the third smallest. An empty list gives
// 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

qint64 populate(rw::DataStore &store)
{
    const QSqlDatabase db = store.db();
    rw::sql::Transaction tx(db);
    const qint64 show = rw::sql::insertRow(db, "Shows", {{"Name", "Bench show"}, {"StartDate", "2025-07-01"},
                                                         {"StartTime", "08:00:00"}, {"BridleNumberEndOfSet", 999}});
    QList<qint64> classes;
    for (int c = 0; c < kClasses; ++c)
        classes << rw::sql::insertRow(db, "Classes", {{"Show", show}, {"Date", "2025-07-01"},
                                                      {"Identifier", QString::number(c + 10)}, {"Description", "Novice"},
                                                      {"TestNumber", 101}, {"NumberofJudges", 1}, {"JudgePosition", "C"}});
    // Picked by team % 3, so teams 0, 1 and 2 go to sections "1", "2" and "9", and the pattern
    // repeats.
    const QStringList sections{"1", "2", "9"};
    for (int b = 1; b <= kStarts; ++b) {
        const int team = (b - 1) / 4; // four members a team
        // The class is b % 10, so a team's four consecutive starts land in four different classes;
        // b = 10 goes to the first class.
        const int c = b % kClasses;
        // b * 7 % 200 runs from 0 to 199, so percentages lie between 55.0 and 74.9; for example b
        // = 3 gives 21, so 57.1.
        const double pct = 55 + (b * 7 % 200) * 0.1;
        // SortPoints is the rounded percentage times 100, times 10000, plus 30: 57.1 gives 5710 *
        // 10000 + 30 = 57100030.
        rw::sql::insertRow(db, "ClassRecords",
                           {{"Show", show}, {"ClassFCC", classes.at(c)}, {"ClassDate", "2025-07-01"},
                            {"ClassIdentifier", QString::number(c + 10)}, {"ClassTestNumber", 101},
                            {"HorseName", QString("Horse%1").arg(b)}, {"RiderSurname", QString("Rider%1").arg(b)},
                            {"RiderFirstName", "Ann"}, {"TotalPoints", pct * 3}, {"CollectivePoints", 30 + b % 7},
                            {"PenaltyPoints", 0}, {"Percentage", pct},
                            {"SortPoints", std::round(pct * 100) * 10000 + 30}, {"BridleNumber", b},
                            {"Ranking", 1}, {"SectionRank", 1}, {"OpenRestrictedHors", sections.at(team % 3)},
                            {"TQName", QString("Team %1").arg(team)}, {"TQFCC", team + 1}});
    }
    tx.commit();
    return show;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.contains("--runs") ? args.value(args.indexOf("--runs") + 1).toInt() : 25;
    const bool onServer = args.contains("--server");
    QTemporaryDir dir;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (onServer) {
        rw::test::PgCluster *cluster = rw::test::PgCluster::shared();
        rw::StoreSetting setting;
        QString error;
        // With no shared cluster the parse is skipped and only the cluster's last failure is
        // printed.
        if (!cluster || !rw::StoreSetting::parse(cluster->url(cluster->createDatabase()), &setting, &error)) {
            std::fprintf(stderr, "no local server: %s\n", qPrintable(rw::test::PgCluster::lastFailure() + error));
            return 1;
        }
        // The setting has to be in place before open, which then uses the server instead of a file
        // in the temporary folder.
        store.setStoreSetting(setting);
    }
    if (!store.open(rw::DataPaths::forDocuments(dir.path())))
        return 1;
    const qint64 show = populate(store);

    QList<double> times;
    int teams = 0;
    // Each of the runs + 1 passes ranks and stores the same populated show again, and only passes
    // after the first are kept.
    for (int r = 0; r < runs + 1; ++r) {
        QElapsedTimer t;
        t.start();
        const rw::teams::Ranking ranking = rw::teams::rankAndStore(store, show);
        const double ms = t.nsecsElapsed() / 1e6;
        if (ranking.outcome != rw::Outcome::Done)
            return 1;
        // Taken from the last pass; every pass ranks the same data.
        teams = int(ranking.teams.size());
        if (r > 0) // the first run warms the caches
            times << ms;
    }
    const double m = median(times);
    std::printf("%s: %d starts, %d teams ranked and stored: median %.2f ms, max %.2f ms over %d runs (limit %.0f ms)\n",
                onServer ? "local server" : "SQLite file", kStarts, teams, m,
                *std::max_element(times.begin(), times.end()), runs, kLimitMs);
    return m < kLimitMs ? 0 : 1;
}
