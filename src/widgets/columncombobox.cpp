/*
 * A combo box whose list is a table view over a model with one column per heading; the box shows
 * column 0. setRows replaces every row and clears the choice. showPopup announces aboutToOpen,
 * then widens the table to fit all its columns before opening. Enter is kept from reaching the
 * default button.
 */
#include "columncombobox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace rw {

ColumnComboBox::ColumnComboBox(const QStringList &headings, QWidget *parent) : QComboBox(parent)
{
    // Starts with no rows and one column per heading.
    m_model = new QStandardItemModel(0, int(headings.size()), this);
    m_model->setHorizontalHeaderLabels(headings);
    m_view = new QTableView(this);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    setModel(m_model);
    setView(m_view);
    setModelColumn(0);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);
}

void ColumnComboBox::setRows(const QList<QStringList> &rows)
{
    m_model->removeRows(0, m_model->rowCount());
    for (const QStringList &texts : rows) {
        QList<QStandardItem *> items;
        for (const QString &t : texts)
            items.append(new QStandardItem(t));
        m_model->appendRow(items);
    }
    // Index -1 leaves the box showing nothing chosen.
    setCurrentIndex(-1);
}

void ColumnComboBox::showPopup()
{
    // Emitted before measuring, so rows a handler changes are the ones sized.
    emit aboutToOpen();
    m_view->resizeColumnsToContents();
    int width = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        width += m_view->columnWidth(c);
    // The table gets 24 pixels over the sum of its columns: columns of 100 and 80 give a minimum
    // of 204.
    m_view->setMinimumWidth(width + 24);
    QComboBox::showPopup();
}

void ColumnComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // A plain combo box lets Enter through to the default button, which
    // would run the window's Accept in the middle of a choice.
    event->accept();
    // With nothing chosen, Enter opens the list instead of choosing.
    if (currentIndex() >= 0)
        emit activated(currentIndex());
    else
        showPopup();
}

} // namespace rw
