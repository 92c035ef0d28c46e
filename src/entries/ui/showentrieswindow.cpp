/*
 * Shows one show in a dialog with three grids: a single-row grid of the show, its entries, and the
 * class entries of whichever entry is current. Each command can be reached from a context-menu
 * action and a button, and two of them also from a double-click, all wired to the same slots. Each
 * slot checks the selection, opens a modal dialog or calls a showentries helper, then reads the
 * grids again. reload rebuilds the show and entry grids and picks the current entry.
 * showClassEntries fills the lower grid for the current entry, and it runs again whenever the
 * current row moves once the constructor has connected it.
 */
#include "showentrieswindow.h"

#include "activationreload.h"
#include "classchooserdialog.h"
#include "classentryeditdialog.h"
#include "datastore.h"
#include "entrygrids.h"
#include "gridview.h"
#include "showentries.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// Turning off auto-default keeps a focused button from becoming the dialog's default, so pressing
// Enter in a grid does not fire a command or close the window.
QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

// The action is parented to the view, so it is destroyed with that grid. The receiver is cast to
// ShowEntriesWindow because the slot pointer belongs to that class.
void addMenu(QTableView *view, const QString &text, QObject *receiver, void (ShowEntriesWindow::*slot)())
{
    auto *a = new QAction(text, view);
    QObject::connect(a, &QAction::triggered, static_cast<ShowEntriesWindow *>(receiver), slot);
    view->addAction(a);
}

} // namespace

ShowEntriesWindow::ShowEntriesWindow(DataStore &store, int showIndex, TestChooser &chooser, EntryWindowHooks hooks,
                                     QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex), m_chooser(chooser), m_hooks(std::move(hooks))
{
    setWindowTitle(showentries::kCaption);
    m_showModel = new TextGridModel(entrygrids::showHeadings(), this);
    m_showGrid = gridview::make(m_showModel, QAbstractItemView::NoSelection, this);
    m_showGrid->setFocusPolicy(Qt::NoFocus);
    // The grid is tall enough for the header, exactly one row and a 4-pixel margin; with a
    // 30-pixel header and 24-pixel rows it is 58 pixels high.
    m_showGrid->setFixedHeight(m_showGrid->horizontalHeader()->sizeHint().height()
                               + m_showGrid->verticalHeader()->defaultSectionSize() + 4);
    m_entryModel = new TextGridModel(entrygrids::entryHeadings(), this);
    m_entries = gridview::make(m_entryModel, QAbstractItemView::ExtendedSelection, this);
    m_classEntryModel = new TextGridModel(entrygrids::entryClassHeadings(), this);
    m_classEntries = gridview::make(m_classEntryModel, QAbstractItemView::ExtendedSelection, this);

    addMenu(m_entries, tr("Insert New Entries"), this, &ShowEntriesWindow::insertEntry);
    addMenu(m_entries, tr("Edit Current Entry"), this, &ShowEntriesWindow::editEntry);
    addMenu(m_entries, tr("Add Current Entry to a Class"), this, &ShowEntriesWindow::addToClass);
    addMenu(m_entries, tr("Delete Current Entry"), this, &ShowEntriesWindow::deleteEntries);
    addMenu(m_classEntries, tr("Edit Class Entry"), this, &ShowEntriesWindow::editClassEntry);
    addMenu(m_classEntries, tr("Remove Highlighted Entry From Class"), this, &ShowEntriesWindow::removeFromClass);
    // A double-click on an entry opens the class chooser for the selected entries, and a
    // double-click on a class entry opens its editor.
    connect(m_entries, &QTableView::doubleClicked, this, &ShowEntriesWindow::addToClass);
    connect(m_classEntries, &QTableView::doubleClicked, this, &ShowEntriesWindow::editClassEntry);

    auto *insert = button(QStringLiteral("&Insert New Entry"), this);
    auto *edit = button(QStringLiteral("&Edit Entry"), this);
    auto *add = button(QStringLiteral("&Add Entry to Class"), this);
    auto *remove = button(QStringLiteral("&Delete Entry"), this);
    auto *editClass = button(QStringLiteral("Edit Entry Details "), this);
    auto *removeClass = button(QStringLiteral("Remove Highlighted Entry From Class"), this);
    auto *close = button(tr("Clo&se"), this);
    connect(insert, &QPushButton::clicked, this, &ShowEntriesWindow::insertEntry);
    connect(edit, &QPushButton::clicked, this, &ShowEntriesWindow::editEntry);
    connect(add, &QPushButton::clicked, this, &ShowEntriesWindow::addToClass);
    connect(remove, &QPushButton::clicked, this, &ShowEntriesWindow::deleteEntries);
    connect(editClass, &QPushButton::clicked, this, &ShowEntriesWindow::editClassEntry);
    connect(removeClass, &QPushButton::clicked, this, &ShowEntriesWindow::removeFromClass);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Another desk may change the entries: read again on activation and on Refresh.
    auto *reloads = new ActivationReload(this, [this] { reload(); }, {m_entries, m_classEntries});
    auto *refresh = button(tr("Re&fresh"), this);
    connect(refresh, &QPushButton::clicked, reloads, &ActivationReload::reloadNow);

    auto *entryButtons = new QHBoxLayout;
    for (QPushButton *b : {insert, edit, add, remove, refresh})
        entryButtons->addWidget(b);
    entryButtons->addStretch();
    auto *classButtons = new QHBoxLayout;
    classButtons->addWidget(editClass);
    classButtons->addWidget(removeClass);
    classButtons->addStretch();
    classButtons->addWidget(close);

    auto *entriesLabel = new QLabel(tr("E&ntries"), this);
    entriesLabel->setBuddy(m_entries);
    auto *classesLabel = new QLabel(tr("Classes Ente&red"), this);
    classesLabel->setBuddy(m_classEntries);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_showGrid);
    layout->addWidget(entriesLabel);
    layout->addWidget(m_entries, 3);
    layout->addLayout(entryButtons);
    layout->addWidget(classesLabel);
    layout->addWidget(m_classEntries, 2);
    layout->addLayout(classButtons);
    resize(1300, 700);

    // The first load runs before currentRowChanged is connected, so setting the first current row
    // here does not refresh the class grid a second time; reload already calls showClassEntries
    // itself.
    reload();
    connect(m_entries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ShowEntriesWindow::showClassEntries);
    m_entries->setFocus();
}

