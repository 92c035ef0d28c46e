/*
 * Writes the first sheet of a page workbook as an HTML file in the Output folder, and gives the
 * name proposed for a page's saved copy.
 */
#include "pagefiles.h"

#include "htmltable.h"
#include "paths.h"
#include "publishedfiles.h"

#include <QDir>

namespace rw::publishing {

QString writeWebPage(const DataPaths &paths, const QString &organiserId, const QString &kind,
                     const workbooks::Workbook &book, QString *error)
{
    // An empty workbook has no first sheet to take, so it is refused here.
    if (book.isEmpty()) {
        if (error)
            *error = QStringLiteral("The page is empty.");
        return {};
    }
    const QString path = QDir(paths.output).filePath(publishedFileName(organiserId, kind, QStringLiteral(".HTML")));
    // The page title is the identifier and the kind, such as "AB1 Results".
    if (!writeWhole(path, htmlPage(book.sheets().first(), organiserId + QLatin1Char(' ') + kind), error))
        return {};
    return path;
}

QString proposedCopyName(const QString &kind, const QDate &startDate)
{
    if (kind == kShowsPage)
        return QStringLiteral("ShowsToPublish");
    // Other kinds take the start date's digits and then the kind, as "yyyyMMdd Results".
    return startDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') + kind;
}

} // namespace rw::publishing
