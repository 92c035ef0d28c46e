/*
 * An application-wide event filter routes Alt+letter to the active MDI child. On ShortcutOverride
 * it looks in that child for a visible, enabled button, or a label's buddy box, whose single-'&'
 * letter matches. It then accepts the event so no menu shortcut takes it, and remembers the target
 * in m_pending. On the following KeyPress it checks that the same target is still found, then
 * clicks the button or focuses the box. Every other key passes through.
 */
#include "childaltkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rw {

namespace {

// Alt+letter (or digit) with no other modifier, as the lower-case letter.
QChar letterOf(const QKeyEvent *key)
{
    // Any modifier besides Alt (the keypad flag aside) gives no letter, so Alt+Shift+A is left to
    // others.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return {};
    const int k = key->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return QChar(char16_t(u'a' + (k - Qt::Key_A)));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return QChar(char16_t(u'0' + (k - Qt::Key_0)));
    return {};
}

} // namespace

QChar ChildAltKeys::altLetter(const QString &text)
{
    // Stopping one before the end ignores a trailing '&'; "&&" is a literal ampersand and is
    // skipped. Example: "Save && &Close" gives 'c'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

ChildAltKeys::ChildAltKeys(QMdiArea *area) : QObject(area), m_area(area) {}

ChildAltKeys *ChildAltKeys::install(QMdiArea *area)
{
    auto *keys = new ChildAltKeys(area);
    // Installed on the application so keys reach it whichever widget has focus; the area owns the
    // filter.
    qApp->installEventFilter(keys);
    return keys;
}

QWidget *ChildAltKeys::target(QWidget *child, QChar letter)
{
    if (!child || letter.isNull())
        return nullptr;
    // The first matching widget in findChildren's order wins when two share a letter.
    for (QWidget *w : child->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && altLetter(button->text()) == letter)
            return button;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy() && label->buddy()->isEnabled()
                                                     && label->buddy()->isVisible()
                                                     && altLetter(label->text()) == letter)
            return label->buddy();
    }
    return nullptr;
}

bool ChildAltKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    QMdiSubWindow *active = m_area->activeSubWindow();
    auto *focus = qobject_cast<QWidget *>(watched);
    // Only keys typed in the active child, and only once (the filter sees the
    // event again on each parent it is passed to).
    if (!active || !focus || focus != QApplication::focusWidget() || !active->isAncestorOf(focus))
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        m_pending = target(active->widget(), letterOf(key));
        if (!m_pending)
            return QObject::eventFilter(watched, event);
        // Accepted, the key comes back as a key press instead of opening a menu.
        event->accept();
        return true;
    }
    // A key press whose letter now finds a different target, or none, goes on normally.
    if (!m_pending || target(active->widget(), letterOf(key)) != m_pending)
        return QObject::eventFilter(watched, event);
    // Held as a QPointer, so a widget deleted in between reads as null.
    QPointer<QWidget> chosen = m_pending;
    m_pending.clear();
    if (auto *button = qobject_cast<QAbstractButton *>(chosen.data()))
        button->click();
    else
        chosen->setFocus(Qt::ShortcutFocusReason);
    return true;
}

} // namespace rw