// The offer of a first entry runs as its own modal insert window. The main window opens only if
// readyToShow agrees afterwards, so the command can end there.
void ShowEntriesWindow::openFor(DataStore &store, int showIndex, TestChooser &chooser, const EntryWindowHooks &hooks,
                                QWidget *parent)
{
    if (showentries::offerFirstEntry(store, showIndex)) {
        EntryManagementWindow first(store, showIndex, EntryMode::Insert, 0, chooser, hooks, parent);
        first.exec();
    }
    if (!showentries::readyToShow(store, showIndex))
        return;
    ShowEntriesWindow window(store, showIndex, chooser, hooks, parent);
    window.exec();
}

// If the show row can no longer be read, the show grid keeps its old contents. A positive
// keepBridle is looked up by key; qMax turns a negative row from that lookup into the first row,
// which is also what zero gives.
void ShowEntriesWindow::reload(qint64 keepBridle)
{
    if (const auto show = ShowRow::read(m_store.db(), m_show))
        m_showModel->setRows(entrygrids::showRows(*show));
    m_entryModel->setRows(entrygrids::entryRows(ShowEntry::ofShow(m_store.db(), m_show)));
    const int row = keepBridle > 0 ? m_entryModel->rowOfKey(keepBridle) : 0;
    if (m_entryModel->rowCount() > 0)
        m_entries->setCurrentIndex(m_entryModel->index(qMax(row, 0), 0));
    showClassEntries();
}

void ShowEntriesWindow::showClassEntries()
{
    // With no current entry the bridle is 0, and the class grid is cleared instead of being
    // queried.
    const int bridle = currentBridle();
    m_classEntryModel->setRows(bridle > 0 ? entrygrids::entryClassRows(m_store.db(), m_show, bridle)
                                          : entrygrids::Rows{});
}

int ShowEntriesWindow::currentBridle() const
{
    const QModelIndex current = m_entries->currentIndex();
    // This is the key of the current row, not of the selection, and 0 when no row is current.
    return current.isValid() ? int(m_entryModel->key(current.row())) : 0;
}

void ShowEntriesWindow::insertEntry()
{
    EntryManagementWindow window(m_store, m_show, EntryMode::Insert, 0, m_chooser, m_hooks, this);
    window.exec();
    // Reloading to the bridle number the form ended with makes the new entry current; a form left
    // at 0 falls back to the first row.
    reload(window.form().bridleNumber());
}

void ShowEntriesWindow::editEntry()
{
    const QList<qint64> selected = gridview::selectedKeys(m_entries);
    // oneEntryToEdit decides from the selected count whether editing goes ahead. Only the first
    // selected key is edited, and it is kept current after the reload.
    if (!showentries::oneEntryToEdit(m_store.prompts(), int(selected.size())))
        return;
    EntryManagementWindow window(m_store, m_show, EntryMode::Edit, int(selected.first()), m_chooser, m_hooks, this);
    window.exec();
    reload(selected.first());
}

void ShowEntriesWindow::addToClass()
{
    const QList<qint64> selected = gridview::selectedKeys(m_entries);
    if (!showentries::anySelected(m_store.prompts(), int(selected.size())))
        return;
    // One chooser dialog opens per selected entry, in the order selectedKeys returns them. An
    // entry that no longer reads from the store is skipped without a message.
    for (qint64 bridle : selected) {
        const auto entry = ShowEntry::read(m_store.db(), m_show, bridle);
        if (!entry)
            continue;
        ClassChooserDialog chooser(m_store, *entry, m_chooser, this);
        chooser.exec();
    }
    // Clearing the selection leaves the current row alone, so the class grid refreshed next still
    // belongs to the same entry.
    m_entries->clearSelection();
    showClassEntries();
}

void ShowEntriesWindow::deleteEntries()
{
    const QList<qint64> selected = gridview::selectedKeys(m_entries);
    if (!showentries::anySelected(m_store.prompts(), int(selected.size())))
        return;
    QList<int> bridles;
    for (qint64 b : selected)
        bridles << int(b);
    showentries::deleteEntries(m_store, m_show, bridles);
    // No key is kept because the deleted rows are gone, so the first row becomes current.
    reload();
}

void ShowEntriesWindow::editClassEntry()
{
    const QList<qint64> selected = gridview::selectedKeys(m_classEntries);
    // The check receives the class grid's row count as well as the selected count.
    if (!showentries::oneClassEntryToEdit(m_store.prompts(), int(selected.size()), m_classEntryModel->rowCount()))
        return;
    ClassEntryEditDialog::editClassEntry(m_store, selected.first(), m_chooser, this);
    showClassEntries();
}

void ShowEntriesWindow::removeFromClass()
{
    const QList<qint64> selected = gridview::selectedKeys(m_classEntries);
    if (!showentries::anySelected(m_store.prompts(), int(selected.size())))
        return;
    // All selected class entries are removed in one call, and then only the class grid is read
    // again.
    showentries::removeClassEntries(m_store, selected);
    showClassEntries();
}

} // namespace rw
