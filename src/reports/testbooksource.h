#pragma once

#include "testbook.h"

namespace rw {
class TestLibrary;
}

namespace rw::reports {

// The whole test library as the test book's rows, in the library's order:
// organisations by Seq, standards by Seq then name, tests by identifier with
// the newest release first, movements by number. A closed library gives
// nothing.
QVector<BookOrganisation> testBookFromLibrary(const TestLibrary &library);

} // namespace rw::reports
