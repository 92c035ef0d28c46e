#pragma once

#include "keyrule.h"

#include <QString>

namespace rw {
class Prompts;
}

// How the boxes of the show and class windows take typed keys. A key is the
// text it types: "\b" for Backspace, "\t" for Tab, "\r" for Enter, empty for
// keys that type nothing (arrows, function keys), which always pass.
namespace rw::keyrules {

using KeyAction = forms::KeyAction;
using KeyResult = forms::KeyResult;

// Keys that never draw a message: nothing typed, Backspace, Tab, Enter.
bool isControlKey(const QString &key);

// Digits and the characters of `extra` pass; anything else shows the error
// "Invalid input " + key + suffix and is dropped.
KeyResult digitsOnly(const QString &key, Prompts &prompts, const QString &suffix = {},
                     const QString &extra = {});

// Y or N (small letters become capitals); anything else shows `message`.
KeyResult yesOrNo(const QString &key, Prompts &prompts, const QString &message);

// The suffixes of the number boxes' message ("Invalid input x Must be numeric").
inline const QString kMustBeNumericCapital = QStringLiteral(" Must be numeric");
inline const QString kMustBeNumeric = QStringLiteral(" must be numeric");

} // namespace rw::keyrules
