#include "reportjob.h"

#include "answeredprompts.h"
#include "classresults.h"
#include "resultsworksheet.h"
#include "showresults.h"

namespace rw::reports {

namespace {

// The print menu's two questions, or with --class the score sheet's (the
// class's ranks as stored: a job never ranks).
void answerShowResults(const ReportJobOptions &o, AnsweredPrompts &prompts)
{
    const bool byRank = o.order == ReportJobOptions::Order::Rank;
    prompts.answer(kStartTimeQuestion, o.order == ReportJobOptions::Order::Start ? Button::Yes : Button::No);
    prompts.answer(kSectionPagesQuestion, o.sectionPages ? Button::Yes : Button::No);
    prompts.answer(kSectionsAndRankingsQuestion, o.ranks ? Button::Yes : Button::No);
    prompts.answer(kByRankingsQuestion, byRank ? Button::Yes : Button::No);
}

std::optional<Report> buildShowResults(DataStore &store, Prompts &, const ReportJobOptions &o)
{
    if (o.classFcc != 0)
        return showResultsOfClass(store, o.classFcc, {});
    return showResultsOfShow(store, o.showIndex);
}

void answerNothing(const ReportJobOptions &, AnsweredPrompts &) {}

std::optional<Report> buildClassResults(DataStore &store, Prompts &, const ReportJobOptions &)
{
    return classResultsReport(store);
}

std::optional<Report> buildResultsWorksheet(DataStore &store, Prompts &, const ReportJobOptions &o)
{
    return resultsWorksheet(store, o.showIndex);
}

} // namespace

const std::vector<ReportJob> &reportJobs()
{
    static const std::vector<ReportJob> jobs{
        {QStringLiteral("show-results"), ReportJob::Needs::ShowOrClass, answerShowResults, buildShowResults},
        {QStringLiteral("class-results"), ReportJob::Needs::None, answerNothing, buildClassResults},
        {QStringLiteral("results-worksheet"), ReportJob::Needs::Show, answerNothing, buildResultsWorksheet},
    };
    return jobs;
}

} // namespace rw::reports
