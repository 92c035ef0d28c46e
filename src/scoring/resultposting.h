#pragma once

#include "rowrules.h"
#include "scorehandover.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

// Writing a posted ride into its class's results: the ClassRecords row with
// the competitor as the user accepted it, the judges' values and the team of
// the start, all in one transaction.
namespace resultposting {

// What the insertion dialog's boxes hold when the user accepts.
struct TypedEntry {
    QString bridleNumber;
    QString riderSurname;
    QString riderFirstName;
    QString horseName;
    QString riderNumber;
    QString horseNumber;
    QString section;
    QString info;
    QString rcNumber;
    QString tbNumber;
    QString startTime; // hh:mm, empty for none
};

// The boxes as the dialog fills them: from the competitor found by bridle
// number when it has a section, otherwise empty with the status word (if
// any) as extra info.
TypedEntry prefilled(const ScoreHandover &handover);

// "ClassFCC " + key + " not found"
QString classMissingMessage(qint64 classFcc);

// Whether the ride's class is there; says so when it is not.
bool classExists(DataStore &store, const ScoreHandover &handover);

// The team of a start in a team section ("1", "2", "9"): the one class entry
// of the show, bridle number and class that carries it. Empty and 0
// otherwise, also when there is not exactly one such entry.
struct Team {
    QString name;
    qint64 key = 0;
};
Team teamOf(DataStore &store, const ScoreHandover &handover);

// Every field the ride writes (the key ClassEntriesFCC and the places
// excepted). The class date and identifier come from the class itself.
QVariantMap resultFields(const ScoreHandover &handover, const TypedEntry &typed, const QDate &classDate,
                         const QString &classIdentifier, const Team &team);

struct Posted {
    Outcome outcome = Outcome::Refused;
    qint64 key = 0; // ClassEntriesFCC of the row written
};

// Inserts the ride's row. A missing class is reported and nothing is
// written; a second result for the same horse and rider in the class and
// test is refused with the key's message.
Posted post(DataStore &store, const ScoreHandover &handover, const TypedEntry &typed);

// The row posted before, changed after "Re-Edit" (found by its key).
Outcome repost(DataStore &store, qint64 key, const ScoreHandover &handover, const TypedEntry &typed);

// Removes one result so that the ride can be scored again; the class entry
// stays.
Outcome removeResult(DataStore &store, qint64 key);

} // namespace resultposting
} // namespace rw
