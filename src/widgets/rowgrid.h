#pragma once

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace rw {

// A grid of rows to look at and choose from: whole rows selected one at a
// time, nothing edited in place, no row numbers. Windows add what is their
// own (row height, last column stretched, Tab leaving the grid).
QTableView *newRowGrid(QAbstractItemModel *model, QWidget *parent);

} // namespace rw
