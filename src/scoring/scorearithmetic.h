#pragma once

#include <QtGlobal>

// The one place where a ride's points become a percentage and a ranking key.
// The score sheet, the manual scoring grid, ranking, reports and exports all
// call these, so a percentage can never be rounded two ways.
namespace rw::scorearithmetic {

// total / (maximum score × judges) × 100; the maximum is multiplied only when
// the class has more than one judge. A maximum of 0 gives 0 (the sheet
// refuses such a test before it gets here).
double percentage(double total, double maxScore, int numberOfJudges = 1);

// The percentage to two decimals as a whole number: 68.75 % gives 6875.
// The value × 100 is first rounded to 9 decimals, so that a binary fraction
// such as 68.745 (6874.4999…) is taken as the half it was meant to be, and
// then rounded half away from zero.
qint64 percentHundredths(double percentage);

// The percentage as stored and shown: two decimals, rounded as above.
double roundedPercentage(double percentage);

// The ranking key: percentage hundredths × 10000 + collective points, so
// the collective points break ties between equal percentages.
double sortPoints(double percentage, double collectivePoints);

} // namespace rw::scorearithmetic
