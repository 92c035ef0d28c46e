/*
 * Supplies the texts and checks for two small dialogs that re-key one value: a movement's mark and
 * a penalty. keyTyped filters each keystroke as it is typed. checked tests the whole text when the
 * box closes. Both report refusals through Prompts, and checked then returns nothing.
 */
#include "markentry.h"

#include "prompts.h"
#include "scoresheet.h"

namespace rw {
namespace markentry {

QString caption()
{
    return QStringLiteral("Validation Error Input");
}

QString prompt(int movementNumber)
{
    return QStringLiteral("Enter correct score for movement number ") + QString::number(movementNumber);
}

QString fieldLabel()
{
    return QStringLiteral("Enter correct score");
}

forms::KeyResult keyTyped(const QString &key, int decimalPlaces, Prompts &prompts)
{
    // Empty keys and Backspace get the default result, the same one digits get.
    if (key.isEmpty() || key == QLatin1String("\b"))
        return {};
    if (key == QLatin1String("\r"))
        return {forms::KeyAction::MoveNext, {}};
    if (key == QLatin1String(".")) {
        // A decimalPlaces of 0 marks a whole-mark movement, so its point is dropped with an error.
        // Otherwise the point is let through, and a second point is only caught later by checked.
        if (decimalPlaces == 0) {
            prompts.error(QStringLiteral("Invalid input - no decimal point allowed for this movement"));
            return {forms::KeyAction::Drop, {}};
        }
        return {};
    }
    if (key.size() == 1 && key.at(0).isDigit())
        return {};
    prompts.error(forms::invalidInput(key));
    return {forms::KeyAction::Drop, {}};
}

std::optional<double> checked(const QString &text, int maxMarks, Prompts &prompts)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The trimmed text must parse and lie within 0 .. maxMarks. With maxMarks 10, " 7.5 " gives
    // 7.5, while "10.5" and "1.2.3" are refused with the range message.
    if (!ok || v < 0 || v > maxMarks) {
        prompts.error(ScoreSheet::outOfRangeMessage(text, maxMarks));
        return std::nullopt;
    }
    return v;
}

} // namespace markentry

namespace penaltyentry {

QString caption()
{
    return QStringLiteral("Penalty Error Input");
}

QString fieldLabel()
{
    return QStringLiteral("Enter correct Penalty Score");
}

std::optional<double> checked(const QString &text, Prompts &prompts)
{
    // penaltyValue decides what counts as a number, so this only adds the message when it gives
    // nothing.
    const std::optional<double> v = ScoreSheet::penaltyValue(text);
    if (!v)
        prompts.error(ScoreSheet::notANumberMessage());
    return v;
}

} // namespace penaltyentry
} // namespace rw
