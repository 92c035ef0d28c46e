// Allocates 10,000 bridle numbers one after another in one show, each entry
// in its own transaction as the entries window does.
#include "bridlenumbers.h"
#include "datastore.h"
#include "paths.h"
#include "prompts.h"
#include "sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

// Times a run of addEntry calls on a fresh show and exits 1 when the store will not open or any
// number breaks the sequence 1, 2, 3 and so on.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (!store.open(rw::DataPaths::forDocuments(dir.path())))
        return 1;
    // LastBridleNumber 0 makes the first entry expect number 1, and the default 10,000 entries
    // stay under BridleNumberEndOfSet 20000.
    const int show = int(rw::sql::insertRow(store.db(), QStringLiteral("Shows"),
                                            {{"Name", "Bench"}, {"LastBridleNumber", 0}, {"BridleNumberEndOfSet", 20000}}));
    rw::bridlenumbers::EntryAllocator allocator(store);
    // A positive RW_BENCH_COUNT sets the count; when it is unset, zero, negative or not a number,
    // the count is 10,000.
    const int count = qEnvironmentVariableIntValue("RW_BENCH_COUNT") > 0 ? qEnvironmentVariableIntValue("RW_BENCH_COUNT") : 10000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        const auto n = allocator.addEntry(show, {{"Horse", i + 1}, {"Rider", i + 1}});
        // An empty result or a number other than i + 1 stops the run at that index.
        if (!n || *n != i + 1) {
            std::fprintf(stderr, "unexpected bridle number at %d\n", i);
            return 1;
        }
    }
    // The timer covers only the allocation loop, not the store's opening or the show's creation.
    std::printf("%d bridle numbers allocated in %.0f ms\n", count, t.nsecsElapsed() / 1e6);
    return 0;
}
