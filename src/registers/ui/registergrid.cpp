/*
 * Builds and steers the register windows' read-only grids. make sets up a table view with
 * whole-row single selection, no editing, no row header and a fixed row height. goTo moves the
 * current row with clamping, and currentKey reads the key held under KeyRole in column 0.
 */
#include "registergrid.h"

#include "textgridmodel.h"

#include <QHeaderView>

namespace rw::registergrid {

QTableView *make(TextGridModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Each row is one font line high plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(false);
    return view;
}

void goTo(QTableView *view, int row)
{
    if (!view->model() || view->model()->rowCount() == 0)
        return;
    // Out-of-range rows are clamped: in a 5-row grid, -1 gives row 0 and 7 gives row 4.
    row = qBound(0, row, view->model()->rowCount() - 1);
    const QModelIndex index = view->model()->index(row, 0);
    view->setCurrentIndex(index);
    view->selectRow(row);
    view->scrollTo(index);
}

qint64 currentKey(const QTableView *view)
{
    const QModelIndex index = view->currentIndex();
    if (!index.isValid())
        return 0;
    // The key is always read from column 0 of the current row, whichever column is current.
    return view->model()->data(view->model()->index(index.row(), 0), TextGridModel::KeyRole).toLongLong();
}

} // namespace rw::registergrid
