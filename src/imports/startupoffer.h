#pragma once

#include <QString>
#include <QStringList>

namespace rw {
class DataStore;
class Prompts;
}

namespace rw::imports {

// The start's offer, before a new and empty show database is laid down in a
// data folder that holds the tables of an older data folder: Yes imports
// them once the store is open; No lays the empty database down, and since it
// then exists the offer is not made again for that folder. Tables this
// program cannot import (the test library's own file alone) are only named.
bool offerImportAtStart(Prompts &prompts, const QString &dataFolder, const QStringList &files);

// Without a screen (the start-up check): imports the data folder's tables into
// the store just opened, printing progress and the summary to standard error.
bool importAtStartWithoutWindows(DataStore &store);

} // namespace rw::imports
