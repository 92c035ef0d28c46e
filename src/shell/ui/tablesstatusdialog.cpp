/*
 * Builds a read-only table view over a TablesStatusModel filled from the given lines, with a
 * single Close button, in a fixed-size starting window.
 */
#include "tablesstatusdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

TablesStatusDialog::TablesStatusDialog(const QList<TableStatusLine> &lines, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tables Status"));
    m_model = new TablesStatusModel(lines, this);

    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->resizeColumnsToContents();
    // The first column is at least 180 pixels wide even when its contents are narrower.
    m_view->setColumnWidth(0, qMax(m_view->columnWidth(0), 180));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it emits rejected rather than accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &TablesStatusDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(380, 520);
}

} // namespace rw
