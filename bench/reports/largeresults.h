#pragma once

#include "reportmodel.h"

// A results report of a large show, laid out as the printed show results:
// landscape, the show and class in the page header, a new page for each
// class with its title, judges and column headings, one line per result, the
// venue and "Page n of m" at the foot.
rw::reports::Report largeResultsReport(int rows, int rowsPerClass = 40);
