// Times `ringwell --startup-check` on the large generated database.
//   bench_startup [DOCUMENTS_DIR] [--runs N]
// The database is generated (deterministically) when the folder has none.
#include "paths.h"
#include "showdbgenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>

static double runOnce(const QString &documents)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral(RINGWELL_BIN), {QStringLiteral("--documents"), documents, QStringLiteral("--startup-check")});
    p.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "startup-check failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return ms;
}


using rw::bench::median;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [documents, runs] = rw::bench::largeDatabaseFromArguments(app.arguments(), 7);
    const rw::DataPaths paths = rw::DataPaths::forDocuments(documents);
    runOnce(documents); // warm the file cache
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times << runOnce(documents);
    std::printf("startup-check, large database: median %.0f ms over %d runs (min %.0f, max %.0f)\n", median(times), runs,
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));

    // After an interrupted session the next start checks every table and index.
    QFile marker(paths.sessionMarkerFile());
    if (marker.open(QIODevice::WriteOnly)) {
        marker.close();
        std::printf("startup-check after an interrupted session (full check): %.0f ms\n", runOnce(documents));
    }
    return 0;
}
