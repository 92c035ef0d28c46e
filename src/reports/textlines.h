#pragma once

#include "pagedreport.h"

#include <QVector>

namespace rw::reports {

// The text items of a page or band in reading order, with their places
// measured from the left and top margins. The text, CSV and RTF writers all
// read a page this way.
struct PlacedText {
    const BandItem *item = nullptr;
    double xMm = 0; // from the left margin
    double yMm = 0; // from the top margin
};

// A band's text items as the band holds them.
QVector<PlacedText> bandTexts(const PagedReport &report, const PlacedBand &band);

// Items sharing a line (tops within half a millimetre), in reading order.
QVector<QVector<PlacedText>> textLines(QVector<PlacedText> texts);
// The same items top to bottom, left to right.
QVector<PlacedText> readingOrder(const QVector<PlacedText> &texts);

} // namespace rw::reports
