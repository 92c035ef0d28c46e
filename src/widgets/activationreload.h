#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace rw {

// Another desk may change the rows a window shows while the user works
// elsewhere. A window opts in with one of these: its rows are read again
// when it is next activated, and on its Refresh command. Each grid keeps
// its current row (found again by its key) and its scroll position.
class ActivationReload : public QObject {
    Q_OBJECT
public:
    // The role under which a grid's model gives a row's key (TextGridModel's).
    static constexpr int kKeyRole = Qt::UserRole + 1;

    // `reload` reads the window's rows again; `grids`, master first, keep
    // their place across it.
    ActivationReload(QWidget *window, std::function<void()> reload, QList<QAbstractItemView *> grids);

    // The Refresh command.
    void reloadNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Place {
        QVariant key;
        int row = -1;
        int column = 0;
        int vertical = 0;
        int horizontal = 0;
    };
    void reloadWhenIdle();

    QWidget *m_window;
    std::function<void()> m_reload;
    QList<QPointer<QAbstractItemView>> m_grids;
    bool m_pending = false;
};

} // namespace rw
