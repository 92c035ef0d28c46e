#pragma once

#include "rowrules.h"
#include "testselection.h"

namespace rw {

class DataStore;

// Giving the classes of a new show their tests.
namespace testallocation {

inline const QString kAllocateQuestion = QStringLiteral("Do you wish to allocated Tests to Classes now?");
// Shown after allocating, and when the new-show window closes, for a show
// with class groups.
QString allocateToGroupsMessage();
inline constexpr int kGroupsHelpTopic = 7275;

QString selectorCaption(const QString &classIdentifier);

// The class takes the test's minutes, number, code and description (see
// classdescription). One transaction.
Outcome applyTest(DataStore &store, qint64 classFcc, const TestSelection &test);

// Opens the test selector for each ordinary class of the show in date and
// identifier order; a class whose selector is cancelled keeps no test. A show
// with class groups is then told to allocate its classes to groups.
void allocateTests(DataStore &store, int showIndex, TestChooser &chooser);

// Asks first; true when the user answered Yes (and the tests were offered).
bool offerAllocation(DataStore &store, int showIndex, TestChooser &chooser);

// Tells the user to allocate the classes of a show with groups to them;
// nothing for a show without groups.
void remindOfGroups(DataStore &store, int showIndex);

} // namespace testallocation
} // namespace rw
