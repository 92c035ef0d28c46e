/*
 * Turns stored class colour names into screen colours for item models' background and foreground
 * roles.
 */
#include "classcolourui.h"

#include "classcolours.h"

#include <QGuiApplication>
#include <QPalette>

namespace rw::classcolourui {

QColor background(const QString &storedName)
{
    const classcolours::ClassColour &c = classcolours::colourOf(storedName);
    // A name with no RGB value falls back to the palette's button colour.
    if (c.rgb.isEmpty())
        return QGuiApplication::palette().color(QPalette::Button);
    return QColor(c.rgb);
}

QColor foreground(const QString &storedName)
{
    return classcolours::whiteTextOn(storedName) ? QColor(Qt::white) : QColor(Qt::black);
}

QVariant forRole(const QString &storedName, int role)
{
    if (role == Qt::BackgroundRole)
        return background(storedName);
    if (role == Qt::ForegroundRole)
        return foreground(storedName);
    return {};
}

} // namespace rw::classcolourui
