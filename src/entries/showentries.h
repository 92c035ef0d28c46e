#pragma once

#include "rowrules.h"

#include <QList>
#include <QString>

namespace rw {

class DataStore;
class Prompts;

// The rules of "Maintain Show Entries": opening, the checks of its
// commands on the selected rows, and deleting entries and class entries.
namespace showentries {

inline const QString kCaption = QStringLiteral("Maintain Show Entries");

// Opening a show without entries asks whether to insert one.
bool offerFirstEntry(DataStore &store, int showIndex);

// When the window is shown: false (after its message) when the first entry
// has no rider surname (no entries, or a rider that is gone); otherwise the
// last bridle number is brought into line with the entries.
bool readyToShow(DataStore &store, int showIndex);

// "&Edit Entry": exactly one entry selected, else its message.
bool oneEntryToEdit(Prompts &prompts, int selected);
// Add to class, delete, remove from class: at least one selected.
bool anySelected(Prompts &prompts, int selected);
// "Edit Class Entry": exactly one class entry of an entry that has some.
bool oneClassEntryToEdit(Prompts &prompts, int selected, int classEntriesOfEntry);

// "&Delete Entry": each entry with its class entries, each after its own
// question; Cancel stops the rest.
Outcome deleteEntries(DataStore &store, int showIndex, const QList<int> &bridleNumbers);
// "Remove Highlighted Entry From Class": each after its question.
Outcome removeClassEntries(DataStore &store, const QList<qint64> &fccs);

} // namespace showentries
} // namespace rw
