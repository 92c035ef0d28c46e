#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The one writer of the comma-separated exports: a title line of headings,
// then one line per row, every line one quoted cell per heading.
namespace rw::exports {

struct CsvTable {
    QStringList headings;
    QVector<QStringList> rows; // each as long as headings (shorter rows are padded)
};

// Cells in double quotes (a quote inside doubled), "," between them, CR LF
// after each line, a line break inside a value turned into a space, in the
// 8-bit Windows character set (a character it lacks becomes '?').
QByteArray csvBytes(const CsvTable &table);

// Writes the bytes under a temporary name and renames the file into place,
// so that a failed write keeps the file that was there. On failure `failure`
// names the path and the reason.
bool writeFileWhole(const QString &path, const QByteArray &bytes, QString *failure);

} // namespace rw::exports
