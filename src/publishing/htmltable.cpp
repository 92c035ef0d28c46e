/*
 * Renders one sheet of the workbook model as a standalone UTF-8 HTML page holding one table.
 * htmlPage finds the grid's extent from the cells and merges, decides where each merge is written
 * and which cells it hides, then writes a colgroup of widths and one tr per sheet row. Each td
 * takes its CSS from styleCss and its text from cellText, both passed through escapeHtml. Hidden
 * columns are skipped everywhere, colspan counts included.
 */
#include "htmltable.h"

#include "htmltext.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

namespace rw::publishing {

using workbooks::Align;
using workbooks::Cell;
using workbooks::CellRange;
using workbooks::CellStyle;
using workbooks::Edge;
using workbooks::Sheet;

QString escapeHtml(const QString &text)
{
    QString out = textformats::htmlEscaped(text);
    // The CR is dropped first, so a CR LF pair turns into a single <br>.
    out.remove(QLatin1Char('\r'));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

namespace {

// Counts the 0 and # placeholders right after the first point. "0.00" and "##0.00" give 2, "0."
// gives 0, and "0" gives -1, meaning no fixed decimals.
int decimalsOf(const QString &format)
{
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    if (point < 0)
        return -1;
    int n = 0;
    for (qsizetype i = point + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
        ++n;
    return n;
}

QString edgeCss(Edge edge)
{
    switch (edge) {
    case Edge::Thin: return QStringLiteral("1px solid #000");
    case Edge::Medium: return QStringLiteral("2px solid #000");
    // None gives no text. styleCss asks for a border only on other edges.
    case Edge::None: break;
    }
    return {};
}

// Builds one CSS declaration list. The caller escapes it again to place it in the style attribute.
QString styleCss(const CellStyle &s)
{
    QStringList parts;
    // Font names come from the font dialog: keep them to a quoted name.
    QString family = s.fontName;
    // Stripping quotes and semicolons keeps the name inside its quotes and stops it from opening
    // another property.
    family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';'));
    parts << QStringLiteral("font-family:'%1'").arg(family);
    parts << QStringLiteral("font-size:%1pt").arg(s.fontSize);
    if (s.bold)
        parts << QStringLiteral("font-weight:bold");
    switch (s.align) {
    case Align::Left: parts << QStringLiteral("text-align:left"); break;
    case Align::Centre: parts << QStringLiteral("text-align:center"); break;
    case Align::Right: parts << QStringLiteral("text-align:right"); break;
    case Align::General: break;
    }
    parts << (s.wrap ? QStringLiteral("white-space:normal") : QStringLiteral("white-space:nowrap"));
    // Only a "#rrggbb" fill is written. Any other fill text gives no background.
    static const QRegularExpression colour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (colour.match(s.fill).hasMatch())
        parts << QStringLiteral("background:%1").arg(s.fill);
    const std::pair<const char *, Edge> edges[] = {
        {"border-top", s.top}, {"border-bottom", s.bottom}, {"border-left", s.left}, {"border-right", s.right}};
    for (const auto &[name, edge] : edges) {
        if (edge != Edge::None)
            parts << QLatin1String(name) + QLatin1Char(':') + edgeCss(edge);
    }
    return parts.join(QLatin1Char(';'));
}

} // namespace

QString cellText(const Cell &cell)
{
    const QVariant &v = cell.value;
    if (!v.isValid() || v.isNull())
        return {};
    // A real whose format has no point uses up to 15 significant digits. With "0.00", 2.5 gives
    // "2.50".
    if (v.typeId() == QMetaType::Double) {
        const int decimals = decimalsOf(cell.style.numberFormat);
        return decimals < 0 ? QString::number(v.toDouble(), 'g', 15) : QString::number(v.toDouble(), 'f', decimals);
    }
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toLongLong());
    // Any other type goes through QVariant's own conversion to text.
    return v.toString();
}

QByteArray htmlPage(const Sheet &sheet, const QString &title)
{
    // Rows and columns count from 1. The page reaches the furthest cell or merge, so an empty
    // merged area at the edge still gets its rows.
    int lastRow = 0;
    int lastColumn = 0;
    for (const auto &[at, cell] : sheet.cells()) {
        lastRow = std::max(lastRow, at.first);
        lastColumn = std::max(lastColumn, at.second);
    }
    for (const CellRange &m : sheet.merges()) {
        lastRow = std::max(lastRow, m.lastRow);
        lastColumn = std::max(lastColumn, m.lastColumn);
    }
    const std::set<int> &hidden = sheet.hiddenColumns();
    auto visible = [&](int column) { return hidden.count(column) == 0; };
    auto visibleBetween = [&](int first, int last) {
        int n = 0;
        for (int c = first; c <= last; ++c)
            n += visible(c) ? 1 : 0;
        return n;
    };

    // Each merge is written at its first visible cell; the others are covered.
    std::map<std::pair<int, int>, const CellRange *> anchors;
    std::set<std::pair<int, int>> covered;
    // A merge over B2:H2 with C hidden is anchored at B2 with colspan 6 (B and D to H) and covers
    // C2 to H2. A merge whose columns are all hidden is skipped.
    for (const CellRange &m : sheet.merges()) {
        int firstVisible = m.firstColumn;
        while (firstVisible <= m.lastColumn && !visible(firstVisible))
            ++firstVisible;
        if (firstVisible > m.lastColumn)
            continue;
        anchors[{m.firstRow, firstVisible}] = &m;
        for (int r = m.firstRow; r <= m.lastRow; ++r)
            for (int c = m.firstColumn; c <= m.lastColumn; ++c)
                if (!(r == m.firstRow && c == firstVisible))
                    covered.insert({r, c});
    }

    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>td{padding:1px 4px}</style>\n</head>\n<body>\n")
                .arg(escapeHtml(title));
    html += QStringLiteral("<table style=\"border-collapse:collapse;table-layout:fixed\">\n<colgroup>");
    for (int c = 1; c <= lastColumn; ++c) {
        if (!visible(c))
            continue;
        const auto it = sheet.widths().find(c);
        // An unset width takes 8.43: 8.43 × 7 + 5 = 64.01, which rounds to 64 pixels.
        const double width = it == sheet.widths().end() ? 8.43 : it->second;
        // A spreadsheet column width counts characters of about 7 pixels.
        html += QStringLiteral("<col style=\"width:%1px\">").arg(qRound(width * 7 + 5));
    }
    html += QStringLiteral("</colgroup>\n");
    for (int r = 1; r <= lastRow; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 1; c <= lastColumn; ++c) {
            // A covered cell emits no td, because the anchor's span takes its place.
            if (!visible(c) || covered.count({r, c}))
                continue;
            const Cell *cell = sheet.find(r, c);
            // A cell that was never set still gets an empty td in the sheet's base style, which
            // keeps the columns aligned.
            const CellStyle style = cell ? cell->style : sheet.baseStyle;
            html += QStringLiteral("<td");
            const auto anchor = anchors.find({r, c});
            if (anchor != anchors.end()) {
                const CellRange &m = *anchor->second;
                const int span = visibleBetween(m.firstColumn, m.lastColumn);
                if (span > 1)
                    html += QStringLiteral(" colspan=\"%1\"").arg(span);
                if (m.lastRow > m.firstRow)
                    html += QStringLiteral(" rowspan=\"%1\"").arg(m.lastRow - m.firstRow + 1);
            }
            html += QStringLiteral(" style=\"%1\">").arg(escapeHtml(styleCss(style)));
            html += cell ? escapeHtml(cellText(*cell)) : QString();
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace rw::publishing
