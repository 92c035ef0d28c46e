/*
 * Builds what an export's save dialog proposes: folder, file name, extension and filter.
 * defaultsFor picks the file type from the base name and names the file after the show's start
 * date, or after today for riders. workbookDefaults keeps a chosen path's name but forces the
 * workbook type. proposedPath joins the parts into one path.
 */
#include "exportfilenames.h"

#include <QFileInfo>

namespace rw {

QString ExportFileDefaults::proposedPath() const
{
    QString path = folder;
    // A slash is added only when the folder is non-empty and lacks one, so an empty folder gives a
    // bare name; folder "out", name "20250612Results" and suffix "CSV" give
    // "out/20250612Results.CSV".
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += fileName;
    if (!defaultSuffix.isEmpty())
        path += QLatin1Char('.') + defaultSuffix;
    return path;
}

namespace exportfiles {

namespace {
const QString kWorkbookSuffix = QStringLiteral("xlsx");
const QString kWorkbookFilter = QStringLiteral("Excel File (*.xlsx)");
} // namespace

ExportFileDefaults defaultsFor(const QString &baseName, const QDate &showStartDate, const QDate &today,
                               const QString &outputFolder)
{
    ExportFileDefaults d;
    d.folder = outputFolder;
    if (baseName == kWordResults) {
        d.defaultSuffix = QStringLiteral("RTF");
        d.filter = QStringLiteral("Word Compatible File (*.rtf)");
    } else if (baseName == kExcelResults) {
        // Workbooks are written as .xlsx on this platform.
        d.defaultSuffix = kWorkbookSuffix;
        d.filter = kWorkbookFilter;
    } else {
        d.defaultSuffix = QStringLiteral("CSV");
        d.filter = QStringLiteral("Comma Separated Files (*.csv)");
    }
    const QString yyyymmdd = QStringLiteral("yyyyMMdd");
    if (baseName == kRiders)
        d.fileName = baseName + today.toString(yyyymmdd);
    else
        d.fileName = showStartDate.toString(yyyymmdd) + baseName;
    return d;
}

ExportFileDefaults workbookDefaults(const QString &outputFolder, const QString &proposedPath)
{
    ExportFileDefaults d;
    d.folder = outputFolder;
    // completeBaseName drops only the last extension: "a.b.xlsx" keeps "a.b".
    d.fileName = QFileInfo(proposedPath).completeBaseName();
    d.defaultSuffix = kWorkbookSuffix;
    d.filter = kWorkbookFilter;
    return d;
}

} // namespace exportfiles
} // namespace rw
