/*
 * Routes the key presses and focus changes of watched line edits to the form's rule callbacks.
 * eventFilter ignores objects not registered through watch. A key press goes to keyTyped, whose
 * action swallows the key, turns it into a Tab or types a replacement. A focus loss goes to
 * leaving, whose false answer sends the cursor back. Both are bypassed while the active callback
 * reports that the boxes are not being edited, and entering runs regardless.
 */
#include "fieldfilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace rw {

FieldFilter::FieldFilter(QObject *parent, Rules rules) : QObject(parent), m_rules(std::move(rules)) {}

void FieldFilter::watch(QLineEdit *box)
{
    m_boxes.insert(box);
    box->installEventFilter(this);
}

void FieldFilter::leaveFreelyTo(QWidget *widget)
{
    m_leaveFreely << widget;
}

bool FieldFilter::isActive(QLineEdit *box) const
{
    return !m_rules.active || m_rules.active(box);
}

bool FieldFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_boxes.contains(watched))
        return false;
    auto *box = static_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(box, event);
    case QEvent::FocusIn:
        if (m_rules.entering)
            m_rules.entering(box);
        return false;
    case QEvent::FocusOut:
        focusLost(box, event);
        return false;
    default:
        return false;
    }
}

bool FieldFilter::keyPressed(QLineEdit *box, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (!m_rules.keyTyped || !isActive(box) || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Backspace is handed to the rule as "\b" whatever text the event carries.
    const QString text = key->key() == Qt::Key_Backspace ? QStringLiteral("\b") : key->text();
    const forms::KeyResult r = m_rules.keyTyped(box, text);
    switch (r.action) {
    case forms::KeyAction::Drop:
        return true;
    case forms::KeyAction::MoveNext: {
        // As if Tab had been pressed: the window's own tab order decides.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(box, &tab);
        return true;
    }
    case forms::KeyAction::Accept:
        // An empty replacement accepts the key as typed: returning false lets the box handle the
        // original event.
        if (r.replacement.isEmpty())
            return false;
        if (m_rules.type)
            m_rules.type(box, r.replacement);
        else
            box->insert(r.replacement);
        return true;
    }
    return false;
}

void FieldFilter::focusLost(QLineEdit *box, QEvent *event)
{
    if (m_leaving || !m_rules.leaving || !isActive(box))
        return;
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    QWidget *next = QApplication::focusWidget();
    for (const QPointer<QWidget> &w : m_leaveFreely) {
        if (w && w == next)
            return;
    }
    m_leaving = true;
    const bool mayLeave = m_rules.leaving(box);
    m_leaving = false;
    // Deferred to the event loop so Qt finishes moving the focus first; set inside FocusOut it
    // would be undone by that move.
    if (!mayLeave)
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

} // namespace rw
