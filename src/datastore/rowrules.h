#pragma once

#include "prompts.h"

#include <QString>

namespace rw {

class DataStore;
namespace sql {
class SqlError;
}

// What a row rule did. Every rule runs in one transaction: anything but Done
// leaves the rows as they were.
enum class Outcome {
    Done,
    Abandoned, // the user answered No
    Cancelled, // the user answered Cancel (batch callers stop their loop)
    Refused,   // a rule refused the change; its message has been shown
    Failed,    // the database refused the change; the error has been shown
};

namespace rowrules {

// The engine's message for a key clash.
inline const QString kKeyViolation = QStringLiteral("Key violation.");

// What a rule does with the answer to its question: Yes (or Yes to All)
// goes on, Cancel stops a batch, anything else abandons this one row.
inline Outcome outcomeOf(Answer answer)
{
    if (answer == Button::Yes || answer == Button::YesToAll)
        return Outcome::Done;
    return answer == Button::Cancel ? Outcome::Cancelled : Outcome::Abandoned;
}

// Shows a database error that no rule foresaw and returns Failed.
Outcome reportDatabaseError(DataStore &store, const sql::SqlError &error);

// A message for a value that breaks a field's width or required flag, or
// the engine's text for anything else.
QString describeConstraint(const sql::SqlError &error);

} // namespace rowrules
} // namespace rw
