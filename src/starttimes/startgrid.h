#pragma once

#include "textgridmodel.h"

#include <QSqlDatabase>

namespace rw::startgrid {

// The running order as the start-times window shows it: own class and
// bridle number in a grouped show, withdrawn slots and breaks coloured.
QStringList headings();
QList<TextGridModel::Row> rows(const QSqlDatabase &db, qint64 showIndex);

inline const QString kWithdrawnColour = QStringLiteral("clGreen");
inline const QString kTeaColour = QStringLiteral("clOlive");
inline const QString kLunchColour = QStringLiteral("clYellow");

} // namespace rw::startgrid
