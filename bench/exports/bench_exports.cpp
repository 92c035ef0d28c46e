// Times every export of a generated show of 2,000 starts (50 classes of 40),
// from the query to the file written; the result sheet with its starters
// given beforehand. Target: a median under 200 ms each. Prints the figures
// and exits non-zero when a target is missed. Run headless with
// QT_QPA_PLATFORM=offscreen.

#include "bdresultsexport.h"
#include "clock.h"
#include "datastore.h"
#include "exportfilenames.h"
#include "prompts.h"
#include "oneshow.h"
#include "showdbgenerator.h"
#include "sql.h"
#include "textexports.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace rw;

namespace {

constexpr double kTargetMs = 200;
constexpr int kRuns = 7;

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    DefaultAnswerPrompts prompts;
    const bench::OneShow generated(50, 40, prompts);
    DataStore &store = *generated.store;
    const qint64 show = generated.show;
    const qint64 results =
        sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ClassRecords WHERE Show = ?"), {show}).toLongLong();
    const qint64 entries =
        sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries WHERE Show = ?"), {show}).toLongLong();
    std::printf("show %lld: %lld class entries, %lld results\n", show, entries, results);

    QTemporaryDir out;
    bool missed = false;
    auto measure = [&](const QString &name, const std::function<exports::ExportOutcome(const exports::ChooseExportFile &)> &run) {
        const QString path = out.filePath(name + (name == QLatin1String("bd-word") ? ".rtf" : ".csv"));
        const exports::ChooseExportFile toFile = [&path](const ExportFileDefaults &) { return std::optional<QString>(path); };
        QList<double> times;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer timer;
            timer.start();
            const exports::ExportOutcome outcome = run(toFile);
            times << timer.nsecsElapsed() / 1e6;
            if (outcome != exports::ExportOutcome::Written) {
                std::fprintf(stderr, "%s: nothing written\n", qPrintable(name));
                missed = true;
                return;
            }
        }
        const double m = bench::median(times);
        const bool ok = m < kTargetMs;
        missed = missed || !ok;
        std::printf("%-24s median %7.1f ms  (%lld bytes)  %s\n", qPrintable(name), m,
                    qlonglong(QFileInfo(path).size()), ok ? "ok" : "MISSED (target 200 ms)");
    };
    for (const exports::TextExportInfo &info : exports::textExports()) {
        measure(info.jobName, [&](const exports::ChooseExportFile &toFile) {
            return exports::runTextExport(store, info.kind, show, toFile);
        });
    }
    // The starters of every class and section given beforehand, as a script would.
    exports::GivenStarters given;
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT DISTINCT ClassFCC, OpenRestrictedHors FROM ClassRecords WHERE Show = ?"),
                            {show});
    while (q.next())
        given.insert(qMakePair(q.value(0).toLongLong(), q.value(1).toString()), QStringLiteral("40"));
    measure(QStringLiteral("bd-word"), [&](const exports::ChooseExportFile &toFile) {
        return exports::runBdWordExport(store, show, toFile, exports::givenStarters(given));
    });
    return missed ? 1 : 0;
}
