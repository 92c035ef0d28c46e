#pragma once

#include "rowrules.h"

#include <QList>

namespace rw {

class DataStore;

// Deleting the shows selected in the show deletion window.
namespace showdeletion {

inline const QString kCaption = QStringLiteral("Show Delete");
inline const QString kText = QStringLiteral("Click on record to select then Ctrl-Click to Multi-Select");

// Each show in turn through the show deletion rule, with its questions and
// its cascade, while class bookkeeping is off; the switch is back as it was
// on every path out. Nothing selected: "No Record Selected". A Cancel answer
// stops the batch; a No leaves that show and goes on with the next.
Outcome deleteShows(DataStore &store, const QList<int> &showIndexes);

// Closing the window: the show and class Yes to All answers end with it.
void windowClosed(DataStore &store);

} // namespace showdeletion
} // namespace rw
