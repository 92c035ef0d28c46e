#pragma once

#include "pagedreport.h"
#include "reportmodel.h"

namespace rw::reports {

// Lays a report out into pages:
// - the page header at the top of every page, the page footer at its foot
//   (room for the taller of its first-of-run and other forms is kept free);
// - blocks in order; a block that does not fit goes to the next page, where
//   the group headers marked to repeat are printed again first;
// - a block asking for a new page starts a new run unless the page holds no
//   block yet;
// - a block kept with the next one moves with it to the next page;
// - detail blocks of a label report are laid out across, then down;
// - page numbers are written in once the number of pages is known.
// A block taller than an empty page is placed anyway and runs off its foot.
PagedReport paginate(const Report &report);

} // namespace rw::reports
