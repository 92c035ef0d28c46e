#pragma once

#include "reportmodel.h"

#include <QString>
#include <QStringList>

// Text measured with the report's own fonts, in millimetres, the same way on
// every device: the layout of a report uses it to give each text the room it
// needs, and the painter uses it to break a wrapped cell into its lines.
namespace rw::reports {

double textWidthMm(const QString &text, const FontSpec &font);

// The lines of `text` within `widthMm`: broken between words, and inside a
// word only when the word alone is wider than the room.
QStringList wrapText(const QString &text, const FontSpec &font, double widthMm);

// The lines a text item is printed on: its wrapped lines, or its text.
QStringList printedLines(const BandItem &item);

} // namespace rw::reports
