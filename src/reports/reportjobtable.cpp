#include "reportjob.h"

#include "answeredprompts.h"
#include "classschedule.h"
#include "entrieslist.h"
#include "entrylabels.h"
#include "runningorderreport.h"
#include "showresults.h"

namespace rw::reports {

namespace {

void answerShowResults(const ReportJobOptions &o, AnsweredPrompts &prompts)
{
    prompts.answer(kStartTimeQuestion, o.order == ReportJobOptions::Order::Start ? Button::Yes : Button::No);
    prompts.answer(kSectionPagesQuestion, o.sectionPages ? Button::Yes : Button::No);
}

std::optional<Report> buildShowResults(DataStore &store, Prompts &, const ReportJobOptions &o)
{
    return showResultsOfShow(store, o.showIndex);
}

void answerNothing(const ReportJobOptions &, AnsweredPrompts &) {}

void answerRunningOrder(const ReportJobOptions &o, AnsweredPrompts &prompts)
{
    prompts.answer(kArenaPagesQuestion, o.arenaPages ? Button::Yes : Button::No);
}

std::optional<Report> jobClassSchedule(DataStore &store, Prompts &prompts, const ReportJobOptions &o)
{
    return classScheduleOfShow(store, prompts, o.showIndex);
}

std::optional<Report> jobEntriesList(DataStore &store, Prompts &prompts, const ReportJobOptions &o)
{
    return entriesListOfShow(store, prompts, o.showIndex);
}

std::optional<Report> jobRunningOrder(DataStore &store, Prompts &prompts, const ReportJobOptions &o)
{
    return runningOrderOfShow(store, prompts, o.showIndex);
}

std::optional<Report> jobEntryLabels(DataStore &store, Prompts &prompts, const ReportJobOptions &o)
{
    return entryLabelsOfShow(store, prompts, o.showIndex);
}

} // namespace

const std::vector<ReportJob> &reportJobs()
{
    static const std::vector<ReportJob> jobs{
        {QStringLiteral("show-results"), ReportJob::Needs::Show, answerShowResults, buildShowResults},
        {QStringLiteral("class-schedule"), ReportJob::Needs::Show, answerNothing, jobClassSchedule},
        {QStringLiteral("entries-list"), ReportJob::Needs::Show, answerNothing, jobEntriesList},
        {QStringLiteral("running-order"), ReportJob::Needs::Show, answerRunningOrder, jobRunningOrder},
        {QStringLiteral("entry-labels"), ReportJob::Needs::Show, answerNothing, jobEntryLabels},
    };
    return jobs;
}

} // namespace rw::reports
