/*
 * Presents ManualScoring as a modal dialog with a tab per class, the current class's details, and
 * a table backed by ManualScoringModel. The window owns the ManualScoring object and forwards
 * every edit and command to it. After each action it either reloads the model and puts the cursor
 * back on the same line, or rebuilds tabs and class. setUp must run before exec, because the
 * constructor only builds widgets. Enter, Tab and Down are handled by two filters, one for open
 * editors and one for the table itself.
 */
#include "manualscoringwindow.h"

#include "changedetailsdialog.h"
#include "datastore.h"
#include "formats.h"
#include "manualscoringmodel.h"
#include "newrecorddialog.h"
#include "riderhorseforms.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

using manualscoring::Column;

namespace {

// Enter in a cell being edited keeps the value and moves on, as Enter does
// between cells.
class EnterMovesDelegate : public QStyledItemDelegate {
public:
    EnterMovesDelegate(std::function<void()> moved, QObject *parent)
        : QStyledItemDelegate(parent), m_moved(std::move(moved))
    {
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return and Enter are taken before the editor sees them. The text is committed and
            // the editor is closed with NoHint, so the view picks no neighbour itself; the move is
            // left to m_moved.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto *editor = qobject_cast<QWidget *>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // Queued so the move runs after the view has handled closeEditor and the committed
                // value.
                QMetaObject::invokeMethod(parent(), m_moved, Qt::QueuedConnection);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void()> m_moved;
};

// Formats a judge as first name, surname and position in brackets. For example, "A", "B" and "C"
// give "A B (C)".
QString judgeLine(const ClassJudge &j)
{
    return j.firstName + QLatin1Char(' ') + j.surname + QStringLiteral(" (") + j.position + QLatin1Char(')');
}

} // namespace

ManualScoringWindow::ManualScoringWindow(DataStore &store, const TestLibrary &library, qint64 show, QWidget *parent)
    : QDialog(parent), m_store(store),
      m_grid(std::make_unique<manualscoring::ManualScoring>(store, library, show))
{
    setWindowTitle(manualscoring::kCaption);
    // Status texts from ManualScoring go to the status line under the table.
    m_grid->setStatus([this](const QString &text) { status(text); });

    m_showDate = new QLabel(this);
    m_showName = new QLabel(this);
    m_showLocation = new QLabel(this);
    auto *showBox = new QHBoxLayout;
    const auto addShowField = [&](const QString &caption, QLabel *value) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(value);
        showBox->addWidget(label);
        showBox->addWidget(value);
        showBox->addSpacing(24);
    };
    addShowField(tr("Date"), m_showDate);
    addShowField(tr("Name"), m_showName);
    addShowField(tr("Location"), m_showLocation);
    showBox->addStretch();

    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    connect(m_tabs, &QTabBar::currentChanged, this, &ManualScoringWindow::tabChosen);

    m_detailsCaption = new QLabel(this);
    m_details = new QLabel(this);
    m_details->setWordWrap(true);
    m_detailsCaption->setBuddy(m_details);

    m_model = new ManualScoringModel(*m_grid, this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // A typed key, a double-click or the edit key opens an editor; a single click only selects.
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    m_table->setItemDelegate(new EnterMovesDelegate([this] { moveAfterEnter(); }, this));
    // Compact rows: one font height plus 6 pixels.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses on the table while no editor is open go through eventFilter below.
    m_table->installEventFilter(this);
    connect(m_table, &QWidget::customContextMenuRequested, this, &ManualScoringWindow::showContextMenu);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse tracking makes the header viewport deliver MouseMove without a pressed button, so
    // eventFilter can set the cursor by whether a title sorts.
    header->viewport()->setMouseTracking(true);
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &ManualScoringWindow::titleClicked);
    // A right-click on the titles gives the menu for no cell. There, every command is disabled
    // except Autofit All Columns.
    connect(header, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        contextMenuFor({})->popup(m_table->horizontalHeader()->mapToGlobal(pos));
    });

    auto *hints = new QGridLayout;
    hints->addWidget(new QLabel(manualscoring::kSortHint, this), 0, 0);
    hints->addWidget(new QLabel(manualscoring::kRightClickHint, this), 1, 0);
    auto *redLetters = new QLabel(manualscoring::kRedLettersHint, this);
    redLetters->setStyleSheet(QStringLiteral("color: red;"));
    hints->addWidget(redLetters, 0, 1);
    auto *redCells = new QLabel(manualscoring::kRedCellsHint, this);
    redCells->setStyleSheet(QStringLiteral("background-color: red;"));
    hints->addWidget(redCells, 1, 1);

    m_save = new QPushButton(tr("&Save"), this);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_close = new QPushButton(tr("C&lose"), this);
    // No button becomes default, so Enter, which the table uses for moving, never presses Save.
    for (QPushButton *b : {m_save, m_cancel, m_close})
        b->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &ManualScoringWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &ManualScoringWindow::cancelChanges);
    // Close goes through reject and therefore through done, where ManualScoring may refuse.
    connect(m_close, &QPushButton::clicked, this, &ManualScoringWindow::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addLayout(hints);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);

    m_status = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setMaximumWidth(240);
    auto *statusBox = new QHBoxLayout;
    statusBox->addWidget(m_status, 1);
    statusBox->addWidget(m_progress);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(showBox);
    layout->addWidget(m_tabs);
    layout->addWidget(m_detailsCaption);
    layout->addWidget(m_details);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    layout->addLayout(statusBox);

    setTabOrder(m_tabs, m_table);
    setTabOrder(m_table, m_save);
    setTabOrder(m_save, m_cancel);
    setTabOrder(m_cancel, m_close);
    resize(1300, 680);
}

