#include "enternavigation.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace rw {

EnterNavigation::EnterNavigation(QWidget *window) : QObject(window), m_window(window) {}

EnterNavigation *EnterNavigation::install(QWidget *window)
{
    auto *nav = new EnterNavigation(window);
    const QList<QWidget *> boxes = window->findChildren<QWidget *>();
    for (QWidget *w : boxes) {
        // The line edit inside an editable combo box is reached through it.
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())
                && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
            nav->watch(w);
        // A button that does not take Enter itself (not auto-default) would
        // pass it to the window's default button, or to nothing when that
        // is disabled: Enter presses the button that has the focus.
        else if (auto *button = qobject_cast<QPushButton *>(w); button && !button->autoDefault())
            button->installEventFilter(nav);
    }
    return nav;
}

void EnterNavigation::watch(QWidget *box)
{
    box->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->view()) {
        combo->view()->installEventFilter(this);
        m_boxOfList.insert(combo->view(), combo);
    }
}

bool EnterNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    if (auto *button = qobject_cast<QPushButton *>(watched)) {
        if (!button->isEnabled() || key->modifiers() & ~Qt::KeypadModifier)
            return QObject::eventFilter(watched, event);
        button->click();
        return true;
    }
    const bool back = key->modifiers() & Qt::ShiftModifier;
    if (m_boxOfList.contains(watched)) {
        // The list takes its choice first; the box it belongs to is then left.
        QPointer<QWidget> box = m_boxOfList.value(watched);
        QTimer::singleShot(0, this, [this, box, back] {
            auto *combo = qobject_cast<QComboBox *>(box.data());
            if (combo && combo->isVisible() && !combo->view()->isVisible()) {
                combo->setFocus(Qt::PopupFocusReason);
                move(combo, back);
            }
        });
        return QObject::eventFilter(watched, event);
    }
    if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->view() && combo->view()->isVisible())
        return QObject::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    move(widget, back);
    return true;
}

void EnterNavigation::move(QWidget *widget, bool back)
{
    QWidget *target = back ? widget->previousInFocusChain() : widget->nextInFocusChain();
    // Skip what cannot take the focus (labels, disabled or hidden boxes).
    for (int guard = 0; target && target != widget && guard < 500; ++guard) {
        // The line edit of an editable list is part of the box being left.
        if (target->isEnabled() && target->isVisibleTo(m_window) && target->isVisible()
            && (target->focusPolicy() & Qt::TabFocus) && m_window->isAncestorOf(target)
            && !widget->isAncestorOf(target))
            break;
        target = back ? target->previousInFocusChain() : target->nextInFocusChain();
    }
    if (target && target != widget)
        target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

} // namespace rw
