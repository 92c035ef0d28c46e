// Opening a score sheet on a test of 40 movements: the test and its rows
// read from the test library, the window built, shown and its grid painted.
//   bench_scoresheet [--runs N]
#include "datastore.h"
#include "paths.h"
#include "prompts.h"
#include "scoresheetwindow.h"
#include "scoringwindows.h"
#include "sheetdialogs.h"
#include "sheetsetup.h"
#include "testlibrarycompanion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMovements = 40;

// Opening asks nothing of the result windows or the small dialogs.
class NoWindows : public rw::ScoringWindows {
public:
    // Every override refuses or returns nothing, so a call made while opening stores and shows
    // nothing.
    std::optional<rw::ChosenClass> chooseClass(int, const QString &) override { return std::nullopt; }
    bool insertResult(const rw::ScoreHandover &) override { return false; }
    void rankClass(const QDate &, const QString &) override {}
    void previewResults(qint64) override {}
};

class NoDialogs : public rw::SheetDialogs {
public:
    double reenterMark(const rw::LibraryMovement &) override { return 0; }
    double reenterPenalty() override { return 0; }
    std::optional<int> locateJudge(rw::JudgeCollection &) override { return std::nullopt; }
    rw::bridlelookup::Competitor lookUpCompetitor(qint64, qint64) override { return {}; }
};

// Sorts a copy and takes index size/2, which is the middle for an odd count and the upper middle
// for an even one; an empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// A test of 40 half-mark movements in the first standard of the library.
int addTest(rw::TestLibrary &library)
{
    // Organisations are tried in the library's order, and the test goes into the first standard of
    // the first organisation that has any.
    for (const rw::LibraryOrganisation &o : library.organisations()) {
        const QList<rw::LibraryStandard> standards = library.standardsOf(o.fcc);
        if (standards.isEmpty())
            continue;
        rw::LibraryTest t = library.newTest(standards.first().standardFcc);
        t.testIdentifier = QStringLiteral("Bench 40");
        t.releaseYear = 2025;
        t.numberMovements = kMovements;
        t.maxScore = kMovements * 10;
        // A failed create gives 0, as does a library with no standard at all, and `main` stops on
        // 0.
        return library.createTest(t, 1).value_or(0);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already set is kept, and offscreen is used otherwise. It has to be set before
    // `QApplication` is built, because that is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Without --runs N there are 15 kept runs.
    const int runs = app.arguments().contains("--runs") ? app.arguments().value(app.arguments().indexOf("--runs") + 1).toInt() : 15;
    QTemporaryDir dir;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    rw::attachTestLibrary(store);
    if (!store.open(rw::DataPaths::forDocuments(dir.path())))
        return 1;
    rw::TestLibrary &library = rw::testLibraryOf(store);
    const int test = addTest(library);
    if (test == 0) {
        std::fprintf(stderr, "no test could be made\n");
        return 1;
    }
    NoWindows windows;
    NoDialogs dialogs;

    QList<double> opening;
    // One more run than asked is made and the first is dropped. For example, 15 runs make 16
    // openings, and the median of the 15 kept is the 8th smallest.
    for (int r = 0; r < runs + 1; ++r) {
        QElapsedTimer t;
        t.start();
        // Building the setup lies inside the timed span, so reading the test and its rows counts
        // toward the figure; a refusal exits with status 1.
        const std::optional<rw::SheetSetup> setup = rw::sheetsetup::forTest(library, prompts, test);
        if (!setup) {
            std::fprintf(stderr, "the sheet was refused\n");
            return 1;
        }
        // The window is built inside the loop, so each run opens a new window, which is destroyed
        // at the end of the iteration.
        rw::ScoreSheetWindow window(*setup, prompts, dialogs, windows);
        window.show();
        window.enterGrid();
        // `repaint` paints at once instead of queueing as `update` does, so the painting falls
        // inside the time read on the next line.
        window.grid()->viewport()->repaint(); // the first grid painted
        const double ms = t.nsecsElapsed() / 1e6;
        if (r > 0) // the first run warms the caches
            opening << ms;
        // The check comes after the time is taken, so it adds nothing to the figure. The grid must
        // hold one row per movement, 40 in all.
        if (window.grid()->model()->rowCount() != kMovements) {
            std::fprintf(stderr, "the grid holds %d rows\n", window.grid()->model()->rowCount());
            return 1;
        }
    }
    std::printf("score sheet on a %d-movement test, opened with its grid painted: median %.1f ms over %d runs (max %.1f)\n",
                kMovements, median(opening), runs, *std::max_element(opening.begin(), opening.end()));
    return 0;
}
