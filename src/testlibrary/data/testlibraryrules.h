#pragma once

#include "testlibraryrows.h"

#include <QList>
#include <QString>

namespace rw {
class Prompts;
}

// The checks and texts of the test library's row rules, apart from the
// connection so that windows and tests can use them on their own.
namespace rw::testlibraryrules {

// The questions of the three-level deletion. Their line breaks are a line
// feed followed by a carriage return.
QString deleteOrganisationQuestion(const QString &organisation);
QString deleteStandardQuestion(const QString &standard);
QString deleteTestQuestion(const QString &testIdentifier, int releaseYear);

inline const QString kExtraMovementRefused = QStringLiteral("An extra movement record cannot be inserted from here");

// What a field check decided. A refused value must not be stored; a warned
// value is kept after the warning.
enum class Verdict { Accepted, Warned, Refused };

// Checks of a movement's values as typed; each shows its own message.
Verdict checkDecimalPlaces(const QString &value, Prompts &prompts); // 0, 1 or 3
Verdict checkMultiplier(const QString &value, Prompts &prompts);    // above 0 as typed; above 4 warns
Verdict checkMaxMarks(const QString &value, Prompts &prompts);      // above 0; above 10 warns
Verdict checkCollective(const QString &value, Prompts &prompts);    // N, Y, A or F

// The highest total a test's movements can give: the sum of MaxMarks x
// Multiplier as stored (a coefficient of 0.5 counts half), neither the
// multiplier nor the running total rounded. The binary noise of the sum is
// taken off once at the end, so 0.1 x 3 reads 0.3. The editor's Validate and
// the library's logic check both use this one sum, as the score sheet does.
double calculatedMaxScore(const QList<LibraryMovement> &movements);
// The sum as messages show it: "15", "10.5".
QString maxScoreText(double score);
// Whether the sum is the test's stored maximum score.
bool maxScoreMatches(double calculated, int maxScore);

} // namespace rw::testlibraryrules
