#pragma once

namespace rw {

struct CommandLine;

// --copy-to URL / --copy-from URL: moves the show database between the data
// folder and a server database, printing the rows copied per table on
// standard error. 0 when copied, 1 when refused or failed (nothing copied).
int runStoreCopyCommand(const CommandLine &commandLine);

} // namespace rw
