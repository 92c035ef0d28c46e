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

// The boxes of the show editing window, in the order they are laid out.
enum class ShowEditField {
    Name, Sponsor, Location, StartTime, Interval, Days, HorseConflict, RiderConflict, BridleNumberConflict,
    EndOfSet, DefaultSection,
};

// The show as the editing window found it.
struct ShowForEdit {
    int showIndex = 0;
    QDate startDate;
    int days = 1;
    int bridleNumberEndOfSet = 0;
    QString quillbrookeFormat;
    QMap<ShowEditField, QString> texts;

    bool isEquo() const { return bridleNumberEndOfSet == 0; }
    bool isQuillbrooke() const { return quillbrookeFormat == QLatin1String("Y"); }
};

// Changing a show: its boxes, their typing and leaving rules, and "Accept"
// with the end of set against the last bridle number and the days gained or
// lost.
namespace showedit {

inline constexpr int kHelpTopic = 7091;
inline const QString kStartTimeNote = QStringLiteral(
    "Any changes to the Start Time or the Interval Between Classes will only take effect after running the Manage "
    "Start Time process");
inline const QString kConflictNote = QStringLiteral(
    "Conflict times are in whole minutes and are use to flag potential problems with same same horses and/or riders "
    "competing at similar start times");
inline const QString kBridleNote =
    QStringLiteral("NB. The starting Bridle Number cannot be changed after a new Show has been created");
inline const QString kEquoNote = QStringLiteral("This is an Equo Show - some features disabled");
inline const QString kNoSwapNote = QStringLiteral("Classes cannot be swapped in a Quillbrooke Format Show");
inline const QString kClosingQuestion =
    QStringLiteral("There may be a change which has not been accepted. Do you want to accept this change?");
inline const QString kRecreateWarning =
    QStringLiteral("This process will destroy all your existing bridle number relationships for this show");

// The boxes with their labels, Shows fields, kinds and the names messages give them.
const QList<forms::Field<ShowEditField>> &fields();
const forms::Field<ShowEditField> &info(ShowEditField field);

std::optional<ShowForEdit> load(DataStore &store, int showIndex);

// "Edit Details for Show number " + ShowIndex + " dated " + start date.
QString caption(const ShowForEdit &show);

// An Equo show's timing, days, conflicts, end of set and section stay as
// they are; the default section is never edited here.
bool isReadOnly(const ShowForEdit &show, ShowEditField field);

keyrules::KeyResult keyTyped(ShowEditField field, const QString &key, Prompts &prompts);

// The rule of leaving a box; false when the cursor goes back into it.
bool leaving(ShowEditField field, const QString &text, Prompts &prompts);

struct AcceptResult {
    Outcome outcome = Outcome::Refused;
    std::optional<ShowEditField> failedField;
};

// "Accept": the boxes' rules again, the end of set not below the show's
// last bridle number, every day gained free of other shows and their
// classes; fewer days are saved after a warning. One transaction.
AcceptResult accept(DataStore &store, const ShowForEdit &show, const QMap<ShowEditField, QString> &texts);

// "Re-create Bridle Numbers" asks first; true on OK.
bool confirmRecreateBridleNumbers(Prompts &prompts);

} // namespace showedit
} // namespace rw
