#pragma once

#include "bdresultsdocument.h"
#include "sectionstarters.h"
#include "textexports.h"

#include <optional>

namespace rw {
class DataStore;
}

// The governing body's result sheet of a show, previewed ("&BD Results Old
// Format") or written as a word-processor file ("BD &Word Old Format").
namespace rw::exports {

// The sheet of a show with the starters from `starters`; nothing, after
// the print menu's warning, when the show has no result in the sheet's
// sections.
std::optional<reports::Report> bdResultsToPrint(DataStore &store, qint64 showIndex, const StartersSource &starters);

// Rows checked first, then the file chosen ("yyyymmddBDFormat.RTF"), the
// sheet built (asking the starters) and written, then "Export to BD Word
// Format Completed".
ExportOutcome runBdWordExport(DataStore &store, qint64 showIndex, const ChooseExportFile &chooseFile,
                              const StartersSource &starters);

// The source of the windows: asks through `prompts` with the class
// identifier and the section's name, once per class and section.
StartersSource askingBdStarters(DataStore &store, Prompts &prompts);

} // namespace rw::exports
