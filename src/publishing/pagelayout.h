#pragma once

#include "sheetmodel.h"

#include <QString>

// What the entries and results pages share: the venue line, the note under
// it, the column titles at row 4 and the data range below them.
namespace rw::publishing {

inline constexpr int kTitleRow = 4;
inline constexpr int kFirstDataRow = 5;

// The note of row 3 of the entries and results pages.
QString findYourNameNote();

// Row 2: "Show Venue: " in A and the text merged over B to H (A to E bold);
// row 3: the note merged over A to H in a small font.
void addVenueRows(workbooks::Sheet &sheet, const QString &venueText);

// Column titles at row 4, bold, with their widths.
struct PageColumn {
    QString title;
    double width;
};
void addTitleRow(workbooks::Sheet &sheet, const QList<PageColumn> &columns);

} // namespace rw::publishing
