/*
 * Lists the reports a command-line job can make. Each entry has a name, the key it needs, a
 * function that answers the report's questions from the options, and a builder that calls the
 * report's own maker with the store and key. runReportJob calls the answer function before the
 * builder, so the prompts already hold the answers when the builder asks.
 */
#include "reportjob.h"

#include "answeredprompts.h"
#include "classschedule.h"
#include "entrieslist.h"
#include "entrylabels.h"
#include "runningorderreport.h"
#include "classresults.h"
#include "resultsworksheet.h"
#include "showresults.h"

namespace rw::reports {

namespace {

// The print menu's two questions, or with --class the score sheet's (the
// class's ranks as stored: a job never ranks).
void answerShowResults(const ReportJobOptions &o, AnsweredPrompts &prompts)
{
    // --order start answers the start-time question Yes, and --order rank answers the rankings
    // question Yes. With no --order, both get No.
    const bool byRank = o.order == ReportJobOptions::Order::Rank;
    prompts.answer(kStartTimeQuestion, o.order == ReportJobOptions::Order::Start ? Button::Yes : Button::No);
    prompts.answer(kSectionPagesQuestion, o.sectionPages ? Button::Yes : Button::No);
    prompts.answer(kSectionsAndRankingsQuestion, o.ranks ? Button::Yes : Button::No);
    prompts.answer(kByRankingsQuestion, byRank ? Button::Yes : Button::No);
}

std::optional<Report> buildShowResults(DataStore &store, Prompts &, const ReportJobOptions &o)
{
    // A class key wins over the show: with --class only that class's results are built, and
    // showIndex is not used.
    if (o.classFcc != 0)
        return showResultsOfClass(store, o.classFcc, {});
    return showResultsOfShow(store, o.showIndex);
}

// For jobs whose options feed no question; nothing is stored in the prompts.
void answerNothing(const ReportJobOptions &, AnsweredPrompts &) {}

void answerRunningOrder(const ReportJobOptions &o, AnsweredPrompts &prompts)
{
    // Yes only when --arena-pages was given.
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

std::optional<Report> buildClassResults(DataStore &store, Prompts &, const ReportJobOptions &)
{
    // No key is read, which matches this job's Needs::None entry.
    return classResultsReport(store);
}

std::optional<Report> buildResultsWorksheet(DataStore &store, Prompts &, const ReportJobOptions &o)
{
    return resultsWorksheet(store, o.showIndex);
}

} // namespace

const std::vector<ReportJob> &reportJobs()
{
    // Built on the first call and kept for the program's life, so findJob can hand out pointers
    // into it. This order is also the order of the names in the unknown-report message.
    static const std::vector<ReportJob> jobs{
        {QStringLiteral("class-schedule"), ReportJob::Needs::Show, answerNothing, jobClassSchedule},
        {QStringLiteral("entries-list"), ReportJob::Needs::Show, answerNothing, jobEntriesList},
        {QStringLiteral("running-order"), ReportJob::Needs::Show, answerRunningOrder, jobRunningOrder},
        {QStringLiteral("entry-labels"), ReportJob::Needs::Show, answerNothing, jobEntryLabels},
        {QStringLiteral("show-results"), ReportJob::Needs::ShowOrClass, answerShowResults, buildShowResults},
        {QStringLiteral("class-results"), ReportJob::Needs::None, answerNothing, buildClassResults},
        {QStringLiteral("results-worksheet"), ReportJob::Needs::Show, answerNothing, buildResultsWorksheet},
    };
    return jobs;
}

} // namespace rw::reports
