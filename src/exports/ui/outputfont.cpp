/*
 * Measures how much wider an output font writes a sample text than the default font, and lets the
 * user pick a scalable font family for the sheets.
 */
#include "outputfont.h"

#include "sheettexts.h"

#include <QFontDialog>
#include <QFontMetricsF>

namespace rw::workbooks {

double fontFactor(const QString &fontName, int pointSize)
{
    const QString venue = QStringLiteral("Venue:");
    const double base = QFontMetricsF(QFont(kDefaultFontName, pointSize)).horizontalAdvance(venue);
    const double output = QFontMetricsF(QFont(fontName, pointSize)).horizontalAdvance(venue);
    // For example, a base width of 40 and an output width of 50 give 1.25. An output width of 30
    // gives max(1, 0.75), which is 1. A zero base width also gives 1.
    return base > 0 ? std::max(1.0, output / base) : 1.0;
}

QString chooseOutputFont(QWidget *parent, const QString &current, int pointSize)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(current, pointSize), parent, QObject::tr("Change Output Font"),
                                            QFontDialog::ScalableFonts);
    return ok ? font.family() : QString();
}

} // namespace rw::workbooks
