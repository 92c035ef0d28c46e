#pragma once

#include <QList>
#include <QTableView>

namespace rw {

class TextGridModel;

// The grids of the entry windows: whole rows selected, no editing, columns
// sized from the first rows only (a show of 1,500 entries opens at once),
// and the keys of the selected rows.
namespace gridview {

QTableView *make(TextGridModel *model, QAbstractItemView::SelectionMode mode, QWidget *parent);
// Keys of the selected rows, top to bottom.
QList<qint64> selectedKeys(const QTableView *view);
// Paints rows in their stored colours.
void paintColours(TextGridModel *model);

} // namespace gridview
} // namespace rw
