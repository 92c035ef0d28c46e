#pragma once

#include "sheetmodel.h"

#include <QDate>
#include <QString>

namespace rw {
struct DataPaths;
}

// The pages written to the Output folder before they are uploaded, and the
// people's own copies of them.
namespace rw::publishing {

// Kinds of published page: the part of the file name after "ID$".
inline const QString kShowsPage = QStringLiteral("Shows");
inline const QString kEntriesPage = QStringLiteral("Entries");
inline const QString kResultsPage = QStringLiteral("Results");

// Writes the first sheet of the workbook as "<Output>/ID$<kind>.HTML"
// (whole or not at all) and returns its path; empty with the reason when
// nothing was written. The identifier must have been checked.
QString writeWebPage(const DataPaths &paths, const QString &organiserId, const QString &kind,
                     const workbooks::Workbook &book, QString *error = nullptr);

// The name the save dialog proposes for a people's copy: "ShowsToPublish",
// or the show's start date "yyyymmdd" and " Entries" / " Results".
QString proposedCopyName(const QString &kind, const QDate &startDate);
inline const QString kCopyExtension = QStringLiteral(".xlsx");

} // namespace rw::publishing
