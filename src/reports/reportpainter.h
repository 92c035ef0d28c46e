#pragma once

#include "pagedreport.h"

#include <QFont>

class QPainter;

namespace rw::reports {

// The one painter of report pages. It draws in the device's own units,
// converting millimetres with the device's resolution and leaving font sizes
// in points, so a screen image, a printer page and a PDF page come out alike.
// The painter's device origin must be the top-left corner of the paper.
class ReportPainter {
public:
    static void paintPage(QPainter &painter, const PagedReport &report, int pageIndex);

    static QFont toFont(const FontSpec &spec);
};

} // namespace rw::reports
