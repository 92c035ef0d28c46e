/*
 * Builds the read-only, row-selecting table views of the entry windows and reads their selection
 * back as model keys. Columns are resized to their contents after every model reset.
 */
#include "gridview.h"

#include "classcolourui.h"
#include "textgridmodel.h"

#include <QHeaderView>
#include <algorithm>

namespace rw::gridview {

QTableView *make(TextGridModel *model, QAbstractItemView::SelectionMode mode, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(mode);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    // Column widths are measured from 40 rows only, so resizing after a reset of a large model
    // stays quick.
    view->horizontalHeader()->setResizeContentsPrecision(40);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view] { view->resizeColumnsToContents(); });
    return view;
}

QList<qint64> selectedKeys(const QTableView *view)
{
    // The view must show a TextGridModel, as views built by make do.
    const auto *model = static_cast<const TextGridModel *>(view->model());
    QList<int> rows;
    for (const QModelIndex &i : view->selectionModel()->selectedRows())
        rows << i.row();
    // selectedRows comes back in selection order; sorting gives keys top to bottom, e.g. rows
    // picked 5 then 2 give the key of row 2, then that of row 5.
    std::sort(rows.begin(), rows.end());
    QList<qint64> keys;
    for (int r : rows)
        keys << model->key(r);
    return keys;
}

void paintColours(TextGridModel *model)
{
    model->setColourPainter([](const QString &name, int role) { return classcolourui::forRole(name, role); });
}

} // namespace rw::gridview
