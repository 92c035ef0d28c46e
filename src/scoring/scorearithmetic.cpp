/*
 * Turns a ride's points into its percentage, its stored two-decimal percentage and its ranking
 * key, all using percentHundredths' rounding.
 */
#include "scorearithmetic.h"

#include <cmath>

namespace rw::scorearithmetic {

double percentage(double total, double maxScore, int numberOfJudges)
{
    // Example: a total of 340 from two judges on a test of 250 gives 340 / 500 × 100 = 68.
    const double divisor = numberOfJudges > 1 ? maxScore * numberOfJudges : maxScore;
    if (divisor == 0)
        return 0;
    return total / divisor * 100.0;
}

qint64 percentHundredths(double percentage)
{
    const double hundredths = percentage * 100.0;
    const double cleaned = std::round(hundredths * 1e9) / 1e9;
    return std::llround(cleaned); // halves away from zero
}

double roundedPercentage(double percentage)
{
    return double(percentHundredths(percentage)) / 100.0;
}

double sortPoints(double percentage, double collectivePoints)
{
    return double(percentHundredths(percentage)) * 10000.0 + collectivePoints;
}

} // namespace rw::scorearithmetic
