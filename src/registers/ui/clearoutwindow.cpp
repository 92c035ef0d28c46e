/*
 * Runs the rider or horse clear-out dialog over a work table of candidate keys kept by the
 * clearout functions. The constructor empties that table and starts in the date state; each show
 * builds the list and setListing switches to the listing state. A double click removes a row from
 * both the grid and the table. Delete deletes the keys read back from the table and lists again,
 * and the destructor drops the table.
 */
#include "clearoutwindow.h"

#include "datastore.h"
#include "datebox.h"
#include "registergrid.h"
#include "rowrules.h"
#include "textgridmodel.h"
#include "worktables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

const QString kListingLabel = QStringLiteral(
    "The records below  have not been used since before the date on the right and can be deleted by clicking on the "
    "Delete button. Double click on a record to stop it being deleted. Alternatively click the Cancel Button and then "
    "select a different date.");

} // namespace

ClearOutWindow::ClearOutWindow(DataStore &store, clearout::Register kind, QWidget *parent)
    : QDialog(parent), m_store(store), m_kind(kind)
{
    const bool riders = kind == clearout::Register::Riders;
    setWindowTitle(riders ? QStringLiteral("Rider Clear Out") : QStringLiteral("Horse Clear Out"));
    m_dateText = riders ? QStringLiteral("Click on View to see all records not used since :")
                        : QStringLiteral("Click on View to see all the records not used since:");
    m_label = new QLabel(m_dateText, this);
    m_label->setWordWrap(true);
    m_date = new DateBox(this);
    m_date->setDate(clearout::startingCutOff(store.clock()));
    m_label->setBuddy(m_date);

    m_model = new TextGridModel(clearout::columnsOf(kind), this);
    m_grid = registergrid::make(m_model, this);
    // Activating a row keeps it, taking it off the list to be deleted.
    connect(m_grid, &QTableView::activated, this, [this](const QModelIndex &index) { keepRow(index.row()); });

    m_view = new QPushButton(QStringLiteral("View "), this);
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    // No button is an auto default, so Enter in the date box reaches returnPressed rather than
    // clicking a button.
    for (QPushButton *b : {m_view, m_delete, m_cancel, close})
        b->setAutoDefault(false);
    connect(m_view, &QPushButton::clicked, this, &ClearOutWindow::buildList);
    connect(m_delete, &QPushButton::clicked, this, &ClearOutWindow::deleteListed);
    connect(m_cancel, &QPushButton::clicked, this, &ClearOutWindow::cancelList);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in the date box views the list for the date typed.
    connect(m_date, &QLineEdit::returnPressed, this, &ClearOutWindow::buildList);

    auto *top = new QHBoxLayout;
    top->addWidget(m_label, 1);
    top->addWidget(m_date);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {m_view, m_delete, m_cancel})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);

    // The work table is made afresh now; Cancel to the retry question leaves
    // an empty list.
    clearout::writeList(m_store, m_kind, {});
    setListing(false);
    resize(riders ? 900 : 720, 520);
}

ClearOutWindow::~ClearOutWindow()
{
    worktables::dropTable(m_store, clearout::workTableOf(m_kind));
}

QList<qint64> ClearOutWindow::listedKeys() const
{
    QList<qint64> keys;
    for (const clearout::Candidate &c : m_listed)
        keys << c.key;
    return keys;
}

void ClearOutWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every show builds the list afresh for the date in the box, then puts focus on Cancel.
    buildList();
    m_cancel->setFocus(Qt::OtherFocusReason);
}

void ClearOutWindow::setListing(bool listing)
{
    // Date and View work only while a date is being chosen; Delete and Cancel work only while a
    // list is shown.
    m_date->setEnabled(!listing);
    m_label->setText(listing ? kListingLabel : m_dateText);
    m_view->setEnabled(!listing);
    m_delete->setEnabled(listing);
    m_cancel->setEnabled(listing);
}

void ClearOutWindow::buildList()
{
    const std::optional<QDate> cutOff = m_date->date();
    // An unreadable date shows an error and leaves the window and its list as they were.
    if (!cutOff) {
        m_store.prompts().error(tr("Please enter a date as dd/mm/yy"));
        m_date->setFocus(Qt::OtherFocusReason);
        return;
    }
    QList<clearout::Candidate> list;
    // The list starts empty and is filled only when the lambda runs to its end, so a failed query
    // writes and shows an empty list.
    rowrules::guarded(m_store, [&] {
        list = clearout::candidates(m_store.db(), m_kind, *cutOff);
        return Outcome::Done;
    });
    int shown = -1;
    // Reports a percentage only when it changes: with 400 rows, done 3 gives 0 and done 4 gives 1;
    // a total of zero reports 100. shown starts at -1, so the first report always goes out.
    clearout::writeList(m_store, m_kind, list, [this, &shown](int done, int total) {
        const int percent = total > 0 ? done * 100 / total : 100;
        if (progress && percent != shown)
            progress(shown = percent);
    });
    if (progress)
        progress(-1);
    // m_listed, the grid and the work table hold the same rows in the same order, which keepRow
    // relies on to map a grid row to a candidate.
    m_listed = list;
    QList<TextGridModel::Row> rows;
    for (const clearout::Candidate &c : m_listed)
        rows.append({c.key, c.shown, {}, -1});
    m_model->setRows(rows);
    m_grid->resizeColumnsToContents();
    registergrid::goTo(m_grid, 0);
    setListing(true);
}

void ClearOutWindow::keepRow(int row)
{
    if (row < 0 || row >= m_listed.size())
        return;
    m_listed.removeAt(row);
    // Rewriting the table without the kept row is what stops Delete, which reads its keys from the
    // table, from deleting it.
    clearout::writeList(m_store, m_kind, m_listed);
    QList<TextGridModel::Row> rows;
    for (const clearout::Candidate &c : m_listed)
        rows.append({c.key, c.shown, {}, -1});
    m_model->setRows(rows);
    registergrid::goTo(m_grid, row);
}

void ClearOutWindow::deleteListed()
{
    clearout::deleteListed(m_store, m_kind, clearout::listedKeys(m_store, m_kind));
    // The list again with the same date: what is still listed was kept,
    // declined or refused.
    buildList();
    // buildList has just switched to listing; this returns to choosing a date while the rows that
    // are left stay in the grid.
    setListing(false);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ClearOutWindow::cancelList()
{
    m_listed.clear();
    m_model->setRows({});
    clearout::writeList(m_store, m_kind, {});
    // Only the horse window resets the date, to today; the rider window keeps the date that was
    // typed.
    if (m_kind == clearout::Register::Horses)
        m_date->setDate(m_store.clock().today());
    setListing(false);
    m_date->setFocus(Qt::OtherFocusReason);
}

} // namespace rw
