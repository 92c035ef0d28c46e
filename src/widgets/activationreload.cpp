#include "activationreload.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace rw {

ActivationReload::ActivationReload(QWidget *window, std::function<void()> reload, QList<QAbstractItemView *> grids)
    : QObject(window), m_window(window), m_reload(std::move(reload))
{
    for (QAbstractItemView *grid : grids)
        m_grids << grid;
    window->installEventFilter(this);
}

bool ActivationReload::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowActivate)
        reloadWhenIdle();
    return false;
}

void ActivationReload::reloadWhenIdle()
{
    // Activation also comes back after one of the window's own questions
    // closes, in the middle of a command: the rows are read once the command
    // is over and the window is the one the user works in again.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != m_window)
            return; // a question of this window is open; its next activation reloads
        if (QApplication::activePopupWidget() || QApplication::activeWindow() != m_window)
            return;
        reloadNow();
    });
}

void ActivationReload::reloadNow()
{
    QList<Place> places;
    for (const QPointer<QAbstractItemView> &grid : std::as_const(m_grids)) {
        Place p;
        if (grid && grid->model()) {
            const QModelIndex current = grid->currentIndex();
            if (current.isValid()) {
                p.key = current.siblingAtColumn(0).data(kKeyRole);
                p.row = current.row();
                p.column = current.column();
            }
            p.vertical = grid->verticalScrollBar()->value();
            p.horizontal = grid->horizontalScrollBar()->value();
        }
        places << p;
    }
    m_reload();
    for (int i = 0; i < m_grids.size(); ++i) {
        QAbstractItemView *grid = m_grids.at(i);
        const Place &p = places.at(i);
        if (!grid || !grid->model() || p.row < 0)
            continue;
        QAbstractItemModel *model = grid->model();
        int row = -1;
        if (p.key.isValid()) {
            const QModelIndexList found = model->match(model->index(0, 0), kKeyRole, p.key, 1, Qt::MatchExactly);
            if (!found.isEmpty())
                row = found.first().row();
        }
        if (row < 0) // the row has gone: stay at its place
            row = std::min(p.row, model->rowCount() - 1);
        if (row >= 0)
            grid->setCurrentIndex(model->index(row, std::min(p.column, model->columnCount() - 1)));
        grid->verticalScrollBar()->setValue(p.vertical);
        grid->horizontalScrollBar()->setValue(p.horizontal);
    }
}

} // namespace rw
