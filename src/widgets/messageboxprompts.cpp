/*
 * Shows the program's questions and text requests with Qt's standard dialogs. ask maps each
 * requested Button flag to a QMessageBox standard button through one table, which is used again
 * for the default button and to translate the result back. It loops so that Help can be pressed
 * any number of times before a real answer. askText wraps QInputDialog and returns no value when
 * it is cancelled.
 */
#include "messageboxprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace rw {

MessageBoxPrompts::MessageBoxPrompts(QWidget *parent) : m_parent(parent) {}

QString MessageBoxPrompts::displayText(const QString &text)
{
    QString t = text;
    // Pairs go before lone CRs: replacing "\r" first would turn "a\r\nb" into "a\n\nb", two
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

Answer MessageBoxPrompts::ask(const Message &message)
{
    QMessageBox box(m_parent);
    switch (message.kind) {
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(message.caption.isEmpty() ? QApplication::applicationDisplayName() : message.caption);
    box.setText(displayText(message.text));

    struct Map {
        Button button;
        QMessageBox::StandardButton standard;
    };
    const Map map[] = {{Button::Yes, QMessageBox::Yes},         {Button::YesToAll, QMessageBox::YesToAll},
                       {Button::No, QMessageBox::No},           {Button::Ok, QMessageBox::Ok},
                       {Button::Cancel, QMessageBox::Cancel},   {Button::Help, QMessageBox::Help}};
    for (const Map &m : map) {
        if (message.buttons.testFlag(m.button))
            box.addButton(m.standard);
    }
    // effectiveDefault is matched against the same table, so a default naming a button outside it
    // sets none.
    const Answer def = message.effectiveDefault();
    for (const Map &m : map) {
        if (m.button == def)
            box.setDefaultButton(m.standard);
    }
    if (message.buttons.testFlag(Button::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);

    for (;;) {
        const int result = box.exec();
        if (result == QMessageBox::Help) {
            // Help shows the topic and leaves the question open.
            if (m_helpHandler)
                m_helpHandler(message.helpTopic);
            // When Ok and Help are the only buttons there is nothing else to wait for, so Help
            // answers Ok after showing the topic.
            if (message.buttons == (Button::Ok | Button::Help))
                return Button::Ok;
            continue;
        }
        for (const Map &m : map) {
            if (m.standard == result)
                return m.button;
        }
        // Any result outside the table falls back to Cancel, then No, then Ok, whichever the
        // message offers first.
        return message.buttons.testFlag(Button::Cancel) ? Button::Cancel
               : message.buttons.testFlag(Button::No)   ? Button::No
                                                        : Button::Ok;
    }
}

std::optional<QString> MessageBoxPrompts::askText(const QString &caption, const QString &label, const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace rw
