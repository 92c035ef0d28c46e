#pragma once

#include <QList>
#include <QString>

// The colours a class can be marked with, under the names stored in
// Classes.Colour. Windows paint a class's rows in the colour its name stands
// for: white text on "clBlack", black text otherwise.
namespace rw::classcolours {

struct ClassColour {
    QString name;  // stored name, e.g. "clMaroon"
    QString label; // what the colour chooser shows, e.g. "Maroon"
    QString rgb;   // "#rrggbb"; empty for the system's button face colour
};

// The button face colour, used for "Default" and for no colour at all.
inline const QString kDefaultName = QStringLiteral("clBtnFace");

// "Default" first, then the sixteen standard colours.
const QList<ClassColour> &chooserColours();

// The colour a stored name stands for, compared without regard to case (older
// rows hold "ClBtnFace"). Unknown and empty names give the default colour.
const ClassColour &colourOf(const QString &storedName);

// The name stored for a choice: the default name when the choice has none.
QString storedName(const QString &chosenName);

bool whiteTextOn(const QString &storedName);

} // namespace rw::classcolours
