#pragma once

#include "headlesstask.h"

#include <vector>

// The command-line jobs of publishing:
//   --publish shows|entries|results --show N [--by-section]
//       builds the page in the Output folder, uploads it with the stored
//       account and checks it on the server; exit 0 uploaded and verified,
//       1 refused or failed (the step and reason on standard error), 2 bad
//       arguments.
//   --set-publishing-account --host H --user U [--port P] [--plain-ftp] [--ca-file F]
//       the password is read from standard input (one line).
//   --clear-publishing-account
//   --set-organiser-id ID
namespace rw::publishing {

HeadlessTask publishTask();
HeadlessTask setAccountTask();
HeadlessTask clearAccountTask();
HeadlessTask setOrganiserIdTask();
// All four, for the program's list of jobs.
const std::vector<HeadlessTask> &publishingTasks();

} // namespace rw::publishing
