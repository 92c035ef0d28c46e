#pragma once

#include "sheetmodel.h"

#include <QString>
#include <functional>
#include <optional>

namespace rw {
class DataStore;
}

// The one-day-event workbook: one sheet per dressage class of an event show,
// its riders with their dressage, show-jumping and cross-country times, or
// blank columns for the results.
namespace rw::workbooks {

enum class EventFormat { StartTimes, BlankForResults };

struct EventSheetOptions {
    EventFormat format = EventFormat::StartTimes;
    QString fontName = QStringLiteral("Times New Roman");
    double fontFactor = 1; // the wide columns grow by it (at least 1)
    std::function<void(int)> progress; // entries written so far
};

// "One Day Event - Start Times" or "One Day Event - Results Sheet".
QString eventSheetTitle(EventFormat format);
QString eventStatusText(EventFormat format);
inline const QString kNoEventEntries = QStringLiteral("No Entries found for the selected Show");

// The show's class entries that are not breaks (the progress bar's end).
int eventEntryCount(const DataStore &store, qint64 showIndex);

// The workbook, or nothing when the show has no dressage class ("No Class
// records in this Show" said through the prompts). A class without entries
// keeps its headings and is said with a warning.
std::optional<Workbook> buildEventWorkbook(DataStore &store, qint64 showIndex, const EventSheetOptions &options);

} // namespace rw::workbooks
