// Posting one ride into a class of 200 starts and ranking the class: the
// result row with its judges and team written, then every place worked out
// and written, each in its own transaction as the score sheet does them.
//   bench_postrank [--runs N] [--server]
// With --server the show database is on a local throw-away PostgreSQL server.
#include "datastore.h"
#include "formats.h"
#include "paths.h"
#include "pgcluster.h"
#include "prompts.h"
#include "ranking.h"
#include "resultposting.h"
#include "sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The number of entries in the class; all but the last already have a stored result.
constexpr int kStarts = 200;
const QDate kDay(2025, 7, 1);

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// A show with one class of 200 entries, 199 of them already scored in four
// sections, some of them equal.
rw::ScoreHandover populate(rw::DataStore &store)
{
    const QSqlDatabase db = store.db();
    // One transaction covers the whole set-up: the show, the class, 200 entries and 199 results
    // all go in with a single commit.
    rw::sql::Transaction tx(db);
    const qint64 show = rw::sql::insertRow(db, "Shows", {{"Name", "Bench show"}, {"StartDate", "2025-07-01"},
                                                         {"StartTime", "08:00:00"}, {"BridleNumberEndOfSet", 999}});
    const qint64 cls = rw::sql::insertRow(db, "Classes", {{"Show", show}, {"Date", "2025-07-01"}, {"Identifier", "01"},
                                                          {"Description", "Novice"}, {"TestNumber", 101},
                                                          {"NumberofJudges", 3}, {"JudgePosition", "C"}});
    // Sections cycle by b % 4: bridle 1 gets R, 2 gets 1, 3 gets H and 4 gets O.
    const QStringList sections{"O", "R", "1", "H"};
    for (int b = 1; b <= kStarts; ++b) {
        rw::sql::insertRow(db, "ShowClassEntries", {{"Show", show}, {"BridleNumber", b}, {"ClassFCC", cls},
                                                    {"HorseName", QString("Horse%1").arg(b)},
                                                    {"RiderSurname", QString("Rider%1").arg(b)}, {"RiderIndex", b},
                                                    {"HorseIndex", b}, {"TQName", "Team"}, {"TQFCC", 1},
                                                    {"Section", sections.at(b % 4)}});
        // The last bridle gets an entry but no result row, because it is the ride that each run
        // posts.
        if (b == kStarts)
            break;
        // Percentages run from 60.00 to 69.00 in quarter steps. Bridles 37 apart share a
        // percentage (1 and 38 are both 60.25), which gives the ties.
        const double pct = 60 + (b % 37) * 0.25;
        // `SortPoints` is the percentage in hundredths times 10,000, plus the collective points.
        // For example, 60.25 gives 6025 * 10000 + 60 = 60250060. Bridles 50, 100 and 150 are
        // marked Withdrawn.
        rw::sql::insertRow(db, "ClassRecords",
                           {{"Show", show}, {"ClassFCC", cls}, {"ClassDate", "2025-07-01"}, {"ClassIdentifier", "01"},
                            {"ClassTestNumber", 101}, {"HorseName", QString("Horse%1").arg(b)},
                            {"RiderSurname", QString("Rider%1").arg(b)}, {"RiderFirstName", "Ann"},
                            {"TotalPoints", pct * 9}, {"CollectivePoints", 60}, {"PenaltyPoints", 0},
                            {"Percentage", pct}, {"SortPoints", std::round(pct * 100) * 10000 + 60},
                            {"OpenRestrictedHors", sections.at(b % 4)}, {"Info", b % 50 == 0 ? "Withdrawn" : ""}});
    }
    tx.commit();

    rw::ScoreHandover h;
    h.classDate = kDay;
    h.classDateText = rw::formats::date(kDay);
    h.classIdentifier = "01";
    h.show = show;
    h.classFcc = cls;
    h.testNumber = 101;
    h.standard = "Novice";
    h.testIdentifier = "N24";
    h.releaseYear = 2024;
    // The judges' second figures sum to 660 and their third figures to 96, matching `total` and
    // `collective`. 660 of 900 is 73.33%, above the highest stored 69.00, and the sort points
    // 73330096 follow the same rule as the stored rows.
    h.total = 660;
    h.collective = 96;
    h.percentage = 660.0 / 900 * 100;
    h.sortPoints = 7333 * 10000.0 + 96;
    h.judges[0] = {"C", 210, 32, 0};
    h.judges[1] = {"E", 220, 32, 0};
    h.judges[2] = {"M", 230, 32, 0};
    // The competitor is bridle 200, the one entry with no result yet.
    rw::bridlelookup::Competitor c;
    c.bridleNumber = kStarts;
    c.horseName = QString("Horse%1").arg(kStarts);
    c.riderSurname = QString("Rider%1").arg(kStarts);
    c.riderFirstName = "Ann";
    c.section = "1";
    c.startTime = "10:00";
    h.competitor = c;
    return h;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // 25 kept runs unless --runs N is given.
    const int runs = app.arguments().contains("--runs") ? app.arguments().value(app.arguments().indexOf("--runs") + 1).toInt() : 25;
    const bool onServer = app.arguments().contains("--server");
    QTemporaryDir dir;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (onServer) {
        rw::test::PgCluster *cluster = rw::test::PgCluster::shared();
        rw::StoreSetting setting;
        QString error;
        // The store uses a fresh database on the shared local server. A missing server or an
        // unparsable address both end with status 1, printing the server's last failure followed
        // by the parse error.
        if (!cluster || !rw::StoreSetting::parse(cluster->url(cluster->createDatabase()), &setting, &error)) {
            std::fprintf(stderr, "no local server: %s\n", qPrintable(rw::test::PgCluster::lastFailure() + error));
            return 1;
        }
        store.setStoreSetting(setting);
    }
    if (!store.open(rw::DataPaths::forDocuments(dir.path())))
        return 1;
    // Set-up happens once; every run then reposts and reranks this same ride.
    const rw::ScoreHandover ride = populate(store);
    const rw::resultposting::TypedEntry typed = rw::resultposting::prefilled(ride);

    QList<double> posting, ranking, both;
    // The first of the runs + 1 iterations is timed but not kept.
    for (int r = 0; r < runs + 1; ++r) {
        // Removes the previous run's row for the ride's horse, so every post starts from the same
        // 199 stored results.
        rw::sql::exec(store.db(), "DELETE FROM ClassRecords WHERE HorseName = ?", {typed.horseName});
        QElapsedTimer t;
        t.start();
        if (rw::resultposting::post(store, ride, typed).outcome != rw::Outcome::Done)
            return 1;
        // `posted` covers the row with its judges and team; the ranking's share is `total` minus
        // `posted`.
        const double posted = t.nsecsElapsed() / 1e6;
        if (rw::ranking::rankClass(store, ride.classDate, ride.classIdentifier).outcome != rw::Outcome::Done)
            return 1;
        const double total = t.nsecsElapsed() / 1e6;
        if (r > 0) { // the first run warms the caches
            posting << posted;
            ranking << total - posted;
            both << total;
        }
    }
    std::printf("%s: ", onServer ? "local server" : "SQLite file");
    std::printf("one ride posted (row, judges, team): median %.2f ms; its class of %d starts ranked: median %.2f ms; "
                "together: median %.2f ms, max %.2f ms over %d runs\n",
                median(posting), kStarts, median(ranking), median(both), *std::max_element(both.begin(), both.end()),
                runs);
    return 0;
}
