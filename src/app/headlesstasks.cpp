#include "headlesstasks.h"

#include "reportjob.h"

#include <vector>

namespace rw {

namespace {

// One line per job; each subsystem's command function does the work.
std::vector<HeadlessTask> allTasks()
{
    std::vector<HeadlessTask> tasks;
    tasks.push_back({QStringLiteral("report"), reports::runReportJob});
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
