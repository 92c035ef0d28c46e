#pragma once

#include <QDate>
#include <QString>
#include <optional>

// One line of the site's directory listing, in the server's DOS form:
// "06-05-24  10:00AM   5120 7$Results.HTML" (or "<DIR>" for a folder).
namespace rw::publishing {

struct ListingLine {
    QString date; // mm-dd-yy
    QString time; // hh:mmAM
    bool isFolder = false;
    qint64 size = -1;
    QString name;
};

// The line read field by field; nothing when it is not of that form.
std::optional<ListingLine> parseListingLine(const QString &line);

// A date as the listing writes it: "mm-dd-yy".
QString listingDate(const QDate &date);

} // namespace rw::publishing
