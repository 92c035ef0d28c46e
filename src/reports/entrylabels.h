#pragma once

#include "classentrylines.h"
#include "reportmodel.h"

#include <optional>

// The entry labels: one label per class entry of a show, for the score
// sheet or the horse's number.
namespace rw::reports {

// The type size of a horse's or rider's name of `length` characters on a
// label: 24 points up to 17 characters, then a point less a character down to
// 15 at 26, and 14 beyond.
double labelPointSize(qsizetype length);

// Lines in class order (show, class key, start time); breaks and withdrawn
// slots get no label.
Report buildEntryLabels(const QVector<ClassEntryLine> &lines);

// The chosen show's labels; nothing, said through the prompts, when no
// label would print.
std::optional<Report> entryLabelsOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex);

} // namespace rw::reports
