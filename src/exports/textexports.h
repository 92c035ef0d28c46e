#pragma once

#include "csvtable.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace rw {
class DataStore;
struct ExportFileDefaults;
} // namespace rw

// The comma-separated exports of a show (Export Menu) and of the rider
// register: each one ordered query turned into headings and rows, written by
// the one CSV writer.
namespace rw::exports {

enum class TextExport { EntriesList, ClassSchedule, BdInformation, BdInfoWithoutResults, RdaFormat, Riders };

struct TextExportInfo {
    TextExport kind;
    QString jobName;  // the command line's NAME: "entries-list"
    QString fileStem; // "Entries"; the file is the show's start date + stem + ".CSV"
    bool needsShow = true;
    bool ofResults = false; // built from the results rather than the class entries
};

const std::vector<TextExportInfo> &textExports();
const TextExportInfo &infoOf(TextExport kind);
const TextExportInfo *findTextExport(const QString &jobName);

inline const QString kDateOrArenaUnknown = QStringLiteral(
    "Show Date and/or Arena Name unknown\n\rThis might be caused by a failure to run Manage Start Times");
inline const QString kNoRiderData = QStringLiteral("No Rider data to export");
QString noRecordsMessage(const QDate &showStart);      // "No records to Preview for " + date
QString noClassRecordsMessage(const QDate &showStart); // "No Class records to Preview for " + date
QString groupMissing(const QString &firstName, const QString &surname);
QString gradeMissing(const QString &firstName, const QString &surname);

// The show as an export reads it: its start date and venue (its Location,
// or the organiser's venue when it has none).
struct ExportShow {
    qint64 showIndex = 0;
    QDate startDate;
    QString venue;
};
std::optional<ExportShow> exportShow(DataStore &store, qint64 showIndex);

// Whether there is a row to write; when not, says so through the prompts.
bool hasRowsToExport(DataStore &store, TextExport kind, const ExportShow &show);

// The headings and rows of an export. The warnings it finds on the way
// (unknown date or arena, missing group names and grades) are said through
// the prompts. The RDA export counts the starters of the show's classes
// first.
CsvTable buildTextExport(DataStore &store, TextExport kind, const ExportShow &show);

// The path to write to, asked once the rows are known to exist (the save
// dialog, or the command line's file); nothing cancels.
using ChooseExportFile = std::function<std::optional<QString>(const ExportFileDefaults &defaults)>;

enum class ExportOutcome { Written, Nothing, Cancelled, Failed };

// An export from start to end: rows checked, file chosen (proposed in the
// Output folder; the rider export is named by the store's today), rows built
// and written. A failed write is said through the prompts (path and reason)
// and keeps the file that was there. The show is ignored by the rider export.
ExportOutcome runTextExport(DataStore &store, TextExport kind, qint64 showIndex, const ChooseExportFile &chooseFile);

} // namespace rw::exports
