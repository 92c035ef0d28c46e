#include "reportmodel.h"

#include <algorithm>

namespace rw::reports {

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
    heightMm = std::max(heightMm, item.y + item.h);
    return *this;
}

Band &Band::addPageField(double x, double y, double w, const QString &prefix, PageField field,
                         const FontSpec &font, Align align)
{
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
    heightMm = contentBottomMm() + paddingMm;
    return *this;
}

double Band::contentBottomMm() const
{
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
    return top ? top->value(key) : QString();
}

QString PageInfo::bottomValue(const QString &key) const
{
    return bottom ? bottom->value(key) : QString();
}

PageBandProvider fixedBand(const Band &band)
{
    return [band](const PageInfo &) { return band; };
}

Block &Report::add(BlockKind kind, const Band &band)
{
    Block b;
    b.kind = kind;
    b.band = band;
    b.keepWithNext = (kind == BlockKind::GroupHeader || kind == BlockKind::Title);
    blocks.append(b);
    return blocks.last();
}

int Report::addValues(const PageValues &v)
{
    values.append(v);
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
    double x = 0;
    for (const Column &c : columns) {
        left.append(x);
        if (!c.hidden)
            x += c.widthMm;
    }
    return left;
}

namespace {

Band rowOf(const Report &report, const QVector<Cell> &cells, const RowStyle &style, bool headings)
{
    Band band;
    const QVector<double> left = report.columnLeft();
    const double lineHeight = style.font.lineHeightMm();
    for (int i = 0; i < report.columns.size(); ++i) {
        const Column &column = report.columns.at(i);
        if (column.hidden)
            continue;
        const Cell cell = headings ? Cell(column.heading) : (i < cells.size() ? cells.at(i) : Cell());
        BandItem item;
        item.x = left.at(i);
        item.y = 0;
        item.w = column.widthMm;
        // Ruled cells meet the row below, so they take the padding too.
        item.h = style.framed ? lineHeight + style.paddingMm : lineHeight;
        item.text = cell.text;
        item.font = style.font;
        item.font.bold = style.font.bold || cell.bold;
        item.font.italic = style.font.italic || cell.italic;
        item.align = column.align;
        item.column = i;
        item.framed = style.framed;
        item.insetMm = style.cellInsetMm;
        band.items.append(item);
    }
    band.heightMm = lineHeight + style.paddingMm;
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

} // namespace rw::reports
