#pragma once

#include "rowrules.h"
#include "testselection.h"

#include <QList>
#include <QString>
#include <optional>

namespace rw {

class DataStore;

// "&Accept Entry" of the entry window: the checks, the entry under its
// bridle number and its class entries, all in one transaction.
namespace entryacceptance {

// What the window has chosen for the entry.
struct EntryChoice {
    qint64 horse = 0;
    qint64 rider = 0;
    QString timing = QStringLiteral("I");
    QString lorry;
    int togetherness = 0; // 0: none
};

// One column of the class grid: a class and whether to enter it.
struct ClassMark {
    qint64 classFcc = 0;
    QString identifier;
    bool enter = false;
    QString section; // one character; empty counts as a blank
};

enum class Refusal {
    None,
    NoHorse,            // "Horse field must conatain a name"
    NoRider,            // "Rider Surname field must conatain a name"
    NoFirstName,        // the rider form is opened and the rider cleared
    CombinationExists,  // Cancel on the duplicate warning: back to the horse
    NotTogether,        // an unusable not-together number
};

struct Result {
    Outcome outcome = Outcome::Refused;
    Refusal refusal = Refusal::None;
    std::optional<int> bridleNumber;
    QList<qint64> classEntries; // FCCs made, in column order
};

inline const QString kCombinationExists = QStringLiteral(
    "This Horse and Rider combination is already in this Show\n\r\n\rThis will only be OK if this will be used in a "
    "Rider Chooses Test Class");

// What is wrong with a not-together number: below 1, the entry's own
// number, or not the bridle number of another entry (with a horse) of the
// show; `highest` is the show's highest bridle number. After a wrap the
// LastBridleNumber is no upper bound, so the entries themselves decide.
struct NotTogetherCheck {
    enum Verdict { Good, TooSmall, TooBig, NotAnEntry, Itself } verdict = Good;
    int highest = 0;
};
NotTogetherCheck checkNotTogether(DataStore &store, int showIndex, int value, int ownBridleNumber = 0);

// The message for a not-together number that cannot be used: below 1, or
// not the bridle number of another entry of the show. Nothing when it is
// good (0 meaning none is good).
QString notAnEntryMessage(int value);
QString itselfMessage();
std::optional<QString> notTogetherProblem(DataStore &store, int showIndex, int value, int ownBridleNumber = 0);

// The checks of Accept, in order; shows their messages.
Refusal check(DataStore &store, int showIndex, const EntryChoice &choice, int ownBridleNumber = 0);

// Insert mode: stores the entry under the next bridle number and makes a
// class entry for every marked column with a valid section (a choose-your-own
// class asks for the rider's test first). The entry and its class entries
// are one transaction; a class refused for its section is reported and left
// out.
Result acceptNew(DataStore &store, int showIndex, const EntryChoice &choice, const QList<ClassMark> &classes,
                 TestChooser &chooser);

// Edit mode: the entry takes the horse and rider chosen, and its class
// entries follow (one transaction).
Result acceptChange(DataStore &store, int showIndex, int bridleNumber, const EntryChoice &choice);

} // namespace entryacceptance
} // namespace rw
