#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Texts both workbooks write the same way.
namespace rw::workbooks {

inline const QString kDefaultFontName = QStringLiteral("Times New Roman");

// A date in English words whatever the machine's language: "5 June 2024".
QString longDate(const QDate &date);
// "09:43"; nothing for no time.
QString clockTime(const QTime &time);

// The show text of file names and the Venue line: its name, else its
// location, else "Show Name and Location Not Known".
QString showText(const QString &name, const QString &location);
// The proposed file name: start date as yyyymmdd, a space and the text,
// cut to 57 characters, cleaned of characters file systems refuse.
QString proposedStem(const QDate &startDate, const QString &text);

inline const QString kCreatedSuffix = QStringLiteral(" Workbook created");

} // namespace rw::workbooks
