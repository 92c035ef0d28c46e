// Imports a generated old data folder into a new show database and reports
// the time and the peak memory of the import.
//   bench_folderimport [--folder DIR] [--years N ...]
// Without --years it measures 1 and 10 years, each import in a process of
// its own, so that the two peak memory figures can be compared: memory that
// does not grow with the folder shows as (nearly) the same figure. A folder
// already generated under DIR/<N>years is reused.
#include "datastore.h"
#include "folderimport.h"
#include "legacyfoldergenerator.h"
#include "paths.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The machine's load average over the last minute: the wall times mean
// little when other work shares the cores.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 0);
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One import, in this process: prints "rows seconds rss-before-kb peak-kb
// process-cpu-s main-thread-cpu-s". The tables are read on a second thread
// while the main thread writes, so on an otherwise idle machine the import
// takes about the main thread's CPU time; on a busy one the wall time says
// more about the neighbours.
int importOnce(const QString &folder)
{
    QTemporaryDir documents;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (!store.open(rw::DataPaths::forDocuments(documents.path())))
        return 1;
    const long before = peakRssKb();
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    const double mainBefore = cpuSeconds(RUSAGE_THREAD);
    QElapsedTimer t;
    t.start();
    const rw::imports::FolderImportResult r = rw::imports::importDataFolder(store, folder);
    const double seconds = t.nsecsElapsed() / 1e9;
    if (!r.imported) {
        std::fprintf(stderr, "%s\n", qPrintable(r.summaryLines().join('\n')));
        return 1;
    }
    qint64 rows = 0;
    for (const auto &c : r.tables)
        rows += c.stored;
    std::printf("%lld %.2f %ld %ld %.2f %.2f\n", static_cast<long long>(rows), seconds, before, peakRssKb(),
                cpuSeconds(RUSAGE_SELF) - cpuBefore, cpuSeconds(RUSAGE_THREAD) - mainBefore);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() == 2 && args.at(0) == QLatin1String("--import-one"))
        return importOnce(args.at(1));

    QString base = QDir::temp().filePath(QStringLiteral("ringwell-bench-legacy"));
    QList<int> years;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--folder") && i + 1 < args.size())
            base = args.at(++i);
        else if (args.at(i) == QLatin1String("--years") && i + 1 < args.size())
            years << args.at(++i).toInt();
    }
    if (years.isEmpty())
        years = {1, 10};

    std::printf("%-6s %10s %10s %9s %8s %8s %14s %12s %6s\n", "years", "rows", "generate s", "import s", "CPU s",
                "main s", "RSS before MB", "RSS peak MB", "load");
    for (int y : years) {
        const QString folder = QDir(base).filePath(QStringLiteral("%1years/DressTests").arg(y));
        QElapsedTimer gen;
        gen.start();
        double generated = 0;
        if (!QFileInfo::exists(folder + QStringLiteral("/Shows.DB"))) {
            rw::bench::writeLegacyFolder(folder, y);
            generated = gen.nsecsElapsed() / 1e9;
        }
        const QString loadBefore = loadAverage();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--import-one"), folder});
        child.waitForFinished(-1);
        const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        if (child.exitCode() != 0 || out.size() < 6) {
            std::fprintf(stderr, "import of %d years failed: %s\n", y, child.readAllStandardError().constData());
            return 1;
        }
        std::printf("%-6d %10s %10.1f %9s %8s %8s %14.1f %12.1f %6s\n", y, qPrintable(out.at(0)), generated,
                    qPrintable(out.at(1)), qPrintable(out.at(4)), qPrintable(out.at(5).trimmed()),
                    out.at(2).toDouble() / 1024.0, out.at(3).toDouble() / 1024.0, qPrintable(loadBefore));
        std::fflush(stdout);
    }
    return 0;
}
