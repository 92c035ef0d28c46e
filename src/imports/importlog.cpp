/*
 * Turns a finished sheet import into a landscape A4 report: one column per process heading, one
 * detail row per import row, the title and heading row at the top of each page and a page number
 * at the foot.
 */
#include "importlog.h"

#include "paginator.h"
#include "reportmodel.h"

namespace rw::imports {

using namespace rw::reports;

PagedReport commentsLog(const SheetImport &import)
{
    const FontSpec body{QStringLiteral("Arial"), 9};
    const FontSpec title{QStringLiteral("Arial"), 12, true};
    Report report;
    report.name = SheetImport::logTitle(import.kind());
    report.page = PageSetup::a4(Orientation::Landscape);
    const QStringList headings = SheetImport::processHeadings(import.kind());
    for (const QString &h : headings)
        report.columns.append(Column{h, 30});
    RowStyle rowStyle;
    rowStyle.font = body;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = body.bolded();

    const int fields = SheetImport::fieldNames(import.kind()).size();
    QVector<QVector<Cell>> rows;
    for (const SheetImport::ProcessRow &row : import.rows()) {
        // Each row has one cell per heading; the comments and each field go to the positions the
        // import names, and missing values become empty cells.
        QVector<Cell> cells(headings.size());
        cells[SheetImport::commentsColumn(import.kind())] = Cell(row.comments);
        for (int f = 0; f < fields; ++f)
            cells[SheetImport::processColumn(import.kind(), f)] = Cell(row.values.value(f));
        rows.append(cells);
    }
    // Columns start at width 30; fitColumns gets all rows and both styles before any heading or
    // detail row is built from the columns.
    fitColumns(report, rows, rowStyle, headingStyle);

    const double width = report.page.bodyWidthMm();
    Band header;
    header.addText(0, 0, width, report.name, title);
    header.fitHeight(1);
    header.append(headingRow(report, headingStyle));
    report.pageHeader = fixedBand(header);
    // The footer captures by value, so width and font outlive this function.
    report.pageFooter = [=](const PageInfo &) {
        Band band;
        band.addPageField(0, 1, width, QStringLiteral("Page "), PageField::PageNumber, body, Align::Right);
        band.fitHeight(0);
        return band;
    };
    for (const QVector<Cell> &cells : rows)
        report.add(BlockKind::Detail, columnRow(report, cells, rowStyle));
    return paginate(report);
}

} // namespace rw::imports
