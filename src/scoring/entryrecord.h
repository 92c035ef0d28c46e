#pragma once

#include "resultrow.h"
#include "rowrules.h"

#include <QString>
#include <optional>

namespace rw {

class DataStore;
class Prompts;

// "Entry Record": one result of a class, its competitor's details corrected
// or the whole result removed so that the ride can be scored again. The
// points are not shown and cannot be changed here.
namespace entryrecord {

inline const QString kCaption = QStringLiteral("Entry Record");
inline const QString kInstruction = QStringLiteral(
    "Edit fields then click on the 'tick' button to accept the changes. Use the '-' button to delete the record. "
    "Use the 'x' button to cancel changes.");
inline const QString kCautionNote = QStringLiteral(
    "NB. Changes to an entry may invalidate previously calculated rankings in this and other classes, and should be "
    "used with caution once a competition has commenced.");
inline const QString kDeletionNote = QStringLiteral(
    "Deleting a record here will not remove an entry from a show class but will enable the scores to be re-input.");
inline const QString kDeleteQuestion = QStringLiteral("Delete record?");

// "One of: " + the section list, and the hint "Use one of: " + the list.
QString sectionCaption();
QString sectionHint();

// The boxes that can be changed.
struct Entry {
    QString horseName;
    QString riderSurname;
    QString riderFirstName;
    QString startTime; // hh:mm or empty
    QString bridleNumber;
    QString riderNumber;
    QString horseNumber;
    QString section;
    QString info;
};

Entry fromRow(const ResultRow &row);

// The section box: upper case, each key checked against the section list,
// Backspace passes. Gives the box's new text, or nothing for a key the rule
// leaves alone.
std::optional<QString> sectionKey(const QString &key, Prompts &prompts);

// Posts the changes. The result key may not clash with another result;
// horse, rider surname and section must have a value; a start time must be
// a time.
Outcome save(DataStore &store, qint64 classEntriesFcc, const Entry &entry);

// Removes the result after "Delete record?".
Outcome remove(DataStore &store, qint64 classEntriesFcc);

} // namespace entryrecord
} // namespace rw
