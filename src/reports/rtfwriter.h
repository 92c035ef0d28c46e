#pragma once

#include "pagedreport.h"

#include <QByteArray>
#include <QString>

namespace rw::reports {

// Rich text for word processors. Each page of the report becomes a page of
// the document (a page break between pages): rows of the detail columns
// become table rows with the columns' widths (ruled where the report rules
// them); other lines become paragraphs whose texts sit on tab stops at their
// places; fonts, sizes, bold and italics are kept; the paper, orientation
// and margins are the report's. Page footers follow the page's last band
// with most of the space between kept. Lines and boxes are not written.
// The file is plain 7-bit text: characters of the Windows character set
// are written as \'hh, any other as \uN.
QByteArray rtfFile(const PagedReport &report);

// Escapes text for an RTF body.
QByteArray rtfEscape(const QString &text);

} // namespace rw::reports
