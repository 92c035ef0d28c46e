#pragma once

#include "classentrylines.h"
#include "reportmodel.h"

#include <optional>

// The class schedule: every class of a show on a page of its own, its
// entries in start-time order.
namespace rw::reports {

inline const QString kNoClassRecordsToPreview = QStringLiteral("No Class records to Preview");

// Lines in the schedule's order (class date, identifier, start time).
Report buildClassSchedule(const QVector<ClassEntryLine> &lines);

// The chosen show's schedule; nothing, said through the prompts, when the
// show's classes hold no class entry.
std::optional<Report> classScheduleOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex);

} // namespace rw::reports
