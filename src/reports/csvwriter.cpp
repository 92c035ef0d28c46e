/*
 * Turns a laid-out report into separated text. csvText walks every placed band of every page in
 * order, and textLines splits each band's texts into printed lines. lineCells maps each line's
 * texts onto the visible columns, and csvLine formats the row. csvFile re-encodes the whole text
 * in Windows-1252.
 */
#include "csvwriter.h"

#include "csv.h"
#include "textlines.h"
#include "windows1252.h"

#include <QStringList>

namespace rw::reports {

namespace {

// This tolerance lets a text placed at a column's left edge, give or take rounding, count as
// inside that column.
constexpr double kEdgeToleranceMm = 0.01;

// The cell of a free text: the last visible column starting at or before
// its left edge.
int cellOf(const PlacedText &t, const QVector<int> &visible, const QVector<double> &left)
{
    // Starting at 0 sends a text left of every column to the first cell. For example, with left
    // edges 0, 30 and 55 mm, a text at 40 mm goes to cell 1.
    int cell = 0;
    for (int i = 0; i < visible.size(); ++i) {
        if (left.at(visible.at(i)) <= t.xMm + kEdgeToleranceMm)
            cell = i;
    }
    return cell;
}

QStringList lineCells(const QVector<PlacedText> &texts, const QVector<int> &visible, const QVector<double> &left)
{
    QStringList cells;
    if (visible.isEmpty()) {
        for (const PlacedText &t : texts)
            cells << t.item->text;
        return cells;
    }
    QVector<QStringList> parts(visible.size());
    for (const PlacedText &t : texts) {
        // A text bound to a column goes to that column's visible position. indexOf gives -1 for a
        // hidden column, which drops the text. Free texts (column < 0) are placed by their x
        // position.
        int cell = -1;
        if (t.item->column >= 0)
            cell = int(visible.indexOf(t.item->column));
        else
            cell = cellOf(t, visible, left);
        if (cell < 0)
            continue; // a hidden column's text
        // Empty texts are skipped so that they add no stray spaces when the cell's parts are
        // joined.
        if (!t.item->text.isEmpty())
            parts[cell] << t.item->text;
    }
    for (const QStringList &p : parts)
        cells << p.join(QLatin1Char(' '));
    return cells;
}

} // namespace

QString csvText(const PagedReport &report, QChar separator)
{
    const QVector<int> visible = report.visibleColumns();
    const QVector<double> left = report.columnLeft();
    QString out;
    for (const Page &page : report.pages) {
        for (const PlacedBand &band : page.bands) {
            for (const auto &line : textLines(bandTexts(report, band)))
                out += textformats::csvLine(lineCells(line, visible, left), separator);
        }
    }
    return out;
}

QByteArray csvFile(const PagedReport &report, QChar separator)
{
    return textformats::toWindows1252(csvText(report, separator));
}

} // namespace rw::reports