ManualScoringWindow::~ManualScoringWindow() = default;

bool ManualScoringWindow::setUp()
{
    // The bar shows 10 while ManualScoring builds the lines. On failure it stays there and no
    // label or tab is filled.
    m_progress->setValue(10);
    if (!m_grid->setUp())
        return false;
    m_progress->setValue(100);
    const ShowRow &show = m_grid->show();
    m_showDate->setText(formats::date(show.startDate));
    m_showName->setText(show.name);
    m_showLocation->setText(show.location);
    // refreshTabs comes before refreshClass, which selects the current tab. autofit comes last so
    // widths match the loaded lines.
    refreshTabs();
    refreshClass();
    autofit();
    status(tr("Working Records Set Up"));
    m_table->setFocus();
    return true;
}

void ManualScoringWindow::refreshTabs()
{
    // m_settingTabs silences tabChosen while tabs are removed and added. Each change of the
    // current tab emits currentChanged, which would otherwise ask ManualScoring to switch class.
    m_settingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const ClassRow &c : m_grid->classes())
        m_tabs->addTab(QStringLiteral("Class ") + c.identifier);
    m_tabs->setCurrentIndex(m_grid->currentTab());
    m_settingTabs = false;
}

// Shows the class ManualScoring calls current: the tab, the lines, the details caption and text,
// and the cursor at the first cell. With no current class, the details are blanked and the cursor
// is left alone.
void ManualScoringWindow::refreshClass()
{
    m_settingTabs = true;
    m_tabs->setCurrentIndex(m_grid->currentTab());
    m_settingTabs = false;
    m_model->reload();
    const ClassRow *c = m_grid->currentClass();
    if (!c) {
        m_detailsCaption->clear();
        m_details->clear();
        return;
    }
    m_detailsCaption->setText(QStringLiteral("Class ") + c->identifier + QStringLiteral(" Details:"));
    QStringList parts{formats::date(c->date), c->description, c->code};
    // No more than ClassRow::kMaxJudges judges are listed, even if numberOfJudges is larger.
    for (int k = 0; k < qMin(c->numberOfJudges, ClassRow::kMaxJudges); ++k)
        parts << judgeLine(c->judges[k]);
    // Empty parts are dropped so they leave no gap. For example, a date, an empty description and
    // a code give two parts joined by three spaces.
    parts.removeAll(QString());
    m_details->setText(parts.join(QStringLiteral("   ")));
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, 0));
}

void ManualScoringWindow::tabChosen(int tab)
{
    // This ignores tab changes made by refreshTabs and refreshClass themselves.
    if (m_settingTabs)
        return;
    if (!m_grid->chooseTab(tab)) {
        refreshClass(); // stays: the tab bar goes back
        return;
    }
    refreshClass();
}

void ManualScoringWindow::save()
{
    m_progress->setValue(10);
    const auto result = m_grid->save();
    // Only Saved::Done rebuilds the tabs from classes(). The current class is reloaded in every
    // case, and the bar ends at 100 after a finished save and at 0 otherwise.
    if (result.saved == manualscoring::ManualScoring::Saved::Done)
        refreshTabs();
    refreshClass();
    m_progress->setValue(result.saved == manualscoring::ManualScoring::Saved::Done ? 100 : 0);
}

void ManualScoringWindow::cancelChanges()
{
    // The view is refreshed only when ManualScoring reports that the changes were discarded;
    // otherwise nothing moves.
    if (m_grid->cancelChanges()) {
        refreshTabs();
        refreshClass();
    }
}

