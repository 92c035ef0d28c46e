/*
 * A modal show chooser: a single-selection, read-only table of shows, with record-navigator
 * buttons that move the current row and a Select button. Double-click, Enter in the table and
 * Select all go through chooseCurrent, which records the show index of the current row and
 * accepts; Close and Escape reject and leave nothing chosen. ShowChooserWindow builds the dialog
 * from the database's shows newest first and returns the chosen show or nothing.
 */
#include "showchooserdialog.h"

#include "showlistmodel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace rw {

ShowChooserDialog::ShowChooserDialog(const QList<ShowListRow> &shows, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    m_model = new ShowListModel(this);
    m_model->setShows(shows);

    auto *note = new QLabel(QStringLiteral("To select double click on required Show"), this);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->resizeColumnsToContents();
    m_view->horizontalHeader()->setSectionResizeMode(ShowListModel::kNameColumn, QHeaderView::Stretch);
    // The dialog filters the table's keys so Return and Enter choose the current row.
    m_view->installEventFilter(this);
    note->setBuddy(m_view);
    connect(m_view, &QTableView::doubleClicked, this, &ShowChooserDialog::chooseCurrent);

    // First, previous, next and last, as on a record navigator.
    auto *navigator = new QHBoxLayout;
    struct Nav {
        QString text;
        QString tip;
        std::function<int()> row;
    };
    // Each row function runs at click time and moveTo clamps its result: on the first row "<"
    // gives -1 and stays at 0; with no current row ">" gives 0.
    const QList<Nav> navs = {
        {QStringLiteral("|<"), tr("First show"), [] { return 0; }},
        {QStringLiteral("<"), tr("Previous show"), [this] { return m_view->currentIndex().row() - 1; }},
        {QStringLiteral(">"), tr("Next show"), [this] { return m_view->currentIndex().row() + 1; }},
        {QStringLiteral(">|"), tr("Last show"), [this] { return m_model->rowCount() - 1; }},
    };
    for (const Nav &n : navs) {
        auto *b = new QToolButton(this);
        b->setText(n.text);
        b->setToolTip(n.tip);
        b->setAccessibleName(n.tip);
        // The buttons never take focus, so the table keeps it and Enter still reaches the filter.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, row = n.row] { moveTo(row()); });
        navigator->addWidget(b);
    }
    navigator->addStretch();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *select = buttons->addButton(tr("&Select"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    select->setDefault(true);
    connect(select, &QPushButton::clicked, this, &ShowChooserDialog::chooseCurrent);
    connect(buttons, &QDialogButtonBox::rejected, this, &ShowChooserDialog::reject);
    // With no shows Select starts disabled; the other routes find no valid row and choose nothing.
    select->setEnabled(m_model->rowCount() > 0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_view);
    layout->addLayout(navigator);
    layout->addWidget(buttons);
    resize(900, 480);

    moveTo(0);
    m_view->setFocus();
}

void ShowChooserDialog::moveTo(int row)
{
    if (m_model->rowCount() == 0)
        return;
    // Clamped into the table's rows; an empty table returns earlier, so the bound is never below
    // zero.
    row = qBound(0, row, m_model->rowCount() - 1);
    m_view->setCurrentIndex(m_model->index(row, 0));
    m_view->selectRow(row);
}

void ShowChooserDialog::chooseCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    // The model maps the row to the show index that chosenShow returns.
    m_chosen = m_model->showIndex(current.row());
    accept();
}

bool ShowChooserDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseCurrent();
            // Consumed so the key is not also passed on for the dialog's own handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<qint64> ShowChooserWindow::chooseShow(const QString &caption)
{
    ShowChooserDialog dialog(showselection::showsNewestFirst(m_db), caption, m_parent);
    // Only chooseCurrent accepts the dialog, so an accepted result always carries a chosen show.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenShow();
}

} // namespace rw
