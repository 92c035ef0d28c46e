// Draws the program icon of Ringwell! (a horseshoe inside a ring on an arena
// green) at the sizes the program loads, as plain PNG files.
//
// Build and run from this folder:
//   g++ -std=c++20 -fPIC make_icon.cpp -o /tmp/make_icon $(pkg-config --cflags --libs Qt6Gui) && /tmp/make_icon
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QString>
#include <cmath>

static QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;

    // Arena green tile.
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient green(tile.topLeft(), tile.bottomRight());
    green.setColorAt(0, QColor(0x2e, 0x8b, 0x57));
    green.setColorAt(1, QColor(0x14, 0x4d, 0x2e));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);

    // The ring: a white arena rail.
    const QPointF centre(s / 2, s / 2);
    QPen rail(QColor(0xf5, 0xf5, 0xf0), qMax(1.0, s * 0.06));
    p.setPen(rail);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, s * 0.36, s * 0.36);

    // The horseshoe: a thick golden arc open at the top.
    const double r = s * 0.21;
    QPen shoe(QColor(0xe0, 0xb0, 0x3a), qMax(2.0, s * 0.11), Qt::SolidLine, Qt::FlatCap);
    p.setPen(shoe);
    const QRectF arcBox(centre.x() - r, centre.y() - r * 0.95, 2 * r, 2 * r);
    p.drawArc(arcBox, 30 * 16, -240 * 16);

    // Nail holes along the shoe, where the size allows.
    if (size >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x14, 0x4d, 0x2e));
        const double hole = qMax(1.0, s * 0.022);
        for (int i = 0; i < 6; ++i) {
            const double angle = (10.0 - i * 40.0) * M_PI / 180.0; // symmetric about the bottom
            const QPointF c(arcBox.center().x() + r * std::cos(angle), arcBox.center().y() - r * std::sin(angle));
            p.drawEllipse(c, hole, hole);
        }
    }
    p.end();
    return image;
}

int main()
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        if (!drawIcon(size).save(QStringLiteral("ringwell-%1.png").arg(size)))
            return 1;
    }
    return 0;
}
