#pragma once

#include "showresults.h"

#include <QVector>
#include <optional>

namespace rw {
class DataStore;
}

// The class results report (Class "&Preview"): the results of every class in
// the class table, whatever its show, a class to a page.
namespace rw::reports {

// One class with its show and its results. `head` holds the class and show
// fields; each result line holds them too.
struct ClassResultsBlock {
    ResultLine head;
    QVector<ResultLine> results; // by section, ranked rows by section rank, the rest after them
};

// Every class by date and identifier with its results, in one query.
QVector<ClassResultsBlock> readClassResultsBlocks(const DataStore &store);

Report buildClassResults(const QVector<ClassResultsBlock> &blocks);

inline const QString kNoClassRecords = QStringLiteral("No Class records to Preview");
QString noShowRecordMessage(const ClassResultsBlock &block);

// The report, or nothing when the class table is empty (said through the
// prompts). A class whose show row is missing is said once.
std::optional<Report> classResultsReport(DataStore &store);

} // namespace rw::reports