void ManualScoringWindow::done(int result)
{
    // Close, Esc and the title bar button all end here through reject. When mayClose says no, the
    // dialog stays open.
    if (!m_grid->mayClose())
        return;
    QDialog::done(result);
}

void ManualScoringWindow::status(const QString &text)
{
    m_status->setText(text);
}

int ManualScoringWindow::currentLine() const
{
    // Gives -1 when no cell is current, because lineAt rejects row -1.
    return m_model->lineAt(m_table->currentIndex().row());
}

// Finds the same working line again after a reload, since its grid row may differ once lines are
// sorted, marked or added. A line no longer shown leaves the cursor wherever the view put it. A
// negative column becomes 0.
void ManualScoringWindow::reloadKeeping(int line, int column)
{
    m_model->reload();
    const int row = m_model->rowOfLine(line);
    if (row >= 0)
        m_table->setCurrentIndex(m_model->index(row, qMax(column, 0)));
}

void ManualScoringWindow::moveAfterEnter()
{
    const QModelIndex i = m_table->currentIndex();
    if (!i.isValid())
        return;
    // Moves one column right and wraps to column 0 of the same row after the last one; it never
    // changes row.
    const int next = (i.column() + 1) % m_model->columnCount();
    m_table->setCurrentIndex(m_model->index(i.row(), next));
}

void ManualScoringWindow::titleClicked(int section)
{
    // Only columns that map to an order sort. The line under the cursor is read before setOrder so
    // it stays selected after the lines move.
    if (const auto order = manualscoring::orderOfColumn(Column(section))) {
        const int line = currentLine();
        m_grid->setOrder(*order);
        reloadKeeping(line, m_table->currentIndex().column());
    }
}

bool ManualScoringWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->horizontalHeader()->viewport() && event->type() == QEvent::MouseMove) {
        // logicalIndexAt gives -1 past the last title, which gets the forbidden cursor like
        // unsortable titles.
        const int section = m_table->horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent *>(event)->pos());
        m_table->horizontalHeader()->viewport()->setCursor(
            section >= 0 && manualscoring::orderOfColumn(Column(section)) ? Qt::PointingHandCursor
                                                                         : Qt::ForbiddenCursor);
    }
    // While a cell is edited its keys go to the editor, not to the table.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex i = m_table->currentIndex();
        // lastRow also holds with no rows, where the row is -1. So Down in an empty class offers a
        // new line; Tab does not, because the column -1 is never the last one.
        const bool lastRow = m_model->rowCount() == 0 || i.row() == m_model->rowCount() - 1;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveAfterEnter();
            return true;
        }
        // Down on the last row, or Tab on its last cell, asks ManualScoring to append a line. The
        // key is used up whether or not a line was added. For example, with 5 rows and the cursor
        // on row 4, Down appends instead of doing nothing.
        if (lastRow && (key->key() == Qt::Key_Down
                        || (key->key() == Qt::Key_Tab && i.column() == m_model->columnCount() - 1))) {
            if (const auto line = m_grid->askToAppend())
                reloadKeeping(*line, 0);
            return true;
        }
        // Tab elsewhere moves like Enter and wraps within the row, instead of leaving the table
        // for the buttons.
        if (key->key() == Qt::Key_Tab) {
            moveAfterEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QMenu *ManualScoringWindow::contextMenuFor(const QModelIndex &index)
{
    // Only one menu exists at a time. The previous one is deleted before a new one is built, so
    // repeated right-clicks don't pile up menus.
    delete m_menu;
    m_menu = new QMenu(this);
    const int line = index.isValid() ? m_model->lineAt(index.row()) : -1;
    // Column::Count stands for no column, so neither the rider test nor the horse test matches it.
    const Column column = index.isValid() ? Column(index.column()) : Column::Count;
    const bool onCell = line >= 0;
    const bool rider = onCell && manualscoring::isRiderColumn(column);
    const bool horse = onCell && manualscoring::isHorseColumn(column);
    const bool riderUnlinked = onCell && !m_grid->linkedRider(line);
    const bool horseUnlinked = onCell && !m_grid->linkedHorse(line);
    const auto add = [&](const QString &text, bool enabled, std::function<void()> run) {
        QAction *a = m_menu->addAction(text);
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, std::move(run));
    };
    // A cell shows only its own group: rider commands on rider columns and horse commands on horse
    // columns. The title row shows both groups, disabled. Insert and Find are enabled only while
    // that part of the line is unlinked.
    if (rider || !onCell) {
        add(QStringLiteral("Change Rider Details"), rider, [this, line] { changeRider(line); });
        add(QStringLiteral("Insert into Rider Database"), rider && riderUnlinked, [this, line] { insertRider(line); });
        add(QStringLiteral("Find Rider"), rider && riderUnlinked, [this, line] { findRider(line); });
        m_menu->addSeparator();
    }
    if (horse || !onCell) {
        add(QStringLiteral("Change Horse Details"), horse, [this, line] { changeHorse(line); });
        add(QStringLiteral("Insert into Horse Database"), horse && horseUnlinked, [this, line] { insertHorse(line); });
        add(QStringLiteral("Find Horse"), horse && horseUnlinked, [this, line] { findHorse(line); });
        m_menu->addSeparator();
    }
    // Builds one action per status. Each marks the line and reloads, because the status can change
    // the line's cells and marks.
    const auto status = [this, line](manualscoring::Status s) {
        return [this, line, s] {
            m_grid->markStatus(line, s);
            reloadKeeping(line, m_table->currentIndex().column());
        };
    };
    add(QStringLiteral("Combination Eliminated"), onCell, status(manualscoring::Status::Eliminated));
    add(QStringLiteral("Combination Retired"), onCell, status(manualscoring::Status::Retired));
    add(QStringLiteral("Combination Withdrawn"), onCell, status(manualscoring::Status::Withdrawn));
    add(QStringLiteral("Insert New Record"), onCell, [this] { insertNewRecord(); });
    // Always enabled, even on the title row.
    add(QStringLiteral("Autofit All Columns"), true, [this] { autofit(); });
    return m_menu;
}

