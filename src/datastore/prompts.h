#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <optional>

namespace rw {

// Every message box and small input dialog of the program goes through this
// interface, so that rules never include a widget header and every message
// text and answer path can be tested without a screen.

// The two line breaks of message texts: CR LF, and LF CR where a message
// was written that way.
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kLfCr = QStringLiteral("\n\r");

enum class MessageKind { Error, Warning, Information, Confirmation };

enum class Button {
    None = 0,
    Ok = 0x01,
    Cancel = 0x02,
    Yes = 0x04,
    No = 0x08,
    YesToAll = 0x10,
    Help = 0x20,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// The answer is the button pressed. Closing a box with Escape answers Cancel
// (or No / Ok when the box has no Cancel).
using Answer = Button;

struct Message {
    MessageKind kind = MessageKind::Information;
    QString caption;   // empty: the program's name
    QString text;      // exactly as written, line breaks included
    Buttons buttons = Button::Ok;
    int helpTopic = 0; // 0: no Help button
    // The answer a headless run gives; Button::None picks the first of
    // Ok, Yes, No, Cancel that the box has.
    Answer defaultAnswer = Button::None;

    Answer effectiveDefault() const;
};

QString kindName(MessageKind kind);

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer ask(const Message &message) = 0;

    // A one-line text question ("Starters", a section, a number). Returns
    // nothing when the user cancels.
    virtual std::optional<QString> askText(const QString &caption, const QString &label,
                                           const QString &initial) = 0;

    // Conveniences for the common boxes.
    void error(const QString &text, int helpTopic = 0, const QString &caption = {});
    void warning(const QString &text, int helpTopic = 0, const QString &caption = {});
    void information(const QString &text, int helpTopic = 0, const QString &caption = {});
    Answer confirm(const QString &text, Buttons buttons, int helpTopic = 0,
                   const QString &caption = {});
};

// Answers every question with its default and remembers nothing; used where
// no user is present.
class DefaultAnswerPrompts : public Prompts {
public:
    Answer ask(const Message &message) override { return message.effectiveDefault(); }
    std::optional<QString> askText(const QString &, const QString &, const QString &initial) override
    {
        return initial;
    }
};

} // namespace rw
