/*
 * Builds the allocation dialog from a proposal made by allocationstore::open and pairs each open
 * with one allocationstore::close. openFor runs the placing under the wait cursor with status
 * callbacks. When no proposal comes back it closes the store itself; otherwise it shows the dialog
 * modally, and done() closes the store however the dialog ends. Pages are added unallocated first,
 * then one per arena, and m_grids follows that order, so a tab index is also a grid index.
 */
#include "allocationwindow.h"

#include "allocationpages.h"
#include "allocationstore.h"
#include "datastore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

AllocationWindow::AllocationWindow(DataStore &store, allocation::Proposal proposal, QWidget *parent)
    : QDialog(parent), m_store(store), m_proposal(std::move(proposal))
{
    setWindowTitle(QStringLiteral("Start Time Allocation"));
    m_pages = new QTabWidget(this);
    QTableView *unallocated =
        addPage(allocationpages::kUnallocated, allocationpages::unallocatedHeadings(), allocationpages::unallocatedRows(m_proposal));
    // The unallocated entries are shown from their last row.
    if (const int rows = unallocated->model()->rowCount(); rows > 0)
        unallocated->setCurrentIndex(unallocated->model()->index(rows - 1, 0));
    for (const QString &arena : std::as_const(m_proposal.arenas)) {
        QTableView *grid = addPage(arena, allocationpages::arenaHeadings(), allocationpages::arenaRows(m_proposal, arena));
        if (grid->model()->rowCount() > 0)
            grid->setCurrentIndex(grid->model()->index(0, 0));
    }
    // With at least one arena, the first arena page opens rather than the unallocated page.
    m_pages->setCurrentIndex(m_proposal.arenas.isEmpty() ? 0 : 1);

    auto *buttons = new QHBoxLayout;
    // Changing a proposal by hand is not offered: the buttons are shown
    // greyed.
    for (const QString &text : {tr("Move Entry"), tr("Paste"), tr("Cancel Move"), tr("Delete Entry")}) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        b->setEnabled(false);
        buttons->addWidget(b);
        m_editButtons << b;
    }
    buttons->addStretch();
    m_save = new QPushButton(QStringLiteral("Save and Close"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel and Close"), this);
    for (QPushButton *b : {m_save, m_cancel}) {
        // Enter in a grid must not save: a button acts only when it has the focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(m_save, &QPushButton::clicked, this, &AllocationWindow::saveAndClose);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    setTabOrder(m_pages, m_save);
    setTabOrder(m_save, m_cancel);
    resize(1200, 680);
    // grid() gives null for an index with no page, hence the check.
    if (QTableView *shown = grid(m_pages->currentIndex()))
        shown->setFocus();
}

QTableView *AllocationWindow::addPage(const QString &title, const QStringList &headings,
                                      const QList<TextGridModel::Row> &rows)
{
    auto *model = new TextGridModel(headings, this);
    model->setRows(rows);
    auto *grid = new QTableView(m_pages);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between cells, so the tab order set in the constructor
    // reaches the buttons.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    // Rows are one line of the grid's font tall plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    m_pages->addTab(grid, title);
    m_grids << grid;
    return grid;
}

QTableView *AllocationWindow::grid(int page) const
{
    return m_grids.value(page);
}

bool AllocationWindow::openFor(DataStore &store, qint64 showIndex, QWidget *parent, const StatusBar &status)
{
    allocation::Progress progress;
    int shownPercent = -1;
    progress.status = [&status](const QString &text) {
        if (status.text)
            status.text(text);
    };
    // Repeated percentages are dropped, so the event loop is entered only when the figure changes.
    progress.percent = [&](int percent) {
        if (percent == shownPercent)
            return;
        shownPercent = percent;
        if (status.percent)
            status.percent(percent);
        // Painted while the placing holds the event loop.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<allocation::Proposal> proposal = allocationstore::open(store, showIndex, progress);
    QApplication::restoreOverrideCursor();
    if (status.text)
        status.text(QString());
    if (status.percent)
        status.percent(-1);
    // The store is closed here because no window exists whose done() would close it.
    if (!proposal) {
        allocationstore::close(store);
        return false;
    }
    AllocationWindow window(store, std::move(*proposal), parent);
    window.exec();
    // Gives true once the window has been shown, whether it was then saved or cancelled.
    return true;
}

void AllocationWindow::saveAndClose()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome saved = allocationstore::save(m_store, m_proposal);
    QApplication::restoreOverrideCursor();
    // Any outcome other than Done leaves the window open with the same proposal, so Save can be
    // tried again or the window cancelled.
    if (saved == Outcome::Done)
        accept();
}

void AllocationWindow::done(int result)
{
    // done() runs for accept, reject and Escape alike; the flag makes sure the store is closed
    // only once even if done() is called again.
    if (!m_closed) {
        m_closed = true;
        allocationstore::close(m_store);
    }
    QDialog::done(result);
}

} // namespace rw
