/*
 * Runs the folder import without a window: it resolves the documents folder, makes sure its
 * folders exist, checks that the named folder holds old tables, takes the instance lock, opens the
 * show database and hands over to importReportingToStderr. Each failing step prints one reason and
 * returns 1, so no later step runs against an unlocked or unopened store; the lock is held until
 * the function returns.
 */
#include "importfoldercommand.h"

#include "datastore.h"
#include "folderimport.h"
#include "instancelock.h"
#include "paths.h"
#include "stderrprompts.h"
#include "testlibrarycompanion.h"

#include <QDir>
#include <cstdio>

namespace rw::imports {

namespace {

void say(const QString &line)
{
    // Every line carries the command's name in front, so it stands apart from other output on
    // standard error.
    std::fprintf(stderr, "import-folder: %s\n", qPrintable(line));
}

// Only the start of each table is printed; rowsDone keeps the base class's empty body, so no
// per-row lines appear.
class StderrProgress : public ImportProgress {
public:
    void tableStarted(const QString &table, qint64 rows) override
    {
        say(QStringLiteral("reading %1 (%2 rows)").arg(table).arg(rows));
    }
};

} // namespace

int runImportFolderCommand(const QString &documents, const QString &folder)
{
    StderrPrompts prompts;
    const DataPaths paths = DataPaths::forDocuments(DataPaths::resolveDocuments(documents));
    QString failure;
    if (!paths.ensureFolders(&failure)) {
        say(failure);
        return 1;
    }
    // Checked before the lock is taken, so a wrong folder is refused even while another copy is
    // running.
    if (!legacyFolderPresent(folder)) {
        say(QStringLiteral("refused: %1 holds no tables of a data folder").arg(QDir::toNativeSeparators(folder)));
        return 1;
    }
    InstanceLock lock(paths.lockFile());
    if (!lock.tryLock()) {
        say(QStringLiteral("refused: ")
            + (lock.heldByAnotherCopy() ? InstanceLock::alreadyRunningText() : lock.failureReason()));
        return 1;
    }
    SystemClock clock;
    DataStore store(prompts, clock);
    attachTestLibrary(store);
    // The tables found in the data folder itself are what this command brings
    // over: the start's offer to import them is not made here.
    store.setOlderFolderOffer([](const QString &, const QStringList &) { return false; });
    if (!store.open(paths, &failure)) {
        say(QStringLiteral("refused: the show database could not be opened"));
        return 1;
    }
    say(QStringLiteral("importing %1 into %2")
            .arg(QDir::toNativeSeparators(legacyTablesFolder(folder)), QDir::toNativeSeparators(paths.showDatabaseFile())));
    const bool imported = importReportingToStderr(store, folder);
    say(imported ? QStringLiteral("done") : QStringLiteral("refused"));
    return imported ? 0 : 1;
}

bool importReportingToStderr(DataStore &store, const QString &folder)
{
    StderrProgress progress;
    const FolderImportResult result = importDataFolder(store, folder, &progress);
    for (const QString &line : result.summaryLines())
        say(line);
    return result.imported;
}

} // namespace rw::imports
