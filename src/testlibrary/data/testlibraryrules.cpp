/*
 * Builds the deletion questions, checks a movement's typed values, and sums a test's movements
 * into its highest possible score. Each check trims the text and decides Accepted, Warned or
 * Refused. It shows its own message through the given Prompts before returning, so callers only
 * act on the verdict. The score helpers go together: calculatedMaxScore gives the sum,
 * maxScoreText formats it for messages, and maxScoreMatches compares it with the stored
 * whole-number maximum.
 */
#include "testlibraryrules.h"

#include "prompts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

namespace rw::testlibraryrules {

namespace {

// Shows the value as typed, untrimmed, above the reason, and always yields Refused so a check can
// return it directly.
Verdict refuse(Prompts &prompts, const QString &value, const QString &reason)
{
    prompts.error(QStringLiteral("Invalid Input: ") + value + kCrLf + reason);
    return Verdict::Refused;
}

const QString kOutsideNormalRange = QStringLiteral("This is outside the normal range but could still be correct");
const QString kMustBeAboveZero = QStringLiteral("Must be greater than 0");

} // namespace

QString deleteOrganisationQuestion(const QString &organisation)
{
    return QStringLiteral("Are you sure that you want to delete Organisation ") + kLfCr + organisation
        + QStringLiteral(" ") + kLfCr + QStringLiteral("and all the standards associated with it?");
}

QString deleteStandardQuestion(const QString &standard)
{
    return QStringLiteral("Are you sure that you want to delete: ") + kLfCr + QStringLiteral("Standard: ") + standard
        + QStringLiteral(" ") + kLfCr + QStringLiteral("and all tests associated with it?");
}

QString deleteTestQuestion(const QString &testIdentifier, int releaseYear)
{
    return QStringLiteral("Are you sure that you want to delete test") + kLfCr + QStringLiteral("Test Identifier: ")
        + testIdentifier + QStringLiteral(" released in ") + QString::number(releaseYear)
        + QStringLiteral(" and all movements associated with it?");
}

// Example: movements of 10 marks x 2 and 8 marks x 0.5 give 20 + 4 = 24.
double calculatedMaxScore(const QList<LibraryMovement> &movements)
{
    double total = 0;
    for (const LibraryMovement &m : movements)
        total += m.maxMarks * m.multiplier;
    // Coefficients are typed with at most a few decimals; six places keep
    // every real value and drop the noise of adding binary fractions.
    return std::round(total * 1e6) / 1e6;
}

QString maxScoreText(double score)
{
    // Six fixed decimals, then trailing zeros and a bare point are cut: 15 gives "15.000000" and
    // then "15", 10.5 gives "10.5", and 100 keeps its own zeros because only a run reaching the
    // end is removed.
    return QString::number(score, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

bool maxScoreMatches(double calculated, int maxScore)
{
    // Exact comparison is meaningful because calculatedMaxScore has already rounded off the binary
    // noise.
    return calculated == double(maxScore);
}

Verdict checkDecimalPlaces(const QString &value, Prompts &prompts)
{
    const QString v = value.trimmed();
    // Compared as text after trimming, so " 1 " passes while "2" and "01" are refused.
    if (v == QLatin1String("0") || v == QLatin1String("1") || v == QLatin1String("3"))
        return Verdict::Accepted;
    return refuse(prompts, value, QStringLiteral("Use 0, 1 or 3"));
}

Verdict checkMultiplier(const QString &value, Prompts &prompts)
{
    bool ok = false;
    const double m = value.trimmed().toDouble(&ok);
    // The coefficient is used as stored (0.5 counts half), so only a value
    // of 0 or less is refused.
    if (!ok || !std::isfinite(m) || m <= 0)
        return refuse(prompts, value, kMustBeAboveZero);
    // Exactly 4 is accepted; 4.5 warns and 0 or "abc" is refused.
    if (m > 4) {
        prompts.warning(QStringLiteral("Multiplier of ") + value + QStringLiteral(" entered") + kCrLf
                        + kOutsideNormalRange);
        return Verdict::Warned;
    }
    return Verdict::Accepted;
}

Verdict checkMaxMarks(const QString &value, Prompts &prompts)
{
    bool ok = false;
    const int marks = value.trimmed().toInt(&ok);
    // toInt fails on "2.5" as well as on non-numbers, so such input is refused rather than
    // truncated. Example: "10" is accepted, "11" warns, "0" is refused.
    if (!ok) {
        // Highest marks are whole numbers; a fraction would be cut off.
        return refuse(prompts, value, QCoreApplication::translate("TestLibrary", "Must be a whole number greater than 0"));
    }
    if (marks <= 0)
        return refuse(prompts, value, kMustBeAboveZero);
    if (marks > 10) {
        prompts.warning(QStringLiteral("Maximum Movement Marks of ") + value + QStringLiteral(" entered") + kCrLf
                        + kOutsideNormalRange);
        return Verdict::Warned;
    }
    return Verdict::Accepted;
}

Verdict checkCollective(const QString &value, Prompts &prompts)
{
    const QString v = value.trimmed().toUpper();
    // The size test keeps an empty entry out, since every string contains the empty string; lower
    // case passes after toUpper, so "y" is accepted and "NY" is refused.
    if (v.size() == 1 && QStringLiteral("NYAF").contains(v))
        return Verdict::Accepted;
    return refuse(prompts, value, QCoreApplication::translate("TestLibrary", "Use N, Y, A or F"));
}

} // namespace rw::testlibraryrules
