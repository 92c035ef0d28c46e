/*
 * Builds the device-independent report model. FontSpec gives copies with one property changed, and
 * PageSetup turns paper and orientation into page and body sizes. Band collects positioned items
 * and grows its height to cover the lowest one, and Report holds blocks and page values in print
 * order. fitColumns sets column widths from measured text, and columnRow and headingRow, called
 * after it, turn cells into one band per row that wraps within those widths.
 */
#include "reportmodel.h"

#include "textmeasure.h"

#include <algorithm>

namespace rw::reports {

// Each of these returns a changed copy and leaves this font alone, so a base font can be varied
// inline.
FontSpec FontSpec::sized(double points) const
{
    FontSpec f = *this;
    f.pointSize = points;
    return f;
}

FontSpec FontSpec::bolded(bool on) const
{
    FontSpec f = *this;
    f.bold = on;
    return f;
}

FontSpec FontSpec::italicised(bool on) const
{
    FontSpec f = *this;
    f.italic = on;
    return f;
}

double PageSetup::widthMm() const
{
    // Landscape swaps the paper's sides: A4 landscape is 297 mm wide and 210 mm high.
    return orientation == Orientation::Portrait ? paperWidthMm : paperHeightMm;
}

double PageSetup::heightMm() const
{
    return orientation == Orientation::Portrait ? paperHeightMm : paperWidthMm;
}

PageSetup PageSetup::a4(Orientation orientation, double marginMm)
{
    PageSetup p;
    p.orientation = orientation;
    // The same margin on all four sides; the paper keeps its default size.
    p.leftMm = p.topMm = p.rightMm = p.bottomMm = marginMm;
    return p;
}

Band &Band::addText(double x, double y, double w, const QString &text, const FontSpec &font, Align align)
{
    BandItem item;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = font.lineHeightMm();
    item.text = text;
    item.font = font;
    item.align = align;
    items.append(item);
    // The height only grows. A 9 pt line takes 9 × 25.4 / 72 × 1.25 ≈ 3.97 mm, so a text at y = 2
    // makes the band at least 5.97 mm.
    heightMm = std::max(heightMm, item.y + item.h);
    return *this;
}

Band &Band::addWrappedText(double x, double y, double w, const QString &text, const FontSpec &font, Align align)
{
    // Placed as one line first, then given as many line heights as wrapText returns lines; three
    // lines of 9 pt take about 11.9 mm.
    addText(x, y, w, text, font, align);
    BandItem &item = items.last();
    const qsizetype lines = wrapText(text, font, w).size();
    if (lines > 1) {
        item.wrap = true;
        item.h = font.lineHeightMm() * double(lines);
        heightMm = std::max(heightMm, item.y + item.h);
    }
    return *this;
}

Band &Band::addPageField(double x, double y, double w, const QString &prefix, PageField field,
                         const FontSpec &font, Align align)
{
    // The prefix stays as the item's text, and the page number is added once the pages are known.
    addText(x, y, w, prefix, font, align);
    items.last().field = field;
    return *this;
}

Band &Band::addLine(double x1, double y1, double x2, double y2, double penMm)
{
    BandItem item;
    item.kind = BandItem::Kind::Line;
    item.x = x1;
    item.y = y1;
    item.w = x2 - x1;
    item.h = y2 - y1;
    item.penMm = penMm;
    items.append(item);
    // A line's w and h are its span; the band grows to the lower of the line's two ends.
    heightMm = std::max(heightMm, std::max(y1, y2));
    return *this;
}

Band &Band::addBox(double x, double y, double w, double h, double penMm)
{
    BandItem item;
    item.kind = BandItem::Kind::Box;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.penMm = penMm;
    items.append(item);
    heightMm = std::max(heightMm, y + h);
    return *this;
}

Band &Band::append(const Band &below)
{
    // Items of `below` are shifted by this band's whole height, padding under its content
    // included. They are copied, so `below` is left unchanged.
    const double offset = heightMm;
    for (BandItem item : below.items) {
        item.y += offset;
        items.append(item);
    }
    heightMm = offset + below.heightMm;
    return *this;
}

Band &Band::fitHeight(double paddingMm)
{
    // Unlike the add methods, this can shrink the band, dropping any room beyond the padding under
    // the lowest item.
    heightMm = contentBottomMm() + paddingMm;
    return *this;
}

double Band::contentBottomMm() const
{
    // A line drawn upwards (negative h) counts by its lower end, y, rather than y + h.
    double bottom = 0;
    for (const BandItem &item : items)
        bottom = std::max(bottom, item.kind == BandItem::Kind::Line ? std::max(item.y, item.y + item.h)
                                                                    : item.y + item.h);
    return bottom;
}

bool Band::hasText() const
{
    return std::any_of(items.cbegin(), items.cend(),
                       [](const BandItem &i) { return i.kind == BandItem::Kind::Text; });
}

bool Band::hasPageFields() const
{
    return std::any_of(items.cbegin(), items.cend(),
                       [](const BandItem &i) { return i.field != PageField::None; });
}

QString PageInfo::topValue(const QString &key) const
{
    // With no values in force, or no such key, the answer is an empty string.
    return top ? top->value(key) : QString();
}

QString PageInfo::bottomValue(const QString &key) const
{
    return bottom ? bottom->value(key) : QString();
}

PageBandProvider fixedBand(const Band &band)
{
    // The band is captured by value, so later changes to the caller's band do not reach the
    // provider.
    return [band](const PageInfo &) { return band; };
}

Block &Report::add(BlockKind kind, const Band &band)
{
    Block b;
    b.kind = kind;
    b.band = band;
    // Titles and group headers stay with what follows and group footers with what comes before;
    // callers may change this on the returned block.
    b.keepWithNext = (kind == BlockKind::GroupHeader || kind == BlockKind::Title);
    b.keepWithPrevious = kind == BlockKind::GroupFooter;
    blocks.append(b);
    // The reference points into blocks and may dangle after the next add, because appending can
    // reallocate the vector.
    return blocks.last();
}

int Report::addValues(const PageValues &v)
{
    values.append(v);
    // The new set's index, which Block::values uses.
    return int(values.size()) - 1;
}

QVector<int> Report::visibleColumns() const
{
    QVector<int> v;
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns.at(i).hidden)
            v.append(i);
    }
    return v;
}

