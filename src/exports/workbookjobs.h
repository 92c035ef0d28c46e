#pragma once

#include "headlesstask.h"

#include <QHash>

// The command-line jobs of the workbooks:
//   --workbook results-sheet|event-sheet --show N --out F.xlsx
//       [--entries] [--sections ORH] [--sequence bridle|surname|firstname|horse|start|place]
//       [--starters FCC:SECTION=N ...] [--format start|blank] [--font NAME]
//   --convert-event --show N [--dressage-start hh:mm] [--sj-gap M] [--xc-gap M]
//       [--sj-interval M] [--xc-interval M] [--sj-arena TEXT] [--xc-arena TEXT] [--replace]
namespace rw::workbooks {

// Workbooks of later subsystems (the team competition's "team-quest") join
// the --workbook job under their name: such a job gets the whole argument
// list and parses its own options.
using NamedWorkbookJob = decltype(HeadlessTask::run);
HeadlessTask workbookTask(const QHash<QString, NamedWorkbookJob> &more = {});
HeadlessTask convertEventTask();

} // namespace rw::workbooks
