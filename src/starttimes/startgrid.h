#pragma once

#include "textgridmodel.h"

#include <QSqlDatabase>
#include <optional>

namespace rw::startgrid {

// The running order as the start-times window shows it: own class and
// bridle number in a grouped show, withdrawn slots and breaks coloured.
QStringList headings();
QList<TextGridModel::Row> rows(const QSqlDatabase &db, qint64 showIndex);

// The panel of one entry's classes: every class entry of the show under the
// entry's own bridle number (the base number in a grouped show), in date,
// start time and class order.
inline const QString kEntryClassesHeading = QStringLiteral("Classes for Bridle Number: ");
QStringList entryClassHeadings();
QList<TextGridModel::Row> entryClasses(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber);

// The grids' font: Ctrl + and Ctrl - step it by 2 points, Ctrl 0 sets the
// smallest size; nothing when a smaller step would go below it.
inline constexpr int kSmallestFontPoints = 8;
inline const QString kFontTooSmall = QStringLiteral("Cannot make the font size any smaller");
std::optional<int> steppedFontPoints(int points, int step);

inline const QString kWithdrawnColour = QStringLiteral("clGreen");
inline const QString kTeaColour = QStringLiteral("clOlive");
inline const QString kLunchColour = QStringLiteral("clYellow");

} // namespace rw::startgrid
