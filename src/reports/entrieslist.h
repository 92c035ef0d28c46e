#pragma once

#include "classentrylines.h"
#include "reportmodel.h"

#include <optional>

// The entries list ("Entries and Bridle Numbers"): every class entry of a
// show by rider, with a column to tick by hand.
namespace rw::reports {

QString noEntriesListMessage(); // "Print Entries List" ...

// 1005 prints as "005": the last three digits of a number above 999.
QString shortBridleNumber(qint64 bridleNumber);

// Lines in the list's order (surname, first name, horse, class). Breaks
// and withdrawn slots are left out. A surname, first name, horse or bridle
// number equal to the one on the printed line above is left blank, but only
// where the cells to its left are blank too, and never on the first line of
// a page. The first line lacking its class date or arena raises the
// warning, once.
Report buildEntriesList(const QVector<ClassEntryLine> &lines, Prompts &prompts);

// The chosen show's list; nothing, said through the prompts, when no line
// would print.
std::optional<Report> entriesListOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex);

} // namespace rw::reports
