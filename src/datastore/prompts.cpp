/*
 * Holds the non-virtual logic of the prompt interface: the answer a box gives without a user, the
 * text name of each message kind, and the convenience boxes. Each convenience box builds a Message
 * and hands it to the implementation's ask.
 */
#include "prompts.h"

namespace rw {

Answer Message::effectiveDefault() const
{
    if (defaultAnswer != Button::None)
        return defaultAnswer;
    // With no default set, the first button the box has in this order wins. A box with Yes and No
    // answers Yes; a box with none of these buttons answers Ok.
    for (Button b : {Button::Ok, Button::Yes, Button::No, Button::Cancel, Button::YesToAll}) {
        if (buttons.testFlag(b))
            return b;
    }
    return Button::Ok;
}

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return QStringLiteral("error");
    case MessageKind::Warning: return QStringLiteral("warning");
    case MessageKind::Information: return QStringLiteral("information");
    case MessageKind::Confirmation: return QStringLiteral("confirmation");
    }
    // Reached only for a value outside the enumeration.
    return QStringLiteral("information");
}

static Buttons withHelp(Buttons b, int helpTopic)
{
    // A positive topic adds the Help button; 0 or a negative topic leaves the buttons as given.
    return helpTopic > 0 ? (b | Button::Help) : b;
}

void Prompts::error(const QString &text, int helpTopic, const QString &caption)
{
    ask({MessageKind::Error, caption, text, withHelp(Button::Ok, helpTopic), helpTopic});
}

void Prompts::warning(const QString &text, int helpTopic, const QString &caption)
{
    ask({MessageKind::Warning, caption, text, withHelp(Button::Ok, helpTopic), helpTopic});
}

void Prompts::information(const QString &text, int helpTopic, const QString &caption)
{
    ask({MessageKind::Information, caption, text, withHelp(Button::Ok, helpTopic), helpTopic});
}

Answer Prompts::confirm(const QString &text, Buttons buttons, int helpTopic, const QString &caption)
{
    return ask({MessageKind::Confirmation, caption, text, withHelp(buttons, helpTopic), helpTopic});
}

} // namespace rw
