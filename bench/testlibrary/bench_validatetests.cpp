// "Validate All (No Display)" over a generated library of 2,000 tests of 30
// movements each (20 organisations x 5 standards x 20 tests): every check
// silently, both stages, and the logic check of every test.
#include "clock.h"
#include "libraryvalidation.h"
#include "paths.h"
#include "prompts.h"
#include "sql.h"
#include "testlibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Deletes the whole library, then inserts organisations, their standards, tests and movements with
// prepared statements in one transaction. Each child row takes its parent's key from lastInsertId.
// The call in main, (20, 5, 20, 30), gives 2,000 tests and 60,000 movements.
void generate(const QSqlDatabase &db, int organisations, int standardsEach, int testsEach, int movementsEach)
{
    rw::sql::Transaction transaction(db);
    // The tables are emptied with movements first and organisations last, children before their
    // parents.
    for (const char *table : {"RingwellMovements", "RingwellTests", "RingwellStandards", "RingwellOrganisations"})
        rw::sql::exec(db, QStringLiteral("DELETE FROM ") + QLatin1String(table));
    QSqlQuery org = rw::sql::prepare(db, QStringLiteral("INSERT INTO RingwellOrganisations (Organisation, Seq, "
                                                        "OrgPriceBand) VALUES (?, ?, 0)"));
    QSqlQuery std = rw::sql::prepare(db, QStringLiteral("INSERT INTO RingwellStandards (OrganisationFCC, Standard, Seq) "
                                                        "VALUES (?, ?, ?)"));
    QSqlQuery test = rw::sql::prepare(db, QStringLiteral("INSERT INTO RingwellTests (TestIdentifier, ReleaseYear, "
                                                         "NumberMovements, MaxScore, Minutes, StandardFCC, Code, "
                                                         "PriceBand) VALUES (?, 2024, ?, ?, 6, ?, ?, 0)"));
    QSqlQuery move = rw::sql::prepare(db, QStringLiteral("INSERT INTO RingwellMovements (TestNumber, MovementNumber, "
                                                         "MaxMarks, Multiplier, Collective, DecimalPlaces) "
                                                         "VALUES (?, ?, 10, ?, ?, 1)"));
    // Counts across every test, so Code runs C1 to C2000, while TestIdentifier T0 to T19 repeats
    // under each standard.
    int code = 0;
    for (int o = 0; o < organisations; ++o) {
        rw::sql::execPrepared(org, {QStringLiteral("Organisation %1").arg(o), o});
        const int orgFcc = org.lastInsertId().toInt();
        for (int s = 0; s < standardsEach; ++s) {
            rw::sql::execPrepared(std, {orgFcc, QStringLiteral("Standard %1").arg(s), s});
            const int stdFcc = std.lastInsertId().toInt();
            for (int t = 0; t < testsEach; ++t) {
                // The last five movements are collective marks; every third
                // technical movement counts double.
                int maxScore = 0;
                // With 30 movements, 25 are technical, and 8 of those (3, 6, ..., 24) score 20
                // while the other 22 score 10: 160 + 220 = 380.
                for (int m = 1; m <= movementsEach; ++m)
                    maxScore += (m <= movementsEach - 5 && m % 3 == 0) ? 20 : 10;
                rw::sql::execPrepared(test, {QStringLiteral("T%1").arg(t), movementsEach, maxScore, stdFcc,
                                             QStringLiteral("C%1").arg(++code)});
                const int number = test.lastInsertId().toInt();
                for (int m = 1; m <= movementsEach; ++m) {
                    const bool collective = m > movementsEach - 5;
                    // The multiplier of 2 picks out the same movements that score 20 in maxScore,
                    // since MaxMarks is 10.
                    rw::sql::execPrepared(move, {number, m, !collective && m % 3 == 0 ? 2.0 : 1.0,
                                                 collective ? QStringLiteral("Y") : QStringLiteral("N")});
                }
            }
        }
    }
    transaction.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // RW_BENCH_KEEP=1 keeps the generated library for a look with other tools.
    dir.setAutoRemove(!qEnvironmentVariableIsSet("RW_BENCH_KEEP"));
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    const rw::DataPaths paths = rw::DataPaths::forDocuments(dir.path());
    // Passing nullptr asks for no failure text, and the result is not checked; a failure shows up
    // when open fails.
    paths.ensureFolders(nullptr);
    rw::TestLibrary library(clock);
    if (!library.open(paths, prompts))
        return 1;
    generate(library.db(), 20, 5, 20, 30);

    rw::LibraryValidator validator(library, prompts);
    std::vector<double> times;
    // Every one of the five runs is timed, the first included.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const QList<rw::ValidationLine> lines = validator.validateAll();
        times.push_back(t.nsecsElapsed() / 1e6);
        // Any line in error ends the benchmark with exit code 1 before further runs.
        for (const rw::ValidationLine &line : lines) {
            if (line.inError()) {
                std::fprintf(stderr, "unexpected fault: %s\n", qPrintable(line.text));
                return 1;
            }
        }
    }
    // After sorting, index 2 of the five times is the median and the first is the best.
    std::sort(times.begin(), times.end());
    if (!dir.autoRemove())
        std::printf("library kept: %s\n", qPrintable(library.fileName()));
    // The counts are read back from the library, so they show what was stored.
    const int tests = rw::sql::scalar(library.db(), QStringLiteral("SELECT COUNT(*) FROM RingwellTests")).toInt();
    const int movements = rw::sql::scalar(library.db(), QStringLiteral("SELECT COUNT(*) FROM RingwellMovements")).toInt();
    std::printf("Validate All (No Display) over %d tests, %d movements: median %.0f ms, best %.0f ms (5 runs)\n",
                tests, movements, times[times.size() / 2], times.front());
    return 0;
}
