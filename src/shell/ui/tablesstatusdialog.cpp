#include "tablesstatusdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

TablesStatusDialog::TablesStatusDialog(const QList<TableStatusLine> &lines, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tables Status"));
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Tables Active"), QStringLiteral("Status")});
    for (const TableStatusLine &line : lines) {
        auto *active = new QStandardItem(line.caption);
        // Shows a tick but cannot be changed.
        active->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        active->setData(line.active ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        active->setToolTip(line.table);
        auto *status = new QStandardItem(line.status);
        status->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_model->appendRow({active, status});
    }

    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->resizeColumnsToContents();
    m_view->setColumnWidth(0, qMax(m_view->columnWidth(0), 180));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &TablesStatusDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(380, 520);
}

} // namespace rw
