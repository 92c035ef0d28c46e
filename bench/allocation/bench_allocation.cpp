// The automatic allocation of a show of 1,000 starts over two days and three
// arenas, with riders on two horses in a class, horses under two riders and
// not-together requests: the show read, every start placed and the work
// tables filled, as the window opens. Fails (exit 1) when the median run
// takes a second or more.
//   bench_allocation [--runs N]
#include "allocationstore.h"
#include "datastore.h"
#include "paths.h"
#include "preferences.h"
#include "prompts.h"
#include "sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCombinations = 400; // bridle numbers, each in two or three classes
constexpr int kRiders = 300;       // so bridles b and b + 300 share a rider
constexpr int kClassesPerDay = 12; // four in each of three arenas
constexpr double kLimitMs = 1000;

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Gives the number of starts.
int populate(rw::DataStore &store, qint64 *showOut)
{
    const QSqlDatabase db = store.db();
    rw::sql::Transaction tx(db);
    const qint64 show = rw::sql::insertRow(db, "Shows", {{"Name", "Bench show"}, {"StartDate", "2025-07-01"}, {"Days", 2},
                                                         {"StartTime", "08:00:00"}, {"Interval", 15},
                                                         {"RiderConflict", 30}, {"HorseConflict", 40},
                                                         {"BridleNumberConflict", 20}, {"LastBridleNumber", kCombinations},
                                                         {"BridleNumberEndOfSet", 999}, {"QuillbrookeFormat", "N"}});
    const QStringList arenas{"Indoor", "Outdoor", "Long Arena"};
    QList<qint64> classes;
    for (int c = 0; c < 2 * kClassesPerDay; ++c) {
        const int inDay = c % kClassesPerDay;
        classes << rw::sql::insertRow(db, "Classes", {{"Show", show}, {"Date", c < kClassesPerDay ? "2025-07-01" : "2025-07-02"},
                                                      {"Identifier", QString::number(c + 1).rightJustified(2, '0')},
                                                      {"ArenaName", arenas.at(inDay % 3)},
                                                      {"TestLength", 3}, {"JudgingTime", 1}});
    }
    QHash<qint64, QList<int>> inClass;
    int starts = 0;
    for (int b = 1; b <= kCombinations; ++b) {
        const int day = b % 2;
        const int rides = b % 2 ? 2 : 3;
        const int rider = (b - 1) % kRiders + 1;
        // Every 25th horse is also ridden under the next bridle number.
        const int horse = b % 25 == 1 ? b - 1 : b;
        for (int j = 0; j < rides; ++j) {
            const qint64 classFcc = classes.at(day * kClassesPerDay + (b * 7 + j * 5) % kClassesPerDay);
            QVariantMap row{{"Show", show}, {"BridleNumber", b}, {"ClassFCC", classFcc}, {"StartTime", "23:00:00"},
                            {"RunningSeq", b * 100}, {"Timing", QStringList{"E", "I", "L"}.at(b % 3)},
                            {"HorseIndex", horse}, {"RiderIndex", rider}, {"HorseName", QString("Horse%1").arg(horse)},
                            {"RiderSurname", QString("Rider%1").arg(rider)}};
            // Every 15th start asks not to ride near the entry before it in the class.
            if (++starts % 15 == 0 && !inClass.value(classFcc).isEmpty())
                row.insert("Togetherness", inClass.value(classFcc).last());
            rw::sql::insertRow(db, "ShowClassEntries", row);
            inClass[classFcc] << b;
        }
    }
    for (qint64 c : classes)
        rw::sql::exec(db, "UPDATE Classes SET Entries = ? WHERE ClassFCC = ?", {inClass.value(c).size(), c});
    rw::preferences::writeFields(db, {{"PrefTime1", "23:00:00"}, {"ClassInterval", 15}});
    tx.commit();
    store.readPreferences();
    *showOut = show;
    return starts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = app.arguments().contains("--runs") ? app.arguments().value(app.arguments().indexOf("--runs") + 1).toInt() : 9;
    QTemporaryDir dir;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (!store.open(rw::DataPaths::forDocuments(dir.path())))
        return 1;
    qint64 show = 0;
    const int starts = populate(store, &show);

    QList<double> opening;
    QList<double> placing;
    int placed = 0;
    int lengthened = 0;
    for (int r = 0; r < runs + 1; ++r) {
        QElapsedTimer t;
        t.start();
        const std::optional<rw::allocation::Proposal> p = rw::allocationstore::open(store, show);
        const double ms = t.nsecsElapsed() / 1e6;
        rw::allocationstore::close(store);
        if (!p)
            return 1;
        // The placing alone, from the show already read.
        std::optional<rw::allocation::Input> in = rw::allocationstore::read(store, show);
        QElapsedTimer m;
        m.start();
        const rw::allocation::Proposal q = rw::allocation::allocate(std::move(*in), prompts);
        const double memoryMs = m.nsecsElapsed() / 1e6;
        placed = int(std::count_if(q.allSlots.cbegin(), q.allSlots.cend(), [](const auto &s) { return s.occupied(); }));
        lengthened = int(q.allSlots.size()) - starts + int(q.unallocated().size());
        if (r > 0) { // the first run warms the caches
            opening << ms;
            placing << memoryMs;
        }
    }
    const double result = median(opening);
    std::printf("allocation of %d starts (2 days, 3 arenas): %d placed, %d unplaced; slots beyond the entries: %d\n",
                starts, placed, starts - placed, lengthened);
    std::printf("  read, placed and work tables filled: median %.1f ms over %d runs (limit %.0f ms)\n", result, runs,
                kLimitMs);
    std::printf("  placing in memory alone: median %.1f ms\n", median(placing));
    if (result >= kLimitMs) {
        std::printf("  MISSED: the allocation takes %.1f ms, the limit is %.0f ms\n", result, kLimitMs);
        return 1;
    }
    return 0;
}
