#include "reportpainter.h"

#include "textmeasure.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace rw::reports {

QFont ReportPainter::toFont(const FontSpec &spec)
{
    QFont font(spec.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

namespace {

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

} // namespace

void ReportPainter::paintPage(QPainter &painter, const PagedReport &report, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= report.pages.size())
        return;
    QPaintDevice *device = painter.device();
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);

    // Fonts are made once per distinct spec; a results page repeats a few.
    QList<QPair<FontSpec, QFont>> fonts;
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
            const QRectF rect((placed.xMm + item.x) * sx, (placed.yMm + item.y) * sy, item.w * sx, item.h * sy);
            QPen pen(Qt::black);
            pen.setWidthF(std::max(item.penMm * sx, 1.0));
            switch (item.kind) {
            case BandItem::Kind::Line:
                painter.setPen(pen);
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
                if (item.text.isEmpty())
                    break;
                const QFont font = fontFor(item.font);
                painter.setFont(font);
                painter.setPen(Qt::black);
                const QRectF textRect = rect.adjusted(item.insetMm * sx, 0, -item.insetMm * sx, 0);
                if (item.wrap) {
                    // One line under the other, each as the layout broke it.
                    const double lineHeight = item.font.lineHeightMm() * sy;
                    const QStringList lines = printedLines(item);
                    for (int i = 0; i < lines.size(); ++i) {
                        const QRectF lineRect(textRect.left(), textRect.top() + i * lineHeight, textRect.width(),
                                              lineHeight);
                        painter.drawText(lineRect, textFlags(item.align) | Qt::TextSingleLine, lines.at(i));
                    }
                    break;
                }
                // Text wider than its cell is cut at the cell's edge, as on
                // the printed form; it never runs into the next column.
                const bool clip = QFontMetricsF(font, device).horizontalAdvance(item.text) > textRect.width();
                if (clip) {
                    painter.save();
                    painter.setClipRect(textRect, Qt::IntersectClip);
                    painter.drawText(textRect, textFlags(Align::Left) | Qt::TextSingleLine, item.text);
                    painter.restore();
                } else {
                    painter.drawText(textRect, textFlags(item.align) | Qt::TextSingleLine, item.text);
                }
                break;
            }
            }
        }
    }
    painter.restore();
}

} // namespace rw::reports
