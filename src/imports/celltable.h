#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rw::imports {

// What a reader hands on: rows of text cells. For a comma-separated file the
// first row is the header line; for a sheet row 0 is the sheet's first row
// and column 0 its column A (empty cells are empty texts).
struct CellTable {
    QList<QStringList> rows;
    QList<int> lines; // comma-separated files: the line each row starts on (1 = first)

    int columnCount() const;
    QString cell(int row, int column) const { return rows.value(row).value(column); }
};

// The name a sheet gives column `column` (0 = "A", 26 = "AA").
QString columnLetters(int column);
// A sheet cell's name: "B3" for row 2, column 1 (both from 0).
QString cellName(int row, int column);

// Values quoted in messages are cut to 100 characters and "..." so that a
// runaway cell cannot fill the screen.
QString clipped(const QString &value);

// The file called `name` in `folder`, found whatever the case of its name
// ("importriders.CSV"); `folder` + "/" + `name` when there is none.
QString findFileAnyCase(const QString &folder, const QString &name);

} // namespace rw::imports
