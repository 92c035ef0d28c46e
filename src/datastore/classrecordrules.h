#pragma once

#include "rowrules.h"

#include <QDate>
#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

// Writing class results. One horse and rider can appear only once per class
// and test; a clash is explained before the engine's key violation.
namespace classrecordrules {

// Why a second result for the same horse and rider in a class and test is
// refused (followed by the engine's key violation).
inline const QString kResultKeyClash = QStringLiteral(
    "The combination of Date, Class Identifier, Test Number, Horse, Rider Surname and Rider First Name "
    "must be unique. Click OK to this message and the following Key Violation message and change one of "
    "the fields");

// GetClassRecord: the ClassFCC of the class a result belongs to (by its
// date and identifier). A missing class is reported ("Class record not
// found"); nothing is looked up while class bookkeeping is off.
std::optional<qint64> classOfResult(DataStore &store, const QDate &classDate, const QString &classIdentifier);

std::optional<qint64> insertResult(DataStore &store, const QVariantMap &row, Outcome *outcome = nullptr);
Outcome updateResult(DataStore &store, qint64 classEntriesFcc, const QVariantMap &changes);

// A class that changed its date or identifier takes its results along.
// Runs inside the caller's transaction (a database error is thrown to it).
void moveResults(DataStore &store, const QString &oldDate, const QString &oldIdentifier, const QString &newDate,
                 const QString &newIdentifier);

} // namespace classrecordrules
} // namespace rw
