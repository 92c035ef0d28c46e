// Times indexmend's repair of the large generated show database: the first
// check and the REINDEX (the figure), with the backup and the final check
// beside them. Median of N runs, each on the same folder (a reindex leaves
// the file as it was); the backup of each run is removed after it.
//   bench_indexmend [DOCUMENTS_DIR] [--runs N]
#include "paths.h"
#include "repairservice.h"
#include "showdbgenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

using rw::bench::median;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [documents, runs] = rw::bench::largeDatabaseFromArguments(app.arguments(), 5);
    const rw::DataPaths paths = rw::DataPaths::forDocuments(documents);
    std::printf("show database: %.0f MB\n", QFileInfo(paths.showDatabaseFile()).size() / 1e6);

    const QString show = QStringLiteral("ringwell.sqlite");
    QList<double> checkAndReindex, check, reindex, backup, finalCheck, cpu;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    for (int run = 0; run < runs; ++run) {
        rw::indexmend::RepairService service(paths, prompts, clock);
        const rw::indexmend::RunResult r = service.run({});
        if (r.exitCode != 0) {
            std::fprintf(stderr, "the repair did not complete (exit %d); see %s\n", r.exitCode, qPrintable(r.logFile));
            return 1;
        }
        QHash<QString, double> ms;
        QHash<QString, double> cpuMs;
        for (const rw::indexmend::StepTime &s : r.steps) {
            ms.insert(s.step, double(s.milliseconds));
            cpuMs.insert(s.step, double(s.cpuMilliseconds));
        }
        cpu << cpuMs.value(QStringLiteral("check of ") + show) + cpuMs.value(QStringLiteral("reindex of ") + show);
        check << ms.value(QStringLiteral("check of ") + show);
        reindex << ms.value(QStringLiteral("reindex of ") + show);
        checkAndReindex << check.last() + reindex.last();
        backup << ms.value(QStringLiteral("backup of ") + show);
        finalCheck << ms.value(QStringLiteral("final check of ") + show);
        for (const QString &name : QDir(paths.dataFolder).entryList({QStringLiteral("*-backup-*.sqlite")}, QDir::Files))
            QFile::remove(paths.dataFolder + QLatin1Char('/') + name);
        std::printf("run %d: check %.0f ms + reindex %.0f ms = %.0f ms, processor %.0f ms (backup %.0f ms, final check "
                    "%.0f ms)\n",
                    run + 1, check.last(), reindex.last(), checkAndReindex.last(), cpu.last(), backup.last(),
                    finalCheck.last());
        std::fflush(stdout);
    }
    std::printf("first check + REINDEX, median of %d runs: %.0f ms (check %.0f ms, reindex %.0f ms; processor time "
                "%.0f ms); backup %.0f ms, final check %.0f ms\n",
                runs, median(checkAndReindex), median(check), median(reindex), median(cpu), median(backup),
                median(finalCheck));
    return 0;
}