void ManualScoringWindow::showContextMenu(const QPoint &pos)
{
    const QModelIndex index = m_table->indexAt(pos);
    if (index.isValid())
        m_table->setCurrentIndex(index);
    contextMenuFor(index)->popup(m_table->viewport()->mapToGlobal(pos));
}

void ManualScoringWindow::autofit()
{
    m_table->resizeColumnsToContents();
    // Room for a typed 100.00 or 1234.50 in the points columns, even while empty.
    const int points = m_table->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12;
    for (Column c : {Column::Percentage, Column::Total, Column::Penalty, Column::Collective, Column::StartTime})
        m_table->setColumnWidth(int(c), qMax(m_table->columnWidth(int(c)), points));
}

void ManualScoringWindow::changeRider(int line)
{
    const WorkingRecord row = m_grid->row(line);
    // A linked rider is changed in the register itself, through the rider form, after a Yes;
    // forgetRegisterRows then runs before the reload. An unlinked rider is changed only on this
    // line, through ChangeDetailsDialog.
    if (const auto rider = m_grid->linkedRider(line)) {
        // Only Yes goes on; No and Cancel both leave things as they are.
        if (m_store.prompts().confirm(QStringLiteral("Do you want to change the details of this Rider?"),
                                      Button::Yes | Button::No | Button::Cancel)
            != Button::Yes)
            return;
        RiderFormOptions options;
        options.currentRider = row.riderIndex;
        options.caption = QStringLiteral("Change Details for ") + rider->firstName + QLatin1Char(' ') + rider->surname;
        openRiderForm(this, m_store, options);
        m_grid->forgetRegisterRows();
        reloadKeeping(line, m_table->currentIndex().column());
        return;
    }
    ChangeDetailsDialog dialog(
        QStringLiteral("Change Rider Details"),
        {tr("Firstname"), tr("Surname"), tr("BD Number"), tr("TB Number"), tr("RC Number")},
        {row.riderFirstName, row.riderSurname, row.riderBDNumber, row.tbNumber, row.rcNumber},
        [](const QStringList &v) {
            RiderRow r;
            r.firstName = v.value(0);
            r.surname = v.value(1);
            return manualscoring::riderDetailsProblems(r);
        },
        m_store.prompts(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList v = dialog.values();
    RiderRow details;
    details.firstName = v.value(0);
    details.surname = v.value(1);
    details.bdNumber = v.value(2);
    details.tbNumber = v.value(3);
    details.rcNumber = v.value(4);
    m_grid->changeRider(line, details);
    reloadKeeping(line, m_table->currentIndex().column());
}

void ManualScoringWindow::changeHorse(int line)
{
    const WorkingRecord row = m_grid->row(line);
    // Same split as for riders: a linked horse goes to the horse form after a Yes, and an unlinked
    // one is edited on this line only.
    if (const auto horse = m_grid->linkedHorse(line)) {
        if (m_store.prompts().confirm(QStringLiteral("Do you want to change the details of this Horse?"),
                                      Button::Yes | Button::No | Button::Cancel)
            != Button::Yes)
            return;
        HorseFormOptions options;
        options.currentHorse = row.horseIndex;
        options.caption = QStringLiteral("Change Details for Horse: ") + horse->horseName;
        openHorseForm(this, m_store, options);
        m_grid->forgetRegisterRows();
        reloadKeeping(line, m_table->currentIndex().column());
        return;
    }
    ChangeDetailsDialog dialog(
        QStringLiteral("Change Horse Details"), {tr("Horse Name"), tr("Passport"), tr("BD Number")},
        {row.horseName, row.passportNumber, row.horseBDNumber},
        [](const QStringList &v) {
            // Only the horse name reaches horseDetailsProblems; passport and BD number are not
            // checked.
            HorseRow h;
            h.horseName = v.value(0);
            return manualscoring::horseDetailsProblems(h);
        },
        m_store.prompts(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList v = dialog.values();
    HorseRow details;
    details.horseName = v.value(0);
    details.horsePassportNumber = v.value(1);
    details.horseBDNumber = v.value(2);
    m_grid->changeHorse(line, details);
    reloadKeeping(line, m_table->currentIndex().column());
}

void ManualScoringWindow::insertRider(int line)
{
    const WorkingRecord row = m_grid->row(line);
    RiderFormOptions options;
    options.startOnNewRow = true;
    RiderRow prefill;
    prefill.firstName = row.riderFirstName;
    prefill.surname = row.riderSurname;
    prefill.bdNumber = row.riderBDNumber;
    prefill.tbNumber = row.tbNumber;
    prefill.rcNumber = row.rcNumber;
    options.prefill = prefill;
    options.caption = QStringLiteral("Insert Details for ") + row.riderFirstName + QLatin1Char(' ') + row.riderSurname;
    // A key of 0 or less means the form saved no rider, so the line stays unlinked. The reload
    // runs either way.
    if (const qint64 key = openRiderForm(this, m_store, options); key > 0)
        m_grid->linkRider(line, key);
    reloadKeeping(line, m_table->currentIndex().column());
}

void ManualScoringWindow::insertHorse(int line)
{
    const WorkingRecord row = m_grid->row(line);
    HorseFormOptions options;
    options.startOnNewRow = true;
    HorseRow prefill;
    prefill.horseName = row.horseName;
    prefill.horseBDNumber = row.horseBDNumber;
    prefill.horsePassportNumber = row.passportNumber;
    options.prefill = prefill;
    options.caption = QStringLiteral("Insert Details for ") + row.horseName;
    // As with riders, a key of 0 or less leaves the horse unlinked.
    if (const qint64 key = openHorseForm(this, m_store, options); key > 0)
        m_grid->linkHorse(line, key);
    reloadKeeping(line, m_table->currentIndex().column());
}

void ManualScoringWindow::findRider(int line)
{
    const WorkingRecord row = m_grid->row(line);
    // An exact register match links the line at once without a dialog. Only when there is none is
    // the search form opened with the line's own values.
    qint64 key = m_grid->exactRider(row).value_or(0);
    if (key == 0) {
        RiderRow given;
        given.firstName = row.riderFirstName;
        given.surname = row.riderSurname;
        given.bdNumber = row.riderBDNumber;
        given.tbNumber = row.tbNumber;
        given.rcNumber = row.rcNumber;
        key = rw::findRider(this, m_store, given);
    }
    if (key > 0)
        m_grid->linkRider(line, key);
    reloadKeeping(line, m_table->currentIndex().column());
}

void ManualScoringWindow::findHorse(int line)
{
    const WorkingRecord row = m_grid->row(line);
    // Same order as findRider: an exact match first, then the search form only if needed.
    qint64 key = m_grid->exactHorse(row).value_or(0);
    if (key == 0) {
        HorseRow given;
        given.horseName = row.horseName;
        given.horseBDNumber = row.horseBDNumber;
        given.horsePassportNumber = row.passportNumber;
        key = rw::findHorse(this, m_store, given);
    }
    if (key > 0)
        m_grid->linkHorse(line, key);
    reloadKeeping(line, m_table->currentIndex().column());
}

void ManualScoringWindow::insertNewRecord()
{
    NewRecordDialog dialog(*m_grid, m_store.prompts(), this);
    // Cancel, and an accepted dialog that produced no record, both add nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.record())
        return;
    const int line = m_grid->addRow(*dialog.record());
    // The new line is selected in its first column.
    reloadKeeping(line, 0);
}

} // namespace rw