QVector<double> Report::columnLeft() const
{
    QVector<double> left;
    // A hidden column takes the running edge without adding to it: widths 30, 20 (hidden) and 25
    // give lefts 0, 30 and 30.
    double x = 0;
    for (const Column &c : columns) {
        left.append(x);
        if (!c.hidden)
            x += c.widthMm;
    }
    return left;
}

namespace {

FontSpec cellFont(const RowStyle &style, const Cell &cell)
{
    FontSpec font = style.font;
    // A cell's bold or italic can only add to the style's, never turn it off.
    font.bold = style.font.bold || cell.bold;
    font.italic = style.font.italic || cell.italic;
    return font;
}

Band rowOf(const Report &report, const QVector<Cell> &cells, const RowStyle &style, bool headings)
{
    Band band;
    const QVector<double> left = report.columnLeft();
    const double lineHeight = style.font.lineHeightMm();
    qsizetype lines = 1;
    for (int i = 0; i < report.columns.size(); ++i) {
        const Column &column = report.columns.at(i);
        if (column.hidden)
            continue;
        // Headings ignore the cells, and a row with fewer cells than columns leaves the rest
        // empty.
        const Cell cell = headings ? Cell(column.heading) : (i < cells.size() ? cells.at(i) : Cell());
        BandItem item;
        item.x = left.at(i);
        item.y = 0;
        item.w = column.widthMm;
        item.text = cell.text;
        item.font = cellFont(style, cell);
        item.align = column.align;
        item.column = i;
        item.framed = style.framed;
        item.insetMm = style.cellInsetMm;
        // Text wider than its cell goes on as many lines as it needs.
        const qsizetype cellLines = wrapText(item.text, item.font, item.w - 2 * item.insetMm).size();
        item.wrap = cellLines > 1;
        lines = std::max(lines, cellLines);
        band.items.append(item);
    }
    const double textHeight = lineHeight * double(lines);
    for (BandItem &item : band.items) {
        // Ruled cells meet the row below, so they take the padding too.
        item.h = style.framed ? textHeight + style.paddingMm : (item.wrap ? textHeight : lineHeight);
    }
    band.heightMm = textHeight + style.paddingMm;
    return band;
}

} // namespace

Band columnRow(const Report &report, const QVector<Cell> &cells, const RowStyle &style)
{
    return rowOf(report, cells, style, false);
}

Band headingRow(const Report &report, const RowStyle &style)
{
    return rowOf(report, {}, style, true);
}

void fitColumns(Report &report, const QVector<QVector<Cell>> &rows, const RowStyle &rowStyle,
                const RowStyle &headingStyle)
{
    // A little room beyond the measured text, so that no device's rounding
    // can push a text past its cell.
    constexpr double kSlackMm = 0.6;
    const QVector<int> visible = report.visibleColumns();
    // With every column hidden, no width changes.
    if (visible.isEmpty())
        return;
    QHash<int, double> natural;
    for (int c : visible) {
        const Column &column = report.columns.at(c);
        // The natural width is the widest of the heading and the cells, each with the inset on
        // both sides, plus the slack.
        double widest = textWidthMm(column.heading, headingStyle.font) + 2 * headingStyle.cellInsetMm;
        for (const QVector<Cell> &row : rows) {
            if (c < row.size())
                widest = std::max(widest, textWidthMm(row.at(c).text, cellFont(rowStyle, row.at(c)))
                                              + 2 * rowStyle.cellInsetMm);
        }
        natural.insert(c, widest + kSlackMm);
    }

    // Columns narrower than an even share of what is left keep their width;
    // the others share the rest evenly.
    double room = report.page.bodyWidthMm();
    QVector<int> wide = visible;
    bool settled = false;
    // Body 190 mm, natural widths 30, 40 and 200: the total of 270 is too much and the share is
    // 63.3. The 30 and 40 columns keep their widths, leaving 120. The next pass has 200 > 120 with
    // nothing under the share, so the last column gets 120. When everything fits, the loop breaks
    // and the natural widths stand.
    while (!settled && !wide.isEmpty()) {
        settled = true;
        double total = 0;
        for (int c : wide)
            total += natural.value(c);
        if (total <= room)
            break;
        const double share = room / double(wide.size());
        // Walks backwards so removeAt does not shift the indices still to be visited.
        for (int i = int(wide.size()) - 1; i >= 0; --i) {
            const int c = wide.at(i);
            if (natural.value(c) <= share) {
                room -= natural.value(c);
                wide.removeAt(i);
                settled = false;
            }
        }
        if (settled) {
            for (int c : wide)
                natural[c] = share;
        }
    }
    // Only visible columns are set; hidden ones keep their widths.
    for (int c : visible)
        report.columns[c].widthMm = natural.value(c);
}

} // namespace rw::reports
