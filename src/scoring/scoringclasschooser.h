#pragma once

#include "classrow.h"
#include "scoringwindows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rw {

class DataStore;

// "Select a Class": a score sheet opened from the test library finds the
// class its rides belong to among today's classes.
namespace scoringclasschooser {

inline const QString kCaption = QStringLiteral("Select a Class");
inline const QString kExplanation = QStringLiteral(
    "Buttons on the left navigate class list. Double click on required class. If class is not shown click the "
    "refresh button, if still not shown use Insert Class Button on the right then the Refresh button.");
inline const QString kNoChoice = QStringLiteral("No Class chosen, double click row to select");

// The classes dated `today` that are not grouping classes and are ridden to
// the scored test, to the choose-your-own test or to no test yet.
QList<ClassRow> classes(DataStore &store, const QDate &today, int testNumber);

// The answer handed back for a class.
ChosenClass chosen(const ClassRow &row);

// The questions asked of the class the user settled on, in order: another
// sheet already scoring it, another test than the scored one, judges not
// complete, and "is this correct?". Nothing when the user stopped or the
// class was refused.
std::optional<ChosenClass> choose(DataStore &store, const ClassRow &row, int testNumber,
                                  const QStringList &openSheetCaptions);

} // namespace scoringclasschooser
} // namespace rw
