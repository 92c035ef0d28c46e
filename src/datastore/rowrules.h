#pragma once

#include "prompts.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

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

using Rule = std::function<Outcome()>;
// Tells the user about a database error and gives the rule's outcome.
using ErrorReport = std::function<Outcome(const sql::SqlError &)>;

// Runs a rule in one transaction: commits only when the rule returns Done,
// rolls back on any other outcome, and shows a database error as Failed.
// Every rule that writes goes through here (or through guarded() when it
// asks its questions before it opens a transaction of its own).
Outcome inTransaction(DataStore &store, const Rule &rule);
// The same on another connection (the test library) or with another report.
Outcome inTransaction(const QSqlDatabase &db, const ErrorReport &report, const Rule &rule);

// A batch in one transaction that keeps the rows it changed before a No or
// Cancel; only a database failure rolls the whole batch back.
Outcome inBatchTransaction(const QSqlDatabase &db, const ErrorReport &report, const Rule &rule);

// Runs a rule and shows a database error as Failed, without a transaction of
// its own: for reads and questions before the writes.
Outcome guarded(DataStore &store, const Rule &rule);
Outcome guarded(const ErrorReport &report, const Rule &rule);

// Passes a rule's outcome to a caller that asked for it and gives the new
// row's key only when the rule was Done.
inline std::optional<qint64> keyWhenDone(Outcome outcome, std::optional<qint64> key, Outcome *out)
{
    if (out)
        *out = outcome;
    return outcome == Outcome::Done ? key : std::nullopt;
}

// A message for a value that breaks a field's width or required flag, or
// the engine's text for anything else.
QString describeConstraint(const sql::SqlError &error);

} // namespace rowrules
} // namespace rw
