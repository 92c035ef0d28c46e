/*
 * Key filters for the show and class boxes. An empty result lets the key through unchanged.
 */
#include "keyrules.h"

#include "prompts.h"

namespace rw::keyrules {

bool isControlKey(const QString &key)
{
    return key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t") || key == QLatin1String("\r")
        || key == QLatin1String("\n");
}

KeyResult digitsOnly(const QString &key, Prompts &prompts, const QString &suffix, const QString &extra)
{
    if (isControlKey(key))
        return {};
    for (QChar c : key) {
        // Every character is checked, so a pasted key with one bad character is dropped whole.
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !extra.contains(c)) {
            prompts.error(forms::invalidInput(key, suffix));
            return {KeyAction::Drop, {}};
        }
    }
    return {};
}

KeyResult yesOrNo(const QString &key, Prompts &prompts, const QString &message)
{
    if (isControlKey(key))
        return {};
    const QString upper = key.toUpper();
    if (upper == QLatin1String("Y") || upper == QLatin1String("N"))
        return {KeyAction::Accept, upper == key ? QString() : upper};
    prompts.error(message);
    return {KeyAction::Drop, {}};
}

} // namespace rw::keyrules
