#pragma once

#include "pagedreport.h"
#include "sheetimport.h"

namespace rw::imports {

// The log of a workbook import: the process grid under its title
// ("Riders Import from XLS - Comments"), headings on every page, page
// numbers at the foot; printed from the window, saved as PDF by the job.
reports::PagedReport commentsLog(const SheetImport &import);

} // namespace rw::imports
