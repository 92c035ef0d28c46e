// Times the report engine on the results of a large show:
//  1. a 2,000-row report paginated and written to PDF (target under 1 s);
//  2. the preview opening its first page (target under 300 ms), counted
//     from the report's layout to the first page painted on the screen;
//  3. the show results of a generated show of 2,000 starts, from the query
//     to the written PDF (target under 1 s);
//  4. the "Show Results" command on that show, from its questions answered
//     to the first preview page painted (target under 300 ms);
//  5. the class schedule, entries list, running order and entry labels of
//     that show, each from the query to the written PDF (figures only).
// Run headless with QT_QPA_PLATFORM=offscreen. Prints the figures and exits
// non-zero when a target is missed. With --pdf FILE it also leaves the PDF
// of the report in FILE to look at.

#include "clock.h"
#include "datastore.h"
#include "largeresults.h"
#include "paperworkbench.h"
#include "oneshow.h"
#include "showresults.h"
#include "sql.h"
#include "paginator.h"
#include "prompts.h"
#include "reportdevices.h"
#include "reportpreviewwindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace rw::reports;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Answers No to the order and section questions: ranking order, a page per class.
class AnswerNo : public rw::Prompts {
public:
    rw::Answer ask(const rw::Message &) override { return rw::Button::No; }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return {}; }
};

// A show of 2,000 starts (50 classes of 40) in a data folder of its own,
// its questions answered No.
struct GeneratedShow {
    AnswerNo prompts;
    rw::bench::OneShow one{50, 40, prompts};
    rw::DataStore *store = one.store.get();
    qint64 show = one.show;
};

// The show results from the query to the PDF written, in ms per run.
std::vector<double> showResultsQueryToPdf(const GeneratedShow &g, int runs, int *pages)
{
    ShowResultsLayout layout;
    layout.order = ShowResultsLayout::Order::Ranking;
    layout.hideTime = true;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const PagedReport paged = paginate(buildShowResults(readShowResultLines(*g.store, g.show), layout));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (paged.pageCount() < 50 || !writePdf(paged, &buffer)) {
            std::fprintf(stderr, "show results not written\n");
            std::exit(2);
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
        *pages = paged.pageCount();
    }
    return times;
}

// "Show Results" on the show as the menu runs it (its questions, the query,
// the layout, the preview) until the preview's first page is painted, in ms
// per run.
std::vector<double> showResultsCommandToFirstPage(GeneratedShow &g, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<Report> report = showResultsOfShow(*g.store, g.show);
        const double built = timer.nsecsElapsed() / 1e6;
        if (!report) {
            std::fprintf(stderr, "no show results\n");
            std::exit(2);
        }
        PagedReport paged = paginate(*report);
        const double laidOut = timer.nsecsElapsed() / 1e6;
        ReportPreviewWindow window(std::move(paged), g.prompts, g.store->paths());
        QEventLoop loop;
        QObject::connect(&window, &ReportPreviewWindow::pageShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        window.show();
        loop.exec();
        times.push_back(timer.nsecsElapsed() / 1e6);
        std::printf("  command run %d: questions, query and report %.1f ms, pages %.1f ms, first page %.1f ms\n",
                    run + 1, built, laidOut - built, times.back() - laidOut);
        window.close();
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = 2000;
    const int runs = 5;

    // The preview first, so that its worst run is the cold one (fonts not
    // yet loaded).
    std::vector<double> previewTimes;
    rw::DefaultAnswerPrompts prompts;
    for (int run = 0; run < runs; ++run) {
        const Report report = largeResultsReport(rows);
        QElapsedTimer timer;
        timer.start();
        ReportPreviewWindow window(paginate(report), prompts, rw::DataPaths::forDocuments(QDir::tempPath()));
        QEventLoop loop;
        QObject::connect(&window, &ReportPreviewWindow::pageShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        window.show();
        loop.exec();
        previewTimes.push_back(timer.nsecsElapsed() / 1e6);
        window.close();
    }

    std::vector<double> pdfTimes;
    std::vector<double> layoutTimes;
    int pages = 0;
    qint64 pdfBytes = 0;
    for (int run = 0; run < runs; ++run) {
        const Report report = largeResultsReport(rows);
        QElapsedTimer timer;
        timer.start();
        const PagedReport paged = paginate(report);
        layoutTimes.push_back(timer.nsecsElapsed() / 1e6);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!writePdf(paged, &buffer)) {
            std::fprintf(stderr, "PDF not written\n");
            return 2;
        }
        pdfTimes.push_back(timer.nsecsElapsed() / 1e6);
        pages = paged.pageCount();
        pdfBytes = buffer.size();
    }

    const int pdfArg = int(app.arguments().indexOf(QStringLiteral("--pdf")));
    if (pdfArg > 0 && pdfArg + 1 < app.arguments().size()) {
        QFile file(app.arguments().at(pdfArg + 1));
        if (!file.open(QIODevice::WriteOnly) || !writePdf(paginate(largeResultsReport(rows)), &file))
            std::fprintf(stderr, "could not write %s\n", qPrintable(file.fileName()));
    }

    GeneratedShow generated;
    // The command before the PDF runs, so that its first run measures the
    // show's texts cold, as the first preview of a show does.
    const std::vector<double> commandTimes = showResultsCommandToFirstPage(generated, runs);
    const double command = median(commandTimes);
    int resultPages = 0;
    const std::vector<double> showResultsTimes = showResultsQueryToPdf(generated, runs, &resultPages);
    const double showResults = median(showResultsTimes);

    const std::vector<PaperworkTiming> paperwork = paperworkQueryToPdf(runs);

    const double pdf = median(pdfTimes);
    const double preview = median(previewTimes);
    std::printf("report: %d rows, %d pages, PDF %lld bytes\n", rows, pages, static_cast<long long>(pdfBytes));
    std::printf("paginate only:                 median %.1f ms\n", median(layoutTimes));
    std::printf("paginate + write PDF:          median %.1f ms, worst %.1f ms (target < 1000 ms)\n", pdf,
                *std::max_element(pdfTimes.begin(), pdfTimes.end()));
    std::printf("preview to first page painted: median %.1f ms, worst %.1f ms (target < 300 ms)\n", preview,
                *std::max_element(previewTimes.begin(), previewTimes.end()));
    std::printf("show results query to PDF:     median %.1f ms, worst %.1f ms, %d pages (target < 1000 ms)\n",
                showResults, *std::max_element(showResultsTimes.begin(), showResultsTimes.end()), resultPages);
    for (const PaperworkTiming &t : paperwork) {
        std::printf("%-15s query to PDF:   median %.1f ms (query and layout %.1f ms), worst %.1f ms, %d pages\n",
                    qPrintable(t.report), t.medianMs, t.buildMedianMs, t.worstMs, t.pages);
    }
    std::printf("show results command to first page painted: median %.1f ms, worst (cold) %.1f ms (target < 300 ms)\n",
                command, *std::max_element(commandTimes.begin(), commandTimes.end()));
    return (pdf < 1000 && preview < 300 && showResults < 1000 && command < 300) ? 0 : 1;
}
