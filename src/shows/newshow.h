#pragma once

#include "field.h"
#include "keyrules.h"
#include "rowrules.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace rw {

class DataStore;
class Prompts;
struct PreferenceValues;

// The boxes of the "Create New Show" window, in the order they are laid out.
enum class NewShowField {
    StartDate, Name, Days, Venue, Sponsor, Classes, Interval, StartTime, FinishTime, TestLength, JudgingTime,
    HorseConflict, RiderConflict, BridleNumberConflict, LastBridleNumber, TeaBreak, LunchBreak,
    BridleNumberEndOfSet, DefaultSection, QuillbrookeFormat, QuillbrookeGroups, QuillbrookeEntries,
};

// What the window's boxes hold: the start date from the date picker, the
// other boxes as typed.
struct NewShowInput {
    QDate startDate;
    QMap<NewShowField, QString> texts;

    QString text(NewShowField field) const { return texts.value(field); }
    bool quillbrooke() const { return text(NewShowField::QuillbrookeFormat) == QLatin1String("Y"); }
};

// Making a show with its classes: the starting values of the window, its
// typing rules, the checks of "Accept New Show" with their messages, and the
// insert of the show with its numbered and grouping classes.
namespace newshow {

inline constexpr int kHelpTopic = 5491;
inline const QString kCaption = QStringLiteral("Create New Show");

// The boxes with their labels, Shows fields, kinds and the names messages give them.
const QList<forms::Field<NewShowField>> &fields();
const forms::Field<NewShowField> &info(NewShowField field);

// Today, the preferences' defaults, and blanks for name and sponsor.
NewShowInput startingValues(const PreferenceValues &prefs, const QDate &today);

keyrules::KeyResult keyTyped(NewShowField field, const QString &key, Prompts &prompts);

// Leaving a number or time box empty: its internal name + " must contain a
// value". False when the cursor goes back into the box.
bool leaving(NewShowField field, const QString &text, Prompts &prompts);

// "Y" shows the two Quillbrooke numbers with 1 and the preference's number;
// "N" hides them and sets both to 0.
void quillbrookeFormatChanged(NewShowInput &input, const PreferenceValues &prefs);

struct AcceptResult {
    Outcome outcome = Outcome::Refused;
    int showIndex = 0;                      // the new show when Done
    std::optional<NewShowField> failedField; // where the cursor goes after a refusal
};

// "Accept New Show": the checks in order (the first failure shows its
// message and stops), then the show and its classes in one transaction.
AcceptResult accept(DataStore &store, const NewShowInput &input);

} // namespace newshow
} // namespace rw
