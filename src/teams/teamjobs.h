#pragma once

#include "headlesstask.h"

// The team competition without windows:
//   --team-rank --show N [--continue-unranked]
//       ranks the show's teams, stores them and prints the grid, tab-separated
//   --workbook team-quest --show N --out F.xlsx [--continue-unranked]
//       [--starters FCC:SECTION=N ...] [--starters team:SECTION=N ...] [--font NAME]
//       ranks, stores and writes the workbook
namespace rw::teams {

HeadlessTask teamRankTask();
// The "team-quest" workbook of the --workbook job.
int runTeamQuestWorkbook(DataStore &store, const DataPaths &paths, AnsweredPrompts &prompts,
                         const QStringList &arguments);

} // namespace rw::teams
