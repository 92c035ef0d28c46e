// The governing body's results workbook of a generated, scored show of
// 1,000 starts (25 classes of 40), every section ticked: the rows read, the
// sheets built and the file written, as "BD E&xcel Format" and
// `--workbook results-sheet` do it. Target: a median under 1 s. Prints the
// figures and exits 1 when the target is missed.
//   bench_workbooks [--runs N]

#include "datastore.h"
#include "prompts.h"
#include "resultssheet.h"
#include "sheettexts.h"
#include "showrow.h"
#include "oneshow.h"
#include "showdbgenerator.h"
#include "xlsxfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace rw;
using namespace rw::workbooks;

namespace {

constexpr double kTargetMs = 1000;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 7;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
    }
    DefaultAnswerPrompts prompts;
    const bench::OneShow generated(25, 40, prompts);
    DataStore &store = *generated.store;
    const qint64 show = generated.show;
    const std::optional<ShowRow> chosen = ShowRow::read(store.db(), show);
    if (!chosen) {
        std::fprintf(stderr, "the generated show is missing\n");
        return 2;
    }

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("results.xlsx"));
    QList<double> times;
    qsizetype rowCount = 0;
    qsizetype sheetCount = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QStringList sections = resultsSections(store, show, ResultsMode::Scored);
        const QList<ResultsRow> rows =
            readResultsRows(store, show, ResultsMode::Scored, sections, ResultsSequence::SectionPlace);
        ResultsSheetOptions o;
        o.showText = showText(chosen->name, chosen->location);
        o.showStartDate = chosen->startDate;
        o.starters = [](qint64, const QString &) { return QStringLiteral("40"); };
        const Workbook book = buildResultsWorkbook(rows, o, prompts);
        QString error;
        if (!writeXlsx(book, path, &error)) {
            std::fprintf(stderr, "not written: %s\n", qPrintable(error));
            return 2;
        }
        times << timer.nsecsElapsed() / 1e6;
        rowCount = rows.size();
        sheetCount = book.sheets().size();
    }
    const double m = bench::median(times);
    const bool ok = m < kTargetMs;
    std::printf("results workbook: %lld starts on %lld sheets, %lld bytes\n", qlonglong(rowCount), qlonglong(sheetCount),
                qlonglong(QFileInfo(path).size()));
    std::printf("read, built and written: median %.1f ms of %d runs  %s\n", m, runs,
                ok ? "ok" : "MISSED (target 1000 ms)");
    return ok ? 0 : 1;
}
