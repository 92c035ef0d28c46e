#pragma once

#include "bridlelookup.h"
#include "testlibraryrows.h"

#include <optional>

namespace rw {

class JudgeCollection;

// The small dialogs a score sheet opens while it checks and posts a ride.
// The program's windows implement them; tests script them.
class SheetDialogs {
public:
    virtual ~SheetDialogs() = default;

    // "Validation Error Input": the correct mark of one movement, within
    // 0 .. MaxMarks (the dialog closes only on a valid value).
    virtual double reenterMark(const LibraryMovement &movement) = 0;

    // "Penalty Error Input": the correct penalty points.
    virtual double reenterPenalty() = 0;

    // "Multiple Judges Notification": the index (0-based) of the judge whose
    // sheet was just keyed, found through the collection's rules. Nothing
    // when the user left without a location.
    virtual std::optional<int> locateJudge(JudgeCollection &judges) = 0;

    // "Select Bridle Number": the competitor whose ride was scored, or one
    // with bridle number 0 when the user chose manual input.
    virtual bridlelookup::Competitor lookUpCompetitor(qint64 show, qint64 classFcc) = 0;
};

} // namespace rw
