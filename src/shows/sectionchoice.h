#pragma once

#include "keyrules.h"

#include <QString>
#include <QStringList>

namespace rw {
class Prompts;
}

// The rules of the section dialog, which asks for the section of a class
// entry.
namespace rw::sectionchoice {

inline const QString kCaption = QStringLiteral("Select Section");
// The entry chooser's mode: the upper panel (class, bridle number, rider,
// horse) is hidden for one showing.
inline const QString kModeEntrySelect = QStringLiteral("EntrySelect");
inline const QString kLabelHint = QStringLiteral(
    "U - Unaffiliated, O - Open, R - Restricted, H - Hors concours. A and B are available sections");
inline constexpr int kListLines = 15;

// "Available Sections are: " + the set joined by commas.
QString listHint();

// The default section is preselected (and the focus goes to "OK") when it is
// set, not a blank, and in the section set.
bool preselects(const QString &defaultSection);

// A key typed in the list: upper-cased and taken when it is a section
// (ValidSection shows its own message otherwise); Backspace stays.
keyrules::KeyResult keyTyped(const QString &key, Prompts &prompts);

// "OK", or closing with no section: "Invalid input," + LF CR + "enter one of
// " + the set; false then.
bool confirm(const QString &section, Prompts &prompts);

} // namespace rw::sectionchoice
