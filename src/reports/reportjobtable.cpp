#include "reportjob.h"

#include "answeredprompts.h"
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

} // namespace

const std::vector<ReportJob> &reportJobs()
{
    static const std::vector<ReportJob> jobs{
        {QStringLiteral("show-results"), ReportJob::Needs::Show, answerShowResults, buildShowResults},
    };
    return jobs;
}

} // namespace rw::reports
