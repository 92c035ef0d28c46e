#include "textmeasure.h"

#include "reportpainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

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
    // A report measures every cell: the metrics of each font are made once.
    static QHash<QString, QFontMetricsF> cache;
    const QString key = font.family + QLatin1Char('|') + QString::number(font.pointSize) + QLatin1Char('|')
                        + QLatin1Char(font.bold ? 'b' : '-') + QLatin1Char(font.italic ? 'i' : '-')
                        + QLatin1Char(font.underline ? 'u' : '-');
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, QFontMetricsF(ReportPainter::toFont(font), &measuringDevice()));
    return it->horizontalAdvance(text) * 25.4 / kDpi;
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
