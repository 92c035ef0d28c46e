#pragma once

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
Verdict checkMultiplier(const QString &value, Prompts &prompts);    // above 0; above 4 warns
Verdict checkMaxMarks(const QString &value, Prompts &prompts);      // above 0; above 10 warns
Verdict checkCollective(const QString &value, Prompts &prompts);    // N, Y, A or F

// A multiplier as the checks and the maximum-score sums take it: rounded to
// the nearest whole number, a half going to the even neighbour (0.5 -> 0,
// 1.5 -> 2, 2.5 -> 2).
int wholeMultiplier(double multiplier);

} // namespace rw::testlibraryrules
