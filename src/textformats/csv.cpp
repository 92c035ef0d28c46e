/*
 * Builds comma-separated text: csvQuote always wraps a cell in quotes, and csvLine joins quoted
 * cells with the separator and ends the line with CR LF.
 */
#include "csv.h"

namespace rw::textformats {

QString csvQuote(const QString &cell)
{
    QString quoted = cell;
    // Example: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &cells, QChar separator)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString &cell : cells)
        quoted << csvQuote(cell);
    return quoted.join(separator) + QStringLiteral("\r\n");
}

} // namespace rw::textformats
