/*
 * Places a caption and its wrapping value side by side in a band, and returns where the value's
 * text ends.
 */
#include "labelledtext.h"

#include "textmeasure.h"

#include <algorithm>

namespace rw::reports {

double addLabelledText(Band &band, double x, double y, double w, const QString &label, const QString &value,
                       const FontSpec &font)
{
    constexpr double kGapMm = 1.5;
    const double labelWidth = std::min(w, textWidthMm(label, font) + 0.6);
    band.addText(x, y, labelWidth, label, font);
    const double valueX = x + labelWidth + kGapMm;
    const double valueWidth = std::max(0.0, x + w - valueX);
    band.addWrappedText(valueX, y, valueWidth, value, font);
    // A value wider than its space wraps, and the returned edge is then capped at the value area's
    // right edge.
    return valueX + std::min(valueWidth, textWidthMm(value, font));
}

} // namespace rw::reports
