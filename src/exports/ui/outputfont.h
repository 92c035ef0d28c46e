#pragma once

#include <QString>

class QWidget;

namespace rw::workbooks {

// How much wider the output font writes "Venue:" than Times New Roman at the
// sheet's size: the wide columns grow by it, never shrink (at least 1).
double fontFactor(const QString &fontName, int pointSize);

// "Change Output Font": the chosen family, or nothing when cancelled.
QString chooseOutputFont(QWidget *parent, const QString &current, int pointSize);

} // namespace rw::workbooks
