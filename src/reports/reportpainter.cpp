/*
 * Paints one page of a paged report onto any QPainter device, turning each band item's millimetre
 * position into device pixels with the device's logical resolution. paintPage walks the page's
 * placed bands and their items in order and draws lines, boxes and text. Text items get their
 * QFont through toFont, cached per distinct FontSpec for the length of one call. Every text goes
 * through drawFitted, which narrows it when the device measures it wider than the cell the layout
 * reserved. paintPage saves the painter's state on entry and restores it on exit, so the caller's
 * pen, brush and font come back as they were.
 */
#include "reportpainter.h"

#include "textmeasure.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace rw::reports {

// The style hint lets a missing family fall back to a sans-serif face. The size stays in points,
// so each device scales it by its own resolution.
QFont ReportPainter::toFont(const FontSpec &spec)
{
    QFont font(spec.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // The same widths at every resolution: screen, printer and PDF agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

// Every alignment is centred vertically in its cell. The return after the switch covers a value
// outside the three enumerators.
int textFlags(Align align)
{
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The layout gave the text room for its width in the report's font; a
// device whose font comes out a little wider (hinting at a low resolution)
// gets the text narrowed to its cell, never cut at the cell's edge.
void drawFitted(QPainter &painter, const QRectF &rect, Align align, const QString &text)
{
    // Measured against the painter's own device, so that device's resolution and hinting count. A
    // text of zero width goes straight to drawText.
    const double width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    if (width <= rect.width() || width <= 0) {
        painter.drawText(rect, textFlags(align) | Qt::TextSingleLine, text);
        return;
    }
    // Example: a 30 mm cell at 300 dpi is about 354 px. Text measuring 360 px gives a factor of
    // about 0.984, so it is laid out in a 360 px rect and shrunk to fill the cell exactly, which
    // makes the alignment irrelevant.
    const double factor = rect.width() / width;
    painter.save();
    // Translating before scaling shrinks only x distances measured from the cell's left edge; y is
    // untouched.
    painter.translate(rect.left(), 0);
    painter.scale(factor, 1);
    painter.drawText(QRectF(0, rect.top(), width, rect.height()), textFlags(Align::Left) | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace

void ReportPainter::paintPage(QPainter &painter, const PagedReport &report, int pageIndex)
{
    // An index outside the page list draws nothing and leaves the painter's state alone.
    if (pageIndex < 0 || pageIndex >= report.pages.size())
        return;
    QPaintDevice *device = painter.device();
    // Device pixels per millimetre: at 96 dpi this is 96 / 25.4 ≈ 3.78, at 600 dpi ≈ 23.6.
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);

    // Fonts are made once per distinct spec; a results page repeats a few.
    QList<QPair<FontSpec, QFont>> fonts;
    // A linear search is enough for a handful of specs; FontSpec must support ==.
    auto fontFor = [&fonts](const FontSpec &spec) -> QFont {
        for (const auto &f : fonts) {
            if (f.first == spec)
                return f.second;
        }
        fonts.append({spec, toFont(spec)});
        return fonts.last().second;
    };

    const Page &page = report.pages.at(pageIndex);
    for (const PlacedBand &placed : page.bands) {
        for (const BandItem &item : placed.band.items) {
            // The band's offset and the item's offset are both in millimetres from the paper's
            // top-left corner, and they are added before scaling.
            const QRectF rect((placed.xMm + item.x) * sx, (placed.yMm + item.y) * sy, item.w * sx, item.h * sy);
            QPen pen(Qt::black);
            // Pens thinner than one device pixel are raised to one, so a 0.1 mm rule at 96 dpi
            // (0.38 px) still shows.
            pen.setWidthF(std::max(item.penMm * sx, 1.0));
            switch (item.kind) {
            case BandItem::Kind::Line:
                painter.setPen(pen);
                // A line runs from the rect's top-left to its bottom-right, so h = 0 gives a
                // horizontal rule and w = 0 a vertical one.
                painter.drawLine(rect.topLeft(), rect.topLeft() + QPointF(rect.width(), rect.height()));
                break;
            case BandItem::Kind::Box:
                painter.setPen(pen);
                painter.drawRect(rect);
                break;
            case BandItem::Kind::Text: {
                if (item.framed) {
                    painter.setPen(pen);
                    painter.drawRect(rect);
                }
                // A framed empty cell still has its border drawn above; only the text is skipped.
                if (item.text.isEmpty())
                    break;
                const QFont font = fontFor(item.font);
                painter.setFont(font);
                painter.setPen(Qt::black);
                // The inset narrows the text rect only horizontally; vertical centring still uses
                // the item's full height.
                const QRectF textRect = rect.adjusted(item.insetMm * sx, 0, -item.insetMm * sx, 0);
                if (item.wrap) {
                    // One line under the other, each as the layout broke it.
                    const double lineHeight = item.font.lineHeightMm() * sy;
                    // Each printed line is stacked at the spec's line height from the top of the
                    // text rect, so the lines do not spread over a taller item.
                    const QStringList lines = printedLines(item);
                    for (int i = 0; i < lines.size(); ++i) {
                        const QRectF lineRect(textRect.left(), textRect.top() + i * lineHeight, textRect.width(),
                                              lineHeight);
                        drawFitted(painter, lineRect, item.align, lines.at(i));
                    }
                    break;
                }
                drawFitted(painter, textRect, item.align, item.text);
                break;
            }
            }
        }
    }
    painter.restore();
}

} // namespace rw::reports
