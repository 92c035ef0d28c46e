#pragma once

#include "pagedreport.h"

#include <QString>
#include <QVector>

namespace rw::reports {

// The formats a report can be saved in from its preview.
enum class SaveFormat { Pdf, Text, Csv, Rtf };

struct SaveFormatInfo {
    SaveFormat format;
    QString filter;    // for a file dialog: "PDF File (*.pdf)"
    QString extension; // without the dot
};

const QVector<SaveFormatInfo> &saveFormats();
const SaveFormatInfo &saveFormatInfo(SaveFormat format);

// The name proposed for a saved report: the report's name cleaned of path
// separators and characters that file systems refuse, with the format's
// extension, in `folder` (the Output folder).
QString proposedFileName(const QString &folder, const QString &reportName, SaveFormat format);
QString cleanFileStem(const QString &name);

// The name a save dialog's answer stands for, decided before anyone is asked
// about replacing a file: a typed extension that names a known format keeps
// its name and chooses that format ("Book.rtf" under the CSV filter is an RTF
// file called Book.rtf); otherwise the chosen filter's extension is added
// ("Test Book" under the CSV filter is "Test Book.csv").
struct SaveTarget {
    QString path;
    SaveFormat format = SaveFormat::Pdf;
};
SaveTarget finalSaveTarget(const QString &typedPath, SaveFormat chosenFormat);
// The question asked before an existing file is replaced.
QString replaceQuestion(const QString &path);

// Writes the report in the format to a temporary name beside `path` and
// renames it into place, so that a failure never leaves half a file. False
// with a reason when nothing was written.
bool saveReport(const PagedReport &report, SaveFormat format, const QString &path, QString *error = nullptr);

// The bytes of a saved text, CSV or RTF file (not PDF).
QByteArray reportFileBytes(const PagedReport &report, SaveFormat format);

} // namespace rw::reports
