/*
 * Collects the text items of placed bands and sorts them into reading order. bandTexts turns each
 * item's place into millimetres from the page's left and top margins. textLines groups items whose
 * tops lie within half a millimetre into lines, then orders each line left to right. readingOrder
 * joins those lines back into a single list.
 */
#include "textlines.h"

#include <algorithm>

namespace rw::reports {

namespace {
constexpr double kSameLineMm = 0.5;
}

QVector<PlacedText> bandTexts(const PagedReport &report, const PlacedBand &band)
{
    QVector<PlacedText> texts;
    for (const BandItem &item : band.band.items) {
        if (item.kind != BandItem::Kind::Text)
            continue;
        // The page place is the band's place plus the item's offset within the band, less the page
        // margins.
        texts.append({&item, band.xMm - report.page.leftMm + item.x, band.yMm - report.page.topMm + item.y});
    }
    return texts;
}

QVector<PlacedText> readingOrder(const QVector<PlacedText> &texts)
{
    QVector<PlacedText> ordered;
    for (const auto &line : textLines(texts))
        ordered += line;
    return ordered;
}

QVector<QVector<PlacedText>> textLines(QVector<PlacedText> texts)
{
    // A stable sort keeps items with equal tops in the order the bands hold them.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PlacedText &a, const PlacedText &b) { return a.yMm < b.yMm; });
    QVector<QVector<PlacedText>> lines;
    for (const PlacedText &t : texts) {
        // Each item is compared with the first item of the current line, not the last. Example:
        // tops 0, 0.4 and 0.8 give two lines, because 0.8 − 0 > 0.5, so a slow drift never merges
        // a whole column into one line.
        if (lines.isEmpty() || t.yMm - lines.last().first().yMm > kSameLineMm)
            lines.emplaceBack();
        lines.last().append(t);
    }
    for (auto &line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const PlacedText &a, const PlacedText &b) { return a.xMm < b.xMm; });
    }
    return lines;
}

} // namespace rw::reports
