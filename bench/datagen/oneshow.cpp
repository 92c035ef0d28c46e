/*
 * Builds a single-show fixture for benchmarks. It generates a small database with a fixed seed
 * into the fixture's own temporary folder, opens a data store on it with the fixed clock, and
 * records the show's index. `dir` and `clock` are members built before the constructor body runs,
 * so both exist when the generator and the store use them.
 */
#include "oneshow.h"

#include "showdbgenerator.h"
#include "sql.h"

#include <cstdio>
#include <cstdlib>

namespace rw::bench {

OneShow::OneShow(int classes, int startsPerClass, Prompts &prompts)
    : clock(QDateTime(QDate(2015, 12, 31), QTime(10, 0)))
{
    GeneratorSizes sizes;
    // Riders and horses stay plentiful while owners and judges are few, and only one show is
    // generated.
    sizes.riders = 5000;
    sizes.horses = 5000;
    sizes.owners = 10;
    sizes.judges = 20;
    sizes.shows = 1;
    sizes.classesPerShow = classes;
    sizes.startsPerClass = startsPerClass;
    QString error;
    if (!generateShowDatabase(dir.path(), sizes, 20261215, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(2);
    }
    store = std::make_unique<DataStore>(prompts, clock);
    if (!store->open(DataPaths::forDocuments(dir.path()), &error)) {
        std::fprintf(stderr, "the generated database did not open: %s\n", qPrintable(error));
        std::exit(2);
    }
    // With a single generated show, the smallest ShowIndex is that show's.
    show = sql::scalar(store->db(), QStringLiteral("SELECT MIN(ShowIndex) FROM Shows")).toLongLong();
}

} // namespace rw::bench
