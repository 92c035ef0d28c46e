#pragma once

#include <QString>

namespace rw {
class DataStore;
}

namespace rw::imports {

// `ringwell [--documents DIR] --import-folder OLD` without a screen: opens
// (or lays down) the show database of DIR, imports the old data folder OLD
// into it, and prints progress and the summary to standard error. Every
// question takes its default answer (a list of refused values stops the
// import). Returns 0 when imported, 1 when refused (the reason printed).
int runImportFolderCommand(const QString &documents, const QString &folder);

// Imports the old data folder into the open store, printing a line per table
// and the summary to standard error. True when imported.
bool importReportingToStderr(DataStore &store, const QString &folder);

} // namespace rw::imports
