#pragma once

#include "classrow.h"
#include "showentry.h"
#include "showrow.h"
#include "textgridmodel.h"

namespace rw {

// The headings and rows of the entry windows' grids.
namespace entrygrids {

using Rows = QList<TextGridModel::Row>;

// The stored colour names of the rows that are not competitors.
inline const QString kWithdrawnColour = QStringLiteral("clLime");
inline const QString kTeaColour = QStringLiteral("clOlive");
inline const QString kLunchColour = QStringLiteral("clYellow");

// The show details: one row, keyed by the show.
QStringList showHeadings();
Rows showRows(const ShowRow &show);

// The show's entries, keyed by bridle number.
QStringList entryHeadings();
Rows entryRows(const QList<ShowEntry> &entries);

// The class entries of one entry ("Classes Entered"), keyed by FCC.
QStringList entryClassHeadings();
Rows entryClassRows(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber);

// The classes of a show ("Class Details"), keyed by ClassFCC; the colour
// cell painted in the class colour. "Group ID" only in a Quillbrooke show.
QStringList classHeadings(bool quillbrooke);
Rows classRows(const QList<ClassRow> &classes, bool quillbrooke);

// The class entries of a class in start-time order, keyed by FCC; withdrawn
// slots and breaks in their colours.
QStringList classEntryHeadings();
Rows classEntryRows(const QSqlDatabase &db, qint64 classFcc);

// The class chooser's list, keyed by ClassFCC.
QStringList chooserHeadings();
Rows chooserRows(const QList<ClassRow> &classes);

// The entry chooser's list, keyed by bridle number.
QStringList candidateHeadings();
Rows candidateRows(const QList<ShowEntry> &entries);

} // namespace entrygrids
} // namespace rw
