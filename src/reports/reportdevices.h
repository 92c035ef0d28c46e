#pragma once

#include "pagedreport.h"

#include <QPageLayout>
#include <QString>
#include <QVector>

class QIODevice;
class QPrinter;

namespace rw::reports {

// The paper of a report as a Qt page layout with no margins: the report
// places everything itself, measured from the paper's corner.
QPageLayout pageLayout(const PageSetup &page);

// Writes every page as PDF to an open device. False with a reason when the
// PDF could not be written.
bool writePdf(const PagedReport &report, QIODevice *device, QString *error = nullptr);

// Sets a printer to the report's paper and orientation before the print
// dialog is shown, and offers the page range.
void preparePrinter(const PagedReport &report, QPrinter &printer);

// The page numbers (1-based) to print, in printing order: the printer's
// page range (all pages when none is set), last page first when the print
// dialog's "Reverse" was chosen.
QVector<int> pagesToPrint(int pageCount, const QPrinter &printer);

// Prints the pages the printer's range asks for (all when no range is set).
// False with a reason when the printer refused.
bool printReport(const PagedReport &report, QPrinter &printer, QString *error = nullptr);

} // namespace rw::reports
