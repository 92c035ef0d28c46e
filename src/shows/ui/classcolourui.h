#pragma once

#include <QBrush>
#include <QColor>
#include <QString>

namespace rw::classcolourui {

// The screen colour of a stored class colour name; the button face colour of
// the palette for "clBtnFace" and unknown names.
QColor background(const QString &storedName);
// White on "clBlack", black otherwise.
QColor foreground(const QString &storedName);

} // namespace rw::classcolourui
