// The running order of a show of 1,500 starts: opening (preparation, first
// ordering of placeholder times and every start time worked out, in one
// transaction), and the local recalculation after one ride is moved.
//   bench_starttimes [--runs N]
#include "datastore.h"
#include "paths.h"
#include "prompts.h"
#include "runningorder.h"
#include "sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kEntries = 500;
constexpr int kClasses = 12;

// Milliseconds of processor time this thread has used: apart from waiting
// for the disk and from other programs on the machine.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double maxOf(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// 500 entries each in three of twelve classes on two days and two arenas:
// 1,500 starts with placeholder times.
qint64 populate(rw::DataStore &store, QList<qint64> &classes)
{
    const QSqlDatabase db = store.db();
    rw::sql::Transaction tx(db);
    const qint64 show = rw::sql::insertRow(db, "Shows", {{"Name", "Bench show"}, {"StartDate", "2025-07-01"},
                                                         {"StartTime", "08:00:00"}, {"Interval", 15},
                                                         {"LastBridleNumber", kEntries}, {"BridleNumberEndOfSet", 5000},
                                                         {"QuillbrookeFormat", "N"}});
    for (int c = 0; c < kClasses; ++c)
        classes << rw::sql::insertRow(db, "Classes", {{"Show", show}, {"Date", c < 6 ? "2025-07-01" : "2025-07-02"},
                                                      {"Identifier", QString::number(c + 1).rightJustified(2, '0')},
                                                      {"ArenaName", c % 2 ? "Outdoor" : "Indoor"},
                                                      {"TestLength", 6}, {"JudgingTime", 1}});
    for (int i = 1; i <= kEntries; ++i) {
        rw::sql::insertRow(db, "Riders", {{"Surname", QString("Rider%1").arg(i)}, {"FirstName", "Ann"}});
        rw::sql::insertRow(db, "Horses", {{"HorseName", QString("Horse%1").arg(i)}});
    }
    const QStringList timings{"E", "I", "L"};
    for (int b = 1; b <= kEntries; ++b) {
        for (int k = 0; k < 3; ++k)
            rw::sql::insertRow(db, "ShowClassEntries", {{"Show", show}, {"BridleNumber", b},
                                                        {"ClassFCC", classes.at((b + 4 * k) % kClasses)},
                                                        {"StartTime", "23:00:00"}, {"RunningSeq", b * 100},
                                                        {"Timing", timings.at(b % 3)},
                                                        {"HorseIndex", b}, {"RiderIndex", b}});
    }
    tx.commit();
    return show;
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
    QList<qint64> classes;
    const qint64 show = populate(store, classes);
    const QSqlDatabase db = store.db();

    QList<double> opening;
    for (int r = 0; r < runs + 1; ++r) {
        // Placeholder times back, so that every run does the first ordering too.
        rw::sql::exec(db, "UPDATE ShowClassEntries SET StartTime = '23:00:00', RunningSeq = BridleNumber * 100 WHERE Show = ?",
                      {show});
        QElapsedTimer t;
        t.start();
        if (rw::runningorder::open(store, show) != rw::Outcome::Done)
            return 1;
        const double ms = t.nsecsElapsed() / 1e6;
        if (r > 0) // the first run warms the caches
            opening << ms;
    }
    std::printf("start times window opened on %d starts (preparation, first ordering, every time): median %.1f ms over %d runs\n",
                kEntries * 3, median(opening), runs);

    QList<double> moving;
    QList<double> movingCpu;
    for (int r = 0; r < 50; ++r) {
        const QList<rw::startclock::RunningRow> rows = rw::runningorder::load(db, show);
        // The tenth ride of the middle class moved after the fifteenth.
        QList<qint64> ofClass;
        for (const auto &row : rows)
            if (row.classFcc == classes.at(6))
                ofClass << row.fcc;
        const rw::runningorder::MoveMark mark = rw::runningorder::markForMove(db, ofClass.at(10));
        QElapsedTimer t;
        const double cpu = cpuMs();
        t.start();
        if (rw::runningorder::move(store, show, mark, ofClass.at(15), rw::runningorder::Placement::After) != rw::Outcome::Done)
            return 1;
        moving << t.nsecsElapsed() / 1e6;
        movingCpu << cpuMs() - cpu;
    }
    // The floor under any change: one row written and committed (the
    // database file is flushed to disk on every commit).
    QList<double> committing;
    for (int r = 0; r < 50; ++r) {
        QElapsedTimer t;
        t.start();
        rw::sql::Transaction tx(db);
        rw::sql::exec(db, "UPDATE Shows SET Interval = ? WHERE ShowIndex = ?", {r % 2 ? 16 : 15, show});
        tx.commit();
        committing << t.nsecsElapsed() / 1e6;
    }
    std::printf("one ride moved and its range worked out again, transaction included: median %.2f ms over %lld moves (max %.2f)\n",
                median(moving), qsizetype(moving.size()) + 0LL, maxOf(moving));
    std::printf("  of which processor time: median %.2f ms (max %.2f); one row written and committed alone: median %.2f ms (max %.2f)\n",
                median(movingCpu), maxOf(movingCpu), median(committing), maxOf(committing));
    return 0;
}
