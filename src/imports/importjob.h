#pragma once

#include "headlesstask.h"

namespace rw::imports {

// `--import riders|horses [--file F]`: the Input folder's ImportRiders.csv
// (ImportHorses.csv), or the file named, imported as "Rider Import" and
// "Horses Import" do. A workbook is imported as "Import Date" and
// "Import Data" do, its columns given with `--column "Rider Full Name=C"`
// (repeated), the questions answered by `--middle-name first|surname|skip`,
// `--replace yes|no` and `--continue`; `--log F` saves the comments log.
// A question the options leave unanswered stops the job before it writes.
HeadlessTask importTask();

} // namespace rw::imports
