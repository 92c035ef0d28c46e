/*
 * Lays out the shared top of the entries and results sheets: the venue and note rows, then the
 * column titles at row 4.
 */
#include "pagelayout.h"

namespace rw::publishing {

using workbooks::CellRange;
using workbooks::CellStyle;
using workbooks::Edge;

QString findYourNameNote()
{
    return QStringLiteral("(Use EDIT|FIND to locate your name. Use the browser back button/arrow to return to the "
                          "Ringwell website) ");
}

void addVenueRows(workbooks::Sheet &sheet, const QString &venueText)
{
    sheet.setText(2, 1, QStringLiteral("Show Venue: "));
    sheet.setText(2, 2, venueText);
    // CellRange reads first row, first column, last row, last column, so this merges B2 to H2.
    sheet.merge(CellRange{2, 2, 2, 8});
    sheet.style(CellRange{2, 1, 2, 5}, [](CellStyle &s) { s.bold = true; });
    sheet.setText(3, 1, findYourNameNote());
    sheet.style(CellRange{3, 1, 3, 8}, [](CellStyle &s) { s.fontSize = 8; });
    // The small font is set on A3 to H3 before the merge, so the merged cell already carries it.
    sheet.merge(CellRange{3, 1, 3, 8});
}

void addTitleRow(workbooks::Sheet &sheet, const QList<PageColumn> &columns)
{
    for (int c = 0; c < columns.size(); ++c) {
        // Entry c of the list becomes sheet column c + 1, so the first title lands in A4 and sets
        // the width of A.
        sheet.setText(kTitleRow, c + 1, columns[c].title);
        sheet.setWidth(c + 1, columns[c].width);
        workbooks::Cell &cell = sheet.cell(kTitleRow, c + 1);
        cell.style.bold = true;
        cell.style.bottom = Edge::Thin;
    }
}

} // namespace rw::publishing
