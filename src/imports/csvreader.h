#pragma once

#include "celltable.h"

#include <QByteArray>
#include <QString>

namespace rw::imports {

// Our reader of comma-separated files as membership lists are saved: values
// in double quotes may hold commas, doubled quotes and line breaks; lines end
// CR LF or LF; the text is UTF-8 (with or without its byte-order mark), else
// Windows-1252. Every value is text, trimmed of blanks at both ends; blank
// lines are skipped. The first row is the header line.
namespace csv {

// Files larger than this are refused rather than read into memory.
inline constexpr qint64 kLargestFile = 256LL * 1024 * 1024;

// Reads the whole file. False with one message naming the file (and the
// line) when it cannot be read.
bool readFile(const QString &path, CellTable &table, QString *error);
// The same for bytes already read; `fileName` is for the message.
bool parse(const QByteArray &bytes, const QString &fileName, CellTable &table, QString *error);
// The text of the bytes: UTF-8 with or without a byte-order mark, else
// Windows-1252. UTF-16 and NUL bytes are refused.
bool decode(const QByteArray &bytes, QString &text, QString *reason);

// The data rows with the named columns in the order asked, found by their
// header names (any case); other columns are ignored and a short row has
// blanks. False with a message naming the file when a column is missing.
bool selectColumns(const CellTable &table, const QStringList &names, const QString &fileName,
                   QList<QStringList> &rows, QString *error);

} // namespace csv
} // namespace rw::imports
