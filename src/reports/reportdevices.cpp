/*
 * Turns a laid-out report into device output. pageLayout gives Qt the paper with zero margins.
 * writePdf paints every page into a PDF writer, and preparePrinter, pagesToPrint and printReport
 * set up a printer and paint the chosen pages. Both devices draw through ReportPainter::paintPage
 * with a zero-based page index, and a QPainter is begun on the device before the first page and
 * ended after the last.
 */
#include "reportdevices.h"

#include "reportpainter.h"

#include <QCoreApplication>
#include <algorithm>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace rw::reports {

QPageLayout pageLayout(const PageSetup &page)
{
    // The size is given as the paper comes and the orientation separately, so Qt swaps the sides
    // for landscape itself.
    const QPageSize size(QSizeF(page.paperWidthMm, page.paperHeightMm), QPageSize::Millimeter);
    const auto orientation =
        page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool writePdf(const PagedReport &report, QIODevice *device, QString *error)
{
    QPdfWriter writer(device);
    writer.setPageLayout(pageLayout(report.page));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Ringwell"));
    writer.setTitle(report.name);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QCoreApplication::translate("rw::reports", "The PDF file could not be started.");
        return false;
    }
    for (int i = 0; i < report.pageCount(); ++i) {
        // newPage runs only between pages, because begin already opened the first one; calling it
        // before page 0 would leave a blank first page.
        if (i > 0)
            writer.newPage();
        ReportPainter::paintPage(painter, report, i);
    }
    if (!painter.end()) {
        if (error)
            *error = QCoreApplication::translate("rw::reports", "The PDF file could not be written.");
        return false;
    }
    return true;
}

void preparePrinter(const PagedReport &report, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report.page));
    printer.setDocName(report.name);
    // A range of 0 to 0 means none is chosen, and pagesToPrint then takes every page.
    printer.setFromTo(0, 0);
}

QVector<int> pagesToPrint(int pageCount, const QPrinter &printer)
{
    int first = 1;
    int last = pageCount;
    // A range counts only when the dialog chose PageRange with a start above 0, and a toPage of 0
    // means up to the last page. With 7 pages, 3–20 gives 3..7 and 5–0 gives 5..7.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    QVector<int> pages;
    // When first is past last (from 9 on a 7-page report), the list stays empty and no page is
    // painted.
    for (int page = first; page <= last; ++page)
        pages.append(page);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

bool printReport(const PagedReport &report, QPrinter &printer, QString *error)
{
    // Full page again here, so coordinates start at the paper's corner as pageLayout assumes, even
    // if preparePrinter was not called.
    printer.setFullPage(true);
    const QVector<int> pages = pagesToPrint(report.pageCount(), printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QCoreApplication::translate("rw::reports", "The printer could not be started.");
        return false;
    }
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        // The printed numbers are 1-based, but paintPage takes a 0-based index.
        ReportPainter::paintPage(painter, report, pages.at(i) - 1);
    }
    painter.end();
    return true;
}

} // namespace rw::reports
