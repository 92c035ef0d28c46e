/*
 * Lays out workbooks in memory. A Sheet keeps its cells in a map keyed by (row, column) and
 * creates each cell on first touch with a copy of the sheet's base style; beside the cells it
 * holds merges, widths, hidden columns and page setup. A Workbook keeps its sheets in order, and
 * each name is made valid when the sheet is added. Addresses go between letters and numbers
 * through columnNumber and columnLetters, and CellRange::of parses "B2" or "A1:N7". CellStyle::key
 * turns a style into one text, for grouping cells that share a style.
 */
#include "sheetmodel.h"

#include "showresults.h"

#include <QRegularExpression>

namespace rw::workbooks {

QString CellStyle::key() const
{
    // The four edges are written with no separator between them; each is a single digit from 0 to
    // 2.
    return QStringLiteral("%1|%2|%3|%4|%5|%6%7%8%9|%10|%11")
        .arg(fontName)
        .arg(fontSize)
        .arg(bold)
        .arg(int(align))
        .arg(wrap)
        .arg(int(top))
        .arg(int(bottom))
        .arg(int(left))
        .arg(int(right))
        .arg(numberFormat)
        .arg(fill);
}

int columnNumber(const QString &letters)
{
    int n = 0;
    // Base 26 with no zero digit, in either case: "AA" is 1 * 26 + 1 = 27.
    for (const QChar ch : letters)
        n = n * 26 + (ch.toUpper().unicode() - 'A' + 1);
    return n;
}

QString columnLetters(int column)
{
    // The inverse of columnNumber. Subtracting 1 before each step lets 26 come out as "Z". For 28:
    // rem 1 gives "B", then 27 / 26 = 1 gives "A", so the result is "AB". A column of zero or less
    // gives an empty text.
    QString s;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        s.prepend(QChar('A' + rem));
        column = (column - 1) / 26;
    }
    return s;
}

CellRange CellRange::of(const QString &address)
{
    static const QRegularExpression cellRe(QStringLiteral("^([A-Za-z]+)([0-9]+)$"));
    const auto parse = [](const QString &a, int &row, int &column) {
        const QRegularExpressionMatch m = cellRe.match(a.trimmed());
        Q_ASSERT(m.hasMatch());
        column = columnNumber(m.captured(1));
        row = m.captured(2).toInt();
    };
    CellRange r;
    // A single address gives a one-cell range; only the first two parts of the split are read.
    const QStringList parts = address.split(QLatin1Char(':'));
    parse(parts.first(), r.firstRow, r.firstColumn);
    if (parts.size() > 1)
        parse(parts.at(1), r.lastRow, r.lastColumn);
    else {
        r.lastRow = r.firstRow;
        r.lastColumn = r.firstColumn;
    }
    return r;
}

Cell &Sheet::cell(int row, int column)
{
    const auto key = std::make_pair(row, column);
    auto it = m_cells.find(key);
    if (it == m_cells.end())
        it = m_cells.emplace(key, Cell{QVariant(), baseStyle}).first;
    return it->second;
}

const Cell *Sheet::find(int row, int column) const
{
    const auto it = m_cells.find(std::make_pair(row, column));
    // Unlike cell(), this never creates a cell, so it works on a const sheet; it gives nullptr for
    // a cell never touched.
    return it == m_cells.end() ? nullptr : &it->second;
}

void Sheet::box(const CellRange &range, Edge outer, Edge inner)
{
    // Every cell of the range is created if needed, and all four edges are set from its place. A
    // one-cell range gets outer on all sides; an inner cell gets inner on all sides.
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            CellStyle &s = cell(r, c).style;
            s.top = r == range.firstRow ? outer : inner;
            s.bottom = r == range.lastRow ? outer : inner;
            s.left = c == range.firstColumn ? outer : inner;
            s.right = c == range.lastColumn ? outer : inner;
        }
    }
}

void Sheet::deleteCellsShiftLeft(int column, int firstRow, int lastRow)
{
    // Shifted cells are gathered apart and merged in after the pass, so the map being walked is
    // only erased from, never inserted into.
    std::map<std::pair<int, int>, Cell> moved;
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const auto [row, col] = it->first;
        if (row < firstRow || row > lastRow || col < column) {
            ++it;
            continue;
        }
        // The cell in the deleted column is only erased; each cell to its right is re-keyed one
        // column left, keeping its value and style.
        if (col > column)
            moved.emplace(std::make_pair(row, col - 1), std::move(it->second));
        it = m_cells.erase(it);
    }
    m_cells.merge(moved);
    for (CellRange &m : m_merges) {
        // Only merges that lie wholly within the rows and to the right of the column move. A merge
        // over the deleted column, or one reaching outside the rows, stays as it was.
        if (m.firstRow >= firstRow && m.lastRow <= lastRow && m.firstColumn > column) {
            --m.firstColumn;
            --m.lastColumn;
        }
    }
}

QString validSheetName(const QString &wanted, const QStringList &taken)
{
    static const QRegularExpression refused(QStringLiteral("[\\[\\]:*?/\\\\]"));
    constexpr int kMaxLength = 31;
    QString base = wanted;
    base.replace(refused, QStringLiteral("_"));
    // A name of only spaces, or an empty one, becomes "Sheet".
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Sheet");
    base = base.left(kMaxLength);
    const auto isTaken = [&](const QString &name) {
        return std::any_of(taken.cbegin(), taken.cend(),
                           [&](const QString &t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
    };
    if (!isTaken(base))
        return base;
    // The base is cut to leave room for the suffix: a 31-character name becomes its first 27
    // characters plus " (2)". Numbering goes on until an untaken name turns up.
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString candidate = base.left(kMaxLength - suffix.size()) + suffix;
        if (!isTaken(candidate))
            return candidate;
    }
}

Sheet &Workbook::addSheet(const QString &wantedName)
{
    // Taken names are gathered afresh on each call, so "Results" and "RESULTS" end up as "Results"
    // and "RESULTS (2)".
    QStringList taken;
    for (const Sheet &s : m_sheets)
        taken << s.name();
    m_sheets.append(Sheet(validSheetName(wantedName, taken)));
    // The reference points into m_sheets. Appending another sheet may move the list's storage, so
    // use it before the next addSheet.
    return m_sheets.last();
}

QString creditFooter()
{
    // The first "&X" turns superscript on before the credit and the second turns it off after.
    return QStringLiteral("&X") + reports::kDistributedBy + reports::distributionCredit() + QStringLiteral("&X");
}

} // namespace rw::workbooks
