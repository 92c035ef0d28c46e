/*
 * Reads one line of a DOS-style FTP listing into its fields, and formats a date the way such a
 * listing writes it.
 */
#include "listingline.h"

#include <QDate>
#include <QRegularExpression>

namespace rw::publishing {

std::optional<ListingLine> parseListingLine(const QString &line)
{
    // The lazy name with \s*$ drops trailing blanks but keeps spaces inside a name. Date and time
    // stay as text.
    static const QRegularExpression form(
        QStringLiteral("^(\\d\\d-\\d\\d-\\d\\d)\\s+(\\d\\d:\\d\\d[AP]M)\\s+(<DIR>|\\d+)\\s+(.+?)\\s*$"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    ListingLine out;
    out.date = m.captured(1);
    out.time = m.captured(2);
    out.isFolder = m.captured(3) == QLatin1String("<DIR>");
    if (!out.isFolder) {
        bool ok = false;
        // A size too large for qint64 fails the conversion and rejects the line.
        out.size = m.captured(3).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    out.name = m.captured(4);
    return out;
}

QString listingDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd-yy"));
}

} // namespace rw::publishing
