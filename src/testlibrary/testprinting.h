#pragma once

#include "pagedreport.h"
#include "testpreviewlist.h"

#include <QList>
#include <optional>

namespace rw {

class DataStore;
class TestLibrary;

// The test book of the whole library, as "Preview Tests" shows it.
reports::PagedReport wholeLibraryTestBook(const TestLibrary &library);

// "Print" of the test preview: the test book of the selected tests with
// their standards and organisations. The selection is written to the work
// table MultiSelect (created empty, "Could not open table exclusively - Try
// again?" while the database is held elsewhere) and the book is restricted
// to the tests it holds; the work table is dropped afterwards. With no test
// among the lines: "No Records Selected" and nothing.
std::optional<reports::PagedReport> selectedTestsBook(DataStore &store, const QList<TestListEntry> &selected);

// "List Tests": one line per line of the preview's list, in its order.
reports::PagedReport testListReport(const QList<TestListEntry> &lines);

} // namespace rw
