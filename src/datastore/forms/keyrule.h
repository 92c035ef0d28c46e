#pragma once

#include <QString>

// What a form's rule says about a typed key. Every form (preferences, new
// show, show edit, the test selector, the windows to come) answers with this
// one type, and the shared field filter of the windows carries it out.
// A key is the text it types: "\b" for Backspace, "\t" for Tab, "\r" for
// Enter, empty for keys that type nothing (arrows, function keys).
namespace rw::forms {

enum class KeyAction {
    Accept,   // the key is typed (or `replacement` instead of it)
    Drop,     // the key is swallowed; the rule has said why
    MoveNext, // the key moves to the next box
};

struct KeyResult {
    KeyAction action = KeyAction::Accept;
    QString replacement; // typed instead of the key when not empty
};

// The error of a key a box refuses: "Invalid input " + key + suffix.
inline QString invalidInput(const QString &key, const QString &suffix = {})
{
    return QStringLiteral("Invalid input ") + key + suffix;
}

// A name box: a small letter typed into the empty box becomes its capital.
inline KeyResult capitalFirst(const QString &key, const QString &boxText)
{
    if (boxText.isEmpty() && key.size() == 1 && key.at(0).isLower())
        return {KeyAction::Accept, key.toUpper()};
    return {};
}

} // namespace rw::forms
