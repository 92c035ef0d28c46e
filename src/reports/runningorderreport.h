#pragma once

#include "classentrylines.h"
#include "reportmodel.h"

#include <optional>

// The running order: the start times of each day, an arena a page or all
// arenas of a day together.
namespace rw::reports {

inline const QString kArenaPagesQuestion = QStringLiteral("Do you want different Arenas on seperate pages?");
QString noRunningOrderMessage(); // "Print Running Order" ...

// Lines in the order of the grouping: class date (and arena), start time.
// A group whose date or arena is unknown raises the warning, once per group.
Report buildRunningOrder(const QVector<ClassEntryLine> &lines, bool arenaPages, Prompts &prompts);

// The chosen show's running order after the question on arena pages;
// nothing, said through the prompts, when the show has no class entry.
std::optional<Report> runningOrderOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex);

} // namespace rw::reports
