#pragma once

#include <QBrush>
#include <QColor>
#include <QString>
#include <QVariant>

namespace rw::classcolourui {

// The screen colour of a stored class colour name; the button face colour of
// the palette for "clBtnFace" and unknown names.
QColor background(const QString &storedName);
// White on "clBlack", black otherwise.
QColor foreground(const QString &storedName);
// Either of the two for a model's colour role (Qt::BackgroundRole,
// Qt::ForegroundRole); nothing for any other role.
QVariant forRole(const QString &storedName, int role);

} // namespace rw::classcolourui
