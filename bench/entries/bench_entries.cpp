// The show entries window of a show of 1,500 entries: from opening to the
// first grid painted; and accepting one entry into three classes, its
// transaction included.
//   bench_entries [--runs N]
#include "datastore.h"
#include "entryacceptance.h"
#include "paths.h"
#include "prompts.h"
#include "showentrieswindow.h"
#include "sql.h"
#include "testselection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Both the number of entries populate() writes and the row count the grid must show after each
// opening.
constexpr int kEntries = 1500;
constexpr int kClasses = 12;

// Returns an empty selection for every request, so neither the window nor acceptNew() has a test
// to choose.
class NoTests : public rw::TestChooser {
public:
    rw::TestSelection chooseTest(const QString &, rw::TestSelectorMode, int) override { return {}; }
};

// Takes its list by value so the sort leaves the caller's list alone; an even count gives the
// upper middle value, e.g. four times give the third smallest, and an empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// A show of 1,500 entries, each in three of its twelve classes.
int populate(rw::DataStore &store, QList<qint64> &classes)
{
    const QSqlDatabase db = store.db();
    // All rows go in one transaction, committed at the end, rather than one commit per insert.
    rw::sql::Transaction tx(db);
    const int show = int(rw::sql::insertRow(db, "Shows", {{"Name", "Bench show"}, {"StartDate", "2025-07-01"},
                                                          {"LastBridleNumber", kEntries}, {"BridleNumberEndOfSet", 5000}}));
    // Identifiers are zero-padded to two digits, "01" to "12".
    for (int c = 0; c < kClasses; ++c)
        classes << rw::sql::insertRow(db, "Classes", {{"Show", show}, {"Date", "2025-07-01"},
                                                      {"Identifier", QString::number(c + 1).rightJustified(2, '0')},
                                                      {"SectionDefault", "O"}, {"TestLength", 6}, {"JudgingTime", 2}});
    // Entries below refer to rider and horse b by the loop number, so these rows are expected to
    // take ids 1 to 1,700 in order; the 200 beyond kEntries have no entry and are left for the
    // acceptance runs.
    for (int i = 1; i <= kEntries + 200; ++i) {
        rw::sql::insertRow(db, "Riders", {{"Surname", QString("Rider%1").arg(i)}, {"FirstName", "Ann"}});
        rw::sql::insertRow(db, "RidersExtra", {{"RiderIndex", i}});
        rw::sql::insertRow(db, "Horses", {{"HorseName", QString("Horse%1").arg(i)}});
    }
    for (int b = 1; b <= kEntries; ++b) {
        rw::sql::insertRow(db, "Entries", {{"Show", show}, {"BridleNumber", b}, {"Horse", b}, {"Rider", b}, {"Timing", "I"}});
        // Each entry goes into three neighbouring classes, wrapping round: b = 11 gives class
        // positions 11, 0 and 1.
        for (int k = 0; k < 3; ++k)
            rw::sql::insertRow(db, "ShowClassEntries", {{"Show", show}, {"BridleNumber", b},
                                                        {"ClassFCC", classes.at((b + k) % kClasses)},
                                                        {"HorseName", QString("Horse%1").arg(b)},
                                                        {"RiderSurname", QString("Rider%1").arg(b)},
                                                        {"HorseIndex", b}, {"RiderIndex", b}});
    }
    tx.commit();
    return show;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Defaults to 9; "--runs" with no number after it reads as 0, which leaves only the warm-up
    // run and a median of 0.
    const int runs = app.arguments().contains("--runs") ? app.arguments().value(app.arguments().indexOf("--runs") + 1).toInt() : 9;
    QTemporaryDir dir;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (!store.open(rw::DataPaths::forDocuments(dir.path())))
        return 1;
    QList<qint64> classes;
    const int show = populate(store, classes);
    NoTests chooser;

    QList<double> opening;
    // One extra run, because the first is not counted.
    for (int r = 0; r < runs + 1; ++r) {
        QElapsedTimer t;
        t.start();
        // A new window for each run, destroyed at the end of the iteration, so each run times a
        // full opening.
        rw::ShowEntriesWindow window(store, show, chooser);
        window.show();
        // repaint() paints at once rather than waiting for the event loop, so the timer includes
        // the first painting of the grid.
        window.entriesGrid()->viewport()->repaint(); // the first grid painted
        const double ms = t.nsecsElapsed() / 1e6;
        if (r > 0) // the first run warms the caches
            opening << ms;
        if (window.entriesGrid()->model()->rowCount() != kEntries) {
            std::fprintf(stderr, "the grid holds %d rows\n", window.entriesGrid()->model()->rowCount());
            return 1;
        }
    }
    std::printf("show entries window, %d entries, opened with its first grid painted: median %.1f ms over %d runs\n",
                kEntries, median(opening), runs);

    QList<double> accepting;
    // Fifty acceptances, each with its own horse and rider, 1,501 to 1,550, none of which has an
    // entry yet.
    for (int r = 0; r < 50; ++r) {
        rw::entryacceptance::EntryChoice choice;
        choice.horse = kEntries + 1 + r;
        choice.rider = kEntries + 1 + r;
        QList<rw::entryacceptance::ClassMark> marks;
        for (int k = 0; k < 3; ++k)
            marks << rw::entryacceptance::ClassMark{classes.at(k), QString(), true, "O"};
        QElapsedTimer t;
        t.start();
        const auto result = rw::entryacceptance::acceptNew(store, show, choice, marks, chooser);
        // The time is recorded before the outcome is checked; any failure ends the benchmark with
        // 1.
        accepting << t.nsecsElapsed() / 1e6;
        if (result.outcome != rw::Outcome::Done || result.classEntries.size() != 3) {
            std::fprintf(stderr, "an entry was not accepted into three classes\n");
            return 1;
        }
    }
    std::printf("one entry accepted into 3 classes, transaction included: median %.2f ms over %lld entries (max %.2f)\n",
                median(accepting), qsizetype(accepting.size()) + 0LL, *std::max_element(accepting.begin(), accepting.end()));
    return 0;
}
