#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QWidget;

namespace rw {

// In a window with a menu bar and child windows (score sheets), Alt+letter
// presses the active child's own button or goes to its label's box before
// it opens a menu of the same letter: "&Display Final  Score" wins over
// "&Data" while a sheet is active. The menus stay reachable with Alt or F10.
class ChildAltKeys : public QObject {
    Q_OBJECT
public:
    // Watches the application's keys for the children of `area`.
    static ChildAltKeys *install(QMdiArea *area);

    // The button or labelled box of `child` whose Alt key is `letter`
    // (visible and enabled), or nothing.
    static QWidget *target(QWidget *child, QChar letter);

    // The letter after a single '&' of a caption, lower-cased; none for "&&"
    // or no '&'.
    static QChar altLetter(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ChildAltKeys(QMdiArea *area);

    QMdiArea *m_area;
    QPointer<QWidget> m_pending; // found at ShortcutOverride, pressed at KeyPress
};

} // namespace rw
