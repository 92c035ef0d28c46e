#pragma once

#include "headlesstask.h"

namespace rw {

// The jobs the program runs from the command line, by name ("report", ...);
// nullptr for a name without a job yet.
const HeadlessTask *findHeadlessTask(const QString &name);

} // namespace rw
