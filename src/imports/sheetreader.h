#pragma once

#include "celltable.h"

#include <QByteArray>
#include <QString>

namespace rw::imports::sheet {

// The first sheet of a workbook as text cells: `.xlsx` (a zip of XML parts)
// and `.xls` (the older binary workbook) are told apart by their first
// bytes, whatever the file is called. Texts come as written (shared, inline
// and rich-text strings alike); numbers as their shortest text ("12345",
// "0.1"); dates and times as the workbook's numbers or the reader's text.
// Row 0 is the sheet's row 1 and column 0 its column A.

// Parts and sheets larger than these are refused rather than unpacked.
inline constexpr qint64 kLargestPart = 128LL * 1024 * 1024;
inline constexpr qint64 kMostCells = 4LL * 1024 * 1024;

// False with one message naming the file (and the cell or part) when the
// file cannot be read.
bool readFile(const QString &path, CellTable &table, QString *error);

// The readers behind readFile, for a file already known to be of the kind.
bool readXlsx(const QString &path, CellTable &table, QString *error);
bool readXls(const QString &path, CellTable &table, QString *error);

// A number as the shortest text that reads back as the same number.
QString numberText(double value);

} // namespace rw::imports::sheet
