#pragma once

#include <QObject>

class QWidget;

namespace rw {

// Enter moves to the next field and Shift+Enter to the previous one in the
// boxes of a window; on a button Enter still presses it, and an open list
// still takes its choice.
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
    QWidget *m_window;
};

} // namespace rw
