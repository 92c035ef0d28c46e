#pragma once

#include "reportmodel.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace rw {
class AnsweredPrompts;
class DataStore;
class Prompts;
struct DataPaths;
} // namespace rw

// The reports a command-line job can make (ringwell --report NAME ...): the
// same builders as the print menu, the questions answered by the options.
namespace rw::reports {

struct ReportJobOptions {
    qint64 showIndex = 0; // --show N
    qint64 classFcc = 0;  // --class FCC
    enum class Order { NotGiven, Start, Rank };
    Order order = Order::NotGiven; // --order start|rank
    bool sectionPages = false;     // --section-pages
    bool ranks = false;            // --ranks
    bool arenaPages = false;       // --arena-pages
};

struct ReportJob {
    QString name; // "show-results"
    enum class Needs { Show, Class, ShowOrClass, None };
    Needs needs = Needs::Show;
    // Turns the options into answers to the report's own questions.
    void (*answer)(const ReportJobOptions &options, AnsweredPrompts &prompts) = nullptr;
    // The report, or nothing when there is nothing to print (said through
    // the prompts).
    std::optional<Report> (*build)(DataStore &store, Prompts &prompts, const ReportJobOptions &options) = nullptr;
};

// Every report a job can make, one line each in reportjobtable.cpp.
const std::vector<ReportJob> &reportJobs();

// ringwell --report NAME [--show N] [--class FCC] --out FILE.pdf|.csv|.txt|.rtf
// [--order start|rank] [--section-pages] [--ranks] [--arena-pages]: the
// report saved under FILE (a temporary name, then renamed). Exit codes are
// the command-line jobs' own: written, nothing to print (no file), or not
// understood with the reason on standard error. `arguments` start with
// "--report".
int runReportJob(DataStore &store, const DataPaths &paths, AnsweredPrompts &prompts, const QStringList &arguments);

} // namespace rw::reports
