#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace rw {

// Enter moves to the next field and Shift+Enter to the previous one in the
// boxes of a window; on a button Enter still presses it. Enter in an open
// drop-down list chooses its row and then moves on, so that the window's
// default button is pressed only from its button or the last field.
class EnterNavigation : public QObject {
    Q_OBJECT
public:
    // Watches every box of `window` (line edits, combo boxes, spin boxes,
    // date edits) present now.
    static EnterNavigation *install(QWidget *window);

    explicit EnterNavigation(QWidget *window);
    void watch(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void move(QWidget *from, bool back);

    QWidget *m_window;
    QHash<QObject *, QPointer<QWidget>> m_boxOfList; // an open list's view and its box
};

} // namespace rw
