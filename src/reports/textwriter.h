#pragma once

#include "pagedreport.h"

#include <QByteArray>
#include <QString>

namespace rw::reports {

// Plain text: each printed line of the report as a line of characters, every
// text placed at the character column of its place on the page (one column
// per two millimetres, at least one space between two texts), lines ending
// CR LF, and a form feed before each page after the first.
constexpr double kTextPitchMm = 2.0;

QString plainText(const PagedReport &report);
// The same in the 8-bit Windows character set.
QByteArray plainTextFile(const PagedReport &report);

} // namespace rw::reports
