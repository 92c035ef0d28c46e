/*
 * Builds, on first lookup, one list of every job the program can run from the command line, and
 * finds a job by its exact name. Each subsystem supplies its own task entries, and the publishing
 * subsystem adds several at once. The list lives for the rest of the program, so the pointer
 * returned stays valid, and the first entry wins if two share a name.
 */
#include "headlesstasks.h"

#include "importjob.h"
#include "exportjob.h"
#include "publishjob.h"
#include "workbookjobs.h"
#include "reportjob.h"
#include "liveserverjob.h"
#include "teamjobs.h"

#include <vector>

namespace rw {

namespace {

// One line per job; each subsystem's command function does the work.
std::vector<HeadlessTask> allTasks()
{
    std::vector<HeadlessTask> tasks;
    tasks.push_back(imports::importTask());
    tasks.push_back(exports::exportTask());
    // The workbook task is handed a table from workbook name to the function that runs it.
    tasks.push_back(workbooks::workbookTask({{QStringLiteral("team-quest"), teams::runTeamQuestWorkbook}}));
    tasks.push_back(teams::teamRankTask());
    tasks.push_back(workbooks::convertEventTask());
    tasks.push_back({QStringLiteral("report"), reports::runReportJob});
    tasks.push_back(live::serveLiveTask());
    tasks.insert(tasks.end(), publishing::publishingTasks().begin(), publishing::publishingTasks().end());
    return tasks;
}

} // namespace

const HeadlessTask *findHeadlessTask(const QString &name)
{
    static const std::vector<HeadlessTask> tasks = allTasks();
    for (const HeadlessTask &t : tasks) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

} // namespace rw
