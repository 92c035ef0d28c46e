#pragma once

#include "bridlelookup.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace rw {

// One judge's values of a posted ride. Judges beyond the class's number of
// judges are handed over with an empty position and zeros.
struct JudgeValues {
    QString position;
    double total = 0;
    double collective = 0;
    double penalty = 0;
};

// What the score sheet hands to the class result record when a ride is
// posted: the class, the test, the ride's figures, the competitor found by
// bridle number (none when the user chose manual input or the class has no
// show) and each judge's values.
struct ScoreHandover {
    // The class.
    QDate classDate;
    QString classDateText; // dd/mm/yy, as the class date box shows it
    QString classIdentifier;
    qint64 show = 0;
    qint64 classFcc = 0;
    QString colour;

    // The scored test.
    int testNumber = 0;
    QString standard;
    QString testIdentifier;
    int releaseYear = 0;

    // The ride.
    double percentage = 0;
    double sortPoints = 0;
    double total = 0;
    double collective = 0;
    double penalty = 0;
    QString statusWord; // "Eliminated", "Withdrawn", "Retired" or empty

    std::optional<bridlelookup::Competitor> competitor;
    std::array<JudgeValues, 5> judges;

    // The status word if there is one, else the competitor's extra info.
    QString info() const { return !statusWord.isEmpty() ? statusWord : (competitor ? competitor->info : QString()); }
};

} // namespace rw
