/*
 * Turns Return or keypad Enter on the watched object into a call of the open callback and swallows
 * the key; every other event goes on to QObject's default filter.
 */
#include "rowenterfilter.h"

#include <QKeyEvent>

namespace rw {

RowEnterFilter::RowEnterFilter(std::function<void()> open, QObject *parent) : QObject(parent), m_open(std::move(open))
{
}

bool RowEnterFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_open();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rw
