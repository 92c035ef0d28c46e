#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace rw::test {

// Where a key goes when the user presses it: the open drop-down list, else
// the box with the focus (a list just closed hands it back to its window).
// The window is the innermost modal one, else the active one, else the
// one the test names.
inline QWidget *keyboardTarget(QWidget *window = nullptr)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QApplication::activeModalWidget())
        window = QApplication::activeModalWidget();
    else if (!window)
        window = QApplication::activeWindow();
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && (!window || focus->window() == window))
        return focus;
    return window && window->focusWidget() ? window->focusWidget() : window;
}

// Shows a window and makes it the one the keys go to.
inline bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // A bare X server without a window manager exposes but may not activate.
    return QTest::qWaitForWindowActive(window, 1000) || QTest::qWaitForWindowExposed(window);
}

// One key press as typed; `settle` lets queued work (a list that drops down
// after a choice) run first, as it does between two real key presses.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool settle = true,
                  QWidget *window = nullptr)
{
    QWidget *target = keyboardTarget(window);
    QVERIFY2(target, "no widget takes the keyboard");
    QTest::keyClick(target, key, modifiers);
    if (settle)
        QTest::qWait(20);
}

inline void type(const QString &text, QWidget *window = nullptr)
{
    QWidget *target = keyboardTarget(window);
    QVERIFY2(target, "no widget takes the keyboard");
    QTest::keyClicks(target, text);
    QTest::qWait(20);
}

// Down (or Up) in an open list until its row `row` is current, then Enter.
inline void pickRow(QAbstractItemView *list, int row)
{
    for (int guard = 0; guard < 100 && list->currentIndex().row() != row; ++guard)
        press(list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), row);
    press(Qt::Key_Return);
}

} // namespace rw::test
