/*
 * Maps the colour names stored for classes to their labels and RGB text, with a fixed table whose
 * first row is the default. Lookups trim the name and ignore case, and an unknown name falls back
 * to that first row.
 */
#include "classcolours.h"

namespace rw::classcolours {

const QList<ClassColour> &chooserColours()
{
    // Built once on first call; the references colourOf hands out stay valid for the program's
    // life.
    static const QList<ClassColour> colours = {
        {kDefaultName, QStringLiteral("Default"), QString()},
        {QStringLiteral("clBlack"), QStringLiteral("Black"), QStringLiteral("#000000")},
        {QStringLiteral("clMaroon"), QStringLiteral("Maroon"), QStringLiteral("#800000")},
        {QStringLiteral("clGreen"), QStringLiteral("Green"), QStringLiteral("#008000")},
        {QStringLiteral("clOlive"), QStringLiteral("Olive"), QStringLiteral("#808000")},
        {QStringLiteral("clNavy"), QStringLiteral("Navy"), QStringLiteral("#000080")},
        {QStringLiteral("clPurple"), QStringLiteral("Purple"), QStringLiteral("#800080")},
        {QStringLiteral("clTeal"), QStringLiteral("Teal"), QStringLiteral("#008080")},
        {QStringLiteral("clGray"), QStringLiteral("Gray"), QStringLiteral("#808080")},
        {QStringLiteral("clSilver"), QStringLiteral("Silver"), QStringLiteral("#c0c0c0")},
        {QStringLiteral("clRed"), QStringLiteral("Red"), QStringLiteral("#ff0000")},
        {QStringLiteral("clLime"), QStringLiteral("Lime"), QStringLiteral("#00ff00")},
        {QStringLiteral("clYellow"), QStringLiteral("Yellow"), QStringLiteral("#ffff00")},
        {QStringLiteral("clBlue"), QStringLiteral("Blue"), QStringLiteral("#0000ff")},
        {QStringLiteral("clFuchsia"), QStringLiteral("Fuchsia"), QStringLiteral("#ff00ff")},
        {QStringLiteral("clAqua"), QStringLiteral("Aqua"), QStringLiteral("#00ffff")},
        {QStringLiteral("clWhite"), QStringLiteral("White"), QStringLiteral("#ffffff")},
    };
    return colours;
}

const ClassColour &colourOf(const QString &storedName)
{
    const QList<ClassColour> &all = chooserColours();
    for (const ClassColour &c : all) {
        // Example: " clred " matches clRed.
        if (c.name.compare(storedName.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    }
    // No match gives the first row, Default, whose empty rgb stands for the button face colour.
    return all.first();
}

QString storedName(const QString &chosenName)
{
    // Blank or all-space choices store clBtnFace; others are stored trimmed.
    return chosenName.trimmed().isEmpty() ? kDefaultName : chosenName.trimmed();
}

bool whiteTextOn(const QString &storedName)
{
    // Only black, in any case and with spaces around it, takes white text.
    return storedName.trimmed().compare(QLatin1String("clBlack"), Qt::CaseInsensitive) == 0;
}

} // namespace rw::classcolours
