/*
 * Copies the show database one way between the data folder and a server. A non-empty copyTo means
 * copying to the server; otherwise copyFrom names the source. The command parses the server
 * setting, prepares the data folders and takes the instance lock before storecopy runs. It then
 * prints per-table row counts and a total on standard error and returns 0, while every failure
 * goes through fail and returns 1.
 */
#include "storecopycommand.h"

#include "commandline.h"
#include "instancelock.h"
#include "paths.h"
#include "storecopy.h"
#include "storesetting.h"

#include <cstdio>

namespace rw {

int runStoreCopyCommand(const CommandLine &cl)
{
    // When both options are given, copyTo wins and copyFrom is ignored.
    const bool toServer = !cl.copyTo.isEmpty();
    const char *name = toServer ? "copy-to" : "copy-from";
    // Prints the reason and then a final "failed" line, both prefixed with the option's name, and
    // returns the exit code 1.
    auto fail = [name](const QString &why) {
        std::fprintf(stderr, "%s: %s\n%s: failed\n", name, qPrintable(why), name);
        return 1;
    };
    StoreSetting server;
    QString failure;
    if (!StoreSetting::parse(toServer ? cl.copyTo : cl.copyFrom, &server, &failure))
        return fail(failure);
    const DataPaths paths = DataPaths::forDocuments(DataPaths::resolveDocuments(cl.documents));
    if (!paths.ensureFolders(&failure))
        return fail(failure);
    // Nobody works on the data folder's database while it is copied.
    InstanceLock lock(paths.lockFile());
    // Another running copy gets its own message; any other lock failure reports the lock's own
    // reason.
    if (!lock.tryLock())
        return fail(lock.heldByAnotherCopy() ? InstanceLock::alreadyRunningText() : lock.failureReason());

    const storecopy::Outcome outcome =
        toServer ? storecopy::copyToServer(paths, server) : storecopy::copyFromServer(server, paths);
    if (!outcome.ok)
        return fail(outcome.error);
    qint64 total = 0;
    for (const auto &[table, rows] : outcome.rows) {
        // The table name is padded to 24 characters so the counts line up in one column.
        std::fprintf(stderr, "%s: %-24s %lld\n", name, qPrintable(table), static_cast<long long>(rows));
        total += rows;
    }
    // Source and destination swap with the direction: the local file comes first when copying to
    // the server.
    std::fprintf(stderr, "%s: %lld rows from %s to %s\n", name, static_cast<long long>(total),
                 qPrintable(toServer ? paths.showDatabaseFile() : server.describe(paths)),
                 qPrintable(toServer ? server.describe(paths) : paths.showDatabaseFile()));
    // The test library is a file of each desk's data folder; it stays there.
    std::fprintf(stderr, "%s: the test library stays in the data folder and is not copied\n", name);
    // This line is printed only after the copy succeeded and every count was printed.
    std::fprintf(stderr, "%s: ok\n", name);
    return 0;
}

} // namespace rw
