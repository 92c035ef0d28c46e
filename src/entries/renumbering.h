#pragma once

#include "forms/keyrule.h"
#include "rowrules.h"

#include <QString>
#include <optional>

namespace rw {

class DataStore;
class Prompts;

// "Bridle Number Change": every entry of a show gets a new bridle number,
// from a starting number up to the end of the set and on from 1, and every
// class entry follows its entry.
namespace renumbering {

inline const QString kCaption = QStringLiteral("Bridle Number Change");
inline const QString kExplanation = QStringLiteral(
    "This process will re-create a bridle number for each Horse/Rider combination in this selected show.");
inline const QString kWarning = QStringLiteral(
    "This process cannot be reversed and  normally would not be done once the Manage Start Times process has been "
    "run. Obviously, it must not be run once competitors have been notified of their start times.");
inline const QString kEndOfSetHint = QStringLiteral("After this number the next entry will have bridle number 1");

// A key typed into either number box: digits and Backspace; Enter moves on;
// a fourth digit is refused.
forms::KeyResult keyTyped(const QString &currentText, const QString &key, Prompts &prompts);

// The two numbers as "Start" checks them; nothing (after the message) when
// one is out of range.
struct Numbers {
    int start = 1;
    int endOfSet = 999;
};
std::optional<Numbers> checkNumbers(const QString &startText, const QString &endOfSetText, Prompts &prompts);

// The three questions; true only when each was answered OK / Yes.
bool confirm(Prompts &prompts);

// What the renumbering did.
struct Report {
    int entries = 0;
    int classEntries = 0;
    int breaksRemoved = 0;
    int linksCleared = 0;
    int endOfSet = 999;
};

// Numbers the show's entries again in show, horse, rider order and moves
// every class entry to its entry's new number, in one transaction: entries
// without a horse go, breaks go, not-together links are cleared (in the
// entries and, with a warning each, in the class entries), and class entries
// of numbers no entry holds any more are removed. Numbers never clash on the
// way: after the end of the set the count goes on from 1, passing over the
// numbers already given.
Outcome renumber(DataStore &store, int showIndex, const Numbers &numbers, Report *report = nullptr);

} // namespace renumbering
} // namespace rw
