#pragma once

#include "pagedreport.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace rw::reports {

// Comma-separated text: one line per printed line of text, in print order,
// page bands included (a band of one line, such as a detail row or the
// column headings, is one line). Every line has one cell per visible column:
// a column's own texts go to its cell, a free text to the column under its
// left edge, several texts of one cell joined by a space, and a column with
// nothing printed gives an empty cell. A report without columns gives one
// cell per text. Every cell is quoted, a quote inside is doubled, and lines
// end CR LF.
QString csvText(const PagedReport &report, QChar separator = QLatin1Char(','));
// The same in the 8-bit Windows character set.
QByteArray csvFile(const PagedReport &report, QChar separator = QLatin1Char(','));


} // namespace rw::reports
