#pragma once

#include "rowrules.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace rw {

class DataStore;

// "Class Swap": two classes of a show exchange their places in the show's
// sequence. Each takes the other's ClassFCC (every other field changes
// places); its class entries and results follow it to the new key.
namespace classswap {

inline const QString kCaption = QStringLiteral("Class Swap");
inline const QString kQuillbrookeWarning =
    QStringLiteral("Swapping Classes in a Quillbrooke Show can produce unexpected and unpredictable results");
inline const QStringList kAfterNotes{
    QStringLiteral("The Class sequence has been changed but the Start Times have not yet been amended."),
    QStringLiteral("Please now run the Manage Start Time process from the Show menu to complete the swap."),
    QStringLiteral("Remember that any Tea or Lunch breaks will have been moved with the classes so may need to be rescheduled")};

// Refusal of a class as a choice: a grouping class cannot be swapped.
std::optional<QString> choiceRefusal(const QSqlDatabase &db, qint64 classFcc);

// Swaps the two classes in one transaction (nothing changes on a failure).
// `message` receives "Class X has been swapped with Class Y".
Outcome swap(DataStore &store, qint64 showIndex, qint64 firstFcc, qint64 secondFcc, QString *message = nullptr);

} // namespace classswap
} // namespace rw
