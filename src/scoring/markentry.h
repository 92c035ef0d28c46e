#pragma once

#include "forms/keyrule.h"

#include <QString>
#include <optional>

namespace rw {

class Prompts;

// The mark typed into "Validation Error Input" when a movement's mark is
// keyed again.
namespace markentry {

QString caption();                          // "Validation Error Input"
QString prompt(int movementNumber);         // "Enter correct score for movement number 4"
QString fieldLabel();                       // "Enter correct score"

// Digits, "." (not on whole-mark movements), Backspace; Enter closes.
forms::KeyResult keyTyped(const QString &key, int decimalPlaces, Prompts &prompts);

// The mark when it lies within 0 .. maxMarks; otherwise the user is told.
std::optional<double> checked(const QString &text, int maxMarks, Prompts &prompts);

} // namespace markentry

// The penalty typed into "Penalty Error Input".
namespace penaltyentry {

QString caption();    // "Penalty Error Input"
QString fieldLabel(); // "Enter correct Penalty Score"

// The penalty when the text is a number (empty counts as 0); otherwise the
// user is told.
std::optional<double> checked(const QString &text, Prompts &prompts);

} // namespace penaltyentry
} // namespace rw
