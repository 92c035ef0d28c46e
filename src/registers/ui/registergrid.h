#pragma once

#include <QTableView>

namespace rw {

class TextGridModel;

// The register windows' grids: one whole row selected, no editing, Enter
// and a double click reported by the window.
namespace registergrid {

QTableView *make(TextGridModel *model, QWidget *parent);
// Makes `row` current and selected (nothing in an empty grid).
void goTo(QTableView *view, int row);
// The current row's key; 0 when none.
qint64 currentKey(const QTableView *view);

} // namespace registergrid
} // namespace rw
