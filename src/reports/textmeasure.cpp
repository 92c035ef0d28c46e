#include "textmeasure.h"

#include "reportpainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

namespace rw::reports {

namespace {

// Measured at 1200 dots per inch, where hinting no longer changes widths.
constexpr double kDpi = 1200;

const QImage &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = int(kDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace

double textWidthMm(const QString &text, const FontSpec &font)
{
    if (text.isEmpty())
        return 0;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // No font system without a GUI application: a generous estimate.
        return text.size() * font.pointSize * 0.65 * 25.4 / 72.0;
    }
    // A report measures every cell twice (to lay out its columns, then to
    // wrap it): the metrics of each font are made once and each text's width
    // is kept, within a bound.
    struct Measured {
        FontSpec font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    static std::vector<std::unique_ptr<Measured>> fonts;
    static Measured *last = nullptr;
    if (!last || !(last->font == font)) {
        auto it = std::find_if(fonts.begin(), fonts.end(), [&font](const auto &m) { return m->font == font; });
        if (it == fonts.end()) {
            fonts.push_back(std::make_unique<Measured>(
                Measured{font, QFontMetricsF(ReportPainter::toFont(font), &measuringDevice()), {}}));
            it = fonts.end() - 1;
        }
        last = it->get();
    }
    constexpr qsizetype kKeptWidths = 100000;
    const auto known = last->widths.constFind(text);
    if (known != last->widths.constEnd())
        return *known;
    const double width = last->metrics.horizontalAdvance(text) * 25.4 / kDpi;
    if (last->widths.size() >= kKeptWidths)
        last->widths.clear();
    last->widths.insert(text, width);
    return width;
}

QStringList wrapText(const QString &text, const FontSpec &font, double widthMm)
{
    if (textWidthMm(text, font) <= widthMm)
        return {text};
    QStringList lines;
    QString line;
    auto pushWord = [&](const QString &word) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (textWidthMm(joined, font) <= widthMm) {
            line = joined;
            return;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        // A word wider than the room is broken where it must be.
        QString rest = word;
        while (textWidthMm(rest, font) > widthMm && rest.size() > 1) {
            int take = int(rest.size()) - 1;
            while (take > 1 && textWidthMm(rest.left(take), font) > widthMm)
                --take;
            lines << rest.left(take);
            rest = rest.mid(take);
        }
        line = rest;
    };
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        pushWord(word);
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

QStringList printedLines(const BandItem &item)
{
    if (!item.wrap)
        return {item.text};
    return wrapText(item.text, item.font, item.w - 2 * item.insetMm);
}

} // namespace rw::reports
