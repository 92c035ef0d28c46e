#pragma once

#include "keyrule.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QLineEdit;
class QWidget;

namespace rw {

// The key and leave handling of a form's boxes, the same for every window:
// each typed key goes to the form's key rule (Backspace as "\b"), a refused
// key is swallowed, a replacement is typed instead of the key, and leaving a
// box runs the form's leave rule, which can put the cursor back. Moving to
// another window, a pop-up, or a button that abandons the form (Cancel,
// Close) is not leaving a box with a value.
class FieldFilter : public QObject {
    Q_OBJECT
public:
    struct Rules {
        // False while the boxes are not being edited: keys and leaving pass
        // untouched. Unset: always.
        std::function<bool(QLineEdit *box)> active;
        std::function<forms::KeyResult(QLineEdit *box, const QString &key)> keyTyped;
        // Types a replacement; unset: it is inserted in place of the key.
        std::function<void(QLineEdit *box, const QString &replacement)> type;
        // Entering a box, whether or not the boxes are being edited. Optional.
        std::function<void(QLineEdit *box)> entering;
        // Leaving a box: false puts the cursor back into it. Optional.
        std::function<bool(QLineEdit *box)> leaving;
    };

    FieldFilter(QObject *parent, Rules rules);

    void watch(QLineEdit *box);
    void leaveFreelyTo(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isActive(QLineEdit *box) const;
    bool keyPressed(QLineEdit *box, QEvent *event);
    void focusLost(QLineEdit *box, QEvent *event);

    Rules m_rules;
    QSet<QObject *> m_boxes;
    QList<QPointer<QWidget>> m_leaveFreely;
    bool m_leaving = false; // a message shown while leaving takes the focus too
};

} // namespace rw
