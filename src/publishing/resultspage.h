#pragma once

#include "resultrow.h"
#include "sheetmodel.h"

#include <QList>
#include <QString>
#include <optional>

namespace rw {
class DataStore;
}

// The results page: a show's results by class, or by section within each
// class, with a shaded title row opening each group.
namespace rw::publishing {

struct ResultLine {
    ResultRow result;
    QString classDescription;
    QString email;       // the rider's, from RidersExtra
    bool emailValid = true;
};

struct ShowResults {
    QString location;
    QDate startDate;
    QList<ResultLine> lines;
    bool hasInvalidEmail = false;
};

enum class ResultsOrder { ByClass, BySection };

// The show's results without breaks and withdrawn slots. Every rider's
// address is checked quietly; when any is not valid the status text and the
// one error box say so (the window then shows only the names and
// addresses). Nothing, with the warning "Publish Results...", when the show
// has no result.
std::optional<ShowResults> readShowResults(const DataStore &store, qint64 showIndex, QString *status = nullptr);

// The status of the order chosen ("Entries ranked within Class", ...).
QString orderStatus(ResultsOrder order);

// The lines in the page's order: class date, class identifier, then the
// class place (By Class) or section and section place (By Section); a line
// without a place comes after the placed ones.
QList<ResultLine> ordered(QList<ResultLine> lines, ResultsOrder order);

workbooks::Workbook resultsWorkbook(const ShowResults &results, ResultsOrder order);

} // namespace rw::publishing
