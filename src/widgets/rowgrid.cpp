/*
 * Builds a QTableView parented to parent on the given model, with single whole-row selection,
 * in-place editing switched off and the vertical header hidden.
 */
#include "rowgrid.h"

#include <QHeaderView>
#include <QTableView>

namespace rw {

QTableView *newRowGrid(QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

} // namespace rw
