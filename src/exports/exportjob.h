#pragma once

#include "headlesstask.h"

namespace rw::exports {

// ringwell --export NAME [--show N] --out FILE [--starters FCC:SECTION=N ...]
// NAME is one of entries-list, class-schedule, bd-information,
// bd-info-without-results, rda, riders (no --show; all .csv) and bd-word
// (.rtf; the starters of each class and section from --starters, else
// "N/A"). Exits 0 when the file was written, 1 when there was nothing to
// export (no file made), 2 otherwise with the reason on standard error; a
// failed write keeps the file that was there.
HeadlessTask exportTask();

inline const QString kBdWordJob = QStringLiteral("bd-word");

} // namespace rw::exports
