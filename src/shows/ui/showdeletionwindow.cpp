/*
 * Lists the stored shows in a read-only grid where several rows can be selected, and deletes the
 * selected shows. The grid is reloaded from the store after construction and after every deletion.
 * Selected rows are turned into show indexes through the model before the show deletion rules run.
 * Every way the dialog finishes goes through done(), which reports the window's closing to those
 * rules.
 */
#include "showdeletionwindow.h"

#include "datastore.h"
#include "showdeletion.h"
#include "showlistmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

ShowDeletionWindow::ShowDeletionWindow(DataStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setWindowTitle(showdeletion::kCaption);
    auto *text = new QLabel(showdeletion::kText, this);
    m_model = new ShowListModel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    text->setBuddy(m_grid);
    // A double click adds its row to the existing selection, so the clicked show is deleted
    // together with any rows already selected.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        m_grid->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        deleteSelected();
    });

    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setToolTip(QStringLiteral("Use to cancel selected rows"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    // None of the buttons becomes the default when it takes focus, so Return does not press Delete
    // or Close.
    for (QPushButton *b : {m_delete, m_cancel, m_close})
        b->setAutoDefault(false);
    connect(m_delete, &QPushButton::clicked, this, &ShowDeletionWindow::deleteSelected);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_grid->clearSelection(); });
    connect(m_close, &QPushButton::clicked, this, &ShowDeletionWindow::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(900, 500);
    reload();
}

void ShowDeletionWindow::reload()
{
    // A failed guarded read leaves an empty grid rather than the rows of the previous load.
    if (rowrules::guarded(m_store, [&] {
            m_model->load(m_store.db());
            return Outcome::Done;
        }) != Outcome::Done)
        m_model->setShows({});
    m_grid->resizeColumnsToContents();
    // Positioned on the last row, which is not yet selected.
    if (m_model->rowCount() > 0)
        m_grid->selectionModel()->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0),
                                                  QItemSelectionModel::NoUpdate);
}

QList<int> ShowDeletionWindow::selectedShows() const
{
    QList<int> shows;
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    // Each selected row is mapped to its show's index through the model; an empty selection gives
    // an empty list, which is still passed to the deletion rules.
    for (const QModelIndex &i : rows)
        shows << int(m_model->showIndex(i.row()));
    return shows;
}

void ShowDeletionWindow::deleteSelected()
{
    showdeletion::deleteShows(m_store, selectedShows());
    reload();
}

void ShowDeletionWindow::done(int result)
{
    showdeletion::windowClosed(m_store);
    QDialog::done(result);
}

} // namespace rw
