#pragma once

#include "forms/keyrule.h"

#include <QString>

namespace rw {

class DataStore;
class Prompts;

// "Select Bridle Number": the score sheet finds the competitor whose test
// was just scored among the class's entries.
namespace bridlelookup {

inline const QString kCaption = QStringLiteral("Select Bridle Number");
inline const QString kManualNote = QStringLiteral("If there is no Bridle Number use the button below for manual input");
inline const QString kManualInput = QStringLiteral("Valid Bridle Number Not Found Manual Input Required");

// What the dialog hands back: bridle number 0 and empty texts when none.
struct Competitor {
    int bridleNumber = 0;
    QString startTime; // "hh:mm"
    QString horseName;
    QString riderSurname;
    QString riderFirstName;
    QString section;
    QString riderBDNumber;
    QString horseBDNumber;
    QString rcNumber;
    QString tbNumber;
    QString info;
    QString ridingClub;
    qint64 riderIndex = 0;
    qint64 horseIndex = 0;

    bool found() const { return bridleNumber != 0; }
};

// Digits and Backspace; Enter looks the number up.
forms::KeyResult keyTyped(const QString &key, Prompts &prompts);

// Looks the typed number up among the class's entries; refuses (with its
// message) a number not in the class, a break or withdrawn slot, and a number
// already scored in the class.
Competitor lookUp(DataStore &store, qint64 showIndex, qint64 classFcc, const QString &typed);

} // namespace bridlelookup
} // namespace rw
