#pragma once

#include "classrow.h"
#include "rowrules.h"
#include "showentry.h"
#include "testselection.h"

#include <QTime>
#include <QVariantMap>
#include <optional>

namespace rw {

class DataStore;

// The one way a show entry becomes a class entry, used by the entry window,
// the class chooser and the start-times window.
namespace classentrycreation {

// The start time a class entry sorts by until real times are worked out:
// early first, late last, lorry groups just inside the plain early and late
// ones.
QTime placeholderStartTime(const QString &timing, const QString &lorry);

bool isChooseYourOwn(const ClassRow &cls);

// Every field of the new class entry but its section. `riderTest` is the test
// the rider chose in a choose-your-own class (nothing when the selector was
// cancelled).
QVariantMap newRow(const ShowEntry &entry, const ClassRow &cls, const std::optional<TestSelection> &riderTest);

// Stores the class entry with its section; the class's Entries count goes up
// with it. Returns the new row's FCC.
std::optional<qint64> create(DataStore &store, const ShowEntry &entry, const ClassRow &cls, const QString &section,
                             const std::optional<TestSelection> &riderTest, Outcome *outcome = nullptr);

// Asks the test selector for the test a rider chose in a choose-your-own
// class. With `checkAllowed` a test whose code is not in the allowed list
// asks whether to choose again. Nothing when the selector was cancelled.
std::optional<TestSelection> chooseRiderTest(DataStore &store, TestChooser &chooser, const ClassRow &cls,
                                             bool checkAllowed);

// The caption of the test selector for a rider's test.
QString riderTestCaption(const ClassRow &cls);

} // namespace classentrycreation
} // namespace rw
