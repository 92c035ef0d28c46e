#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace rw::test {

// What a shown window does not fit, one line each (empty when all fits):
// - the window larger than the screen;
// - a label, button or check box narrower (or, wrapped, shorter) than its text;
// - a read-only box narrower than the text it shows;
// - a box for a field of width n (its maximum length or its mask) showing
//   fewer than min(n, 20) average characters.
// Only widgets visible in the window count.
QStringList fitProblems(const QWidget *window, const QSize &screen = QSize(1366, 768));

// Alt keys that two visible, enabled buttons or box labels of a window share,
// one line each: the second never gets its Alt key pressed.
QStringList altKeyClashes(const QWidget *window);

} // namespace rw::test
