/*
 * Shows a show's running order in a modal dialog with a column of command buttons, colour legend
 * buttons that also run commands, a context menu, and two panels below the grid: conflict-check
 * results and the current entry's classes, never both at once. Each command reads the current
 * row's key (its fcc), hands it to runningorder or conflicts, then rebuilds the grid from
 * startgrid::rows and reselects a row by key. Move mode lives in m_move: markMove sets it, and a
 * successful paste, cancelMove or resetAll clears it. After each change, updateCommands enables
 * either m_moveOff or m_moveOn. openFor prepares the show through runningorder::open before the
 * dialog is built, and done closes it again.
 */
#include "starttimeswindow.h"

#include "activationreload.h"
#include "classentryrow.h"
#include "datastore.h"
#include "entryselectiondialog.h"
#include "formats.h"
#include "minutesdialog.h"
#include "rowgrid.h"
#include "showclasses.h"
#include "showrow.h"
#include "startgrid.h"
#include "textgridmodel.h"

#include <QApplication>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// Turns a row's colour tag into a background colour for BackgroundRole only, so text and every
// other role keep the model's defaults. An unknown or empty tag gives an empty QVariant and the
// default background. These colours match the legend buttons built in the constructor, so a change
// here needs the same change there.
QVariant paintRow(const QString &colour, int role)
{
    if (role != Qt::BackgroundRole)
        return {};
    if (colour == startgrid::kWithdrawnColour)
        return QColor(Qt::green);
    if (colour == startgrid::kTeaColour)
        return QColor(128, 128, 0);
    if (colour == startgrid::kLunchColour)
        return QColor(Qt::yellow);
    if (colour == conflicts::kConflict)
        return QColor(Qt::red);
    return {};
}

// A legend entry in its rows' colour that also runs the command for such a
// row: withdraw, insert a tea break, insert a lunch break.
QPushButton *legendButton(const QString &text, const QColor &colour, QWidget *parent)
{
    // Not auto-default, so pressing Enter in the dialog does not run the command tied to this
    // legend.
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::ButtonText, Qt::black);
    b->setPalette(p);
    return b;
}

// Row height is the font's line height plus 6 pixels. setGridFont applies the same formula, so
// rows keep their spacing after the font changes.
QTableView *makeGrid(TextGridModel *model, QWidget *parent)
{
    QTableView *grid = newRowGrid(model, parent);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

} // namespace

StartTimesWindow::StartTimesWindow(DataStore &store, qint64 showIndex, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex)
{
    // If the show row cannot be read, the title ends after "on " with no date.
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    setWindowTitle(QStringLiteral("Start Time Manipulation") + QStringLiteral(" for the show on ")
                   + (show ? formats::date(show->startDate) : QString()));

    // The running order and the conflict table share startgrid::headings and paintRow. That keeps
    // column indexes consistent between the two, including column 3, which is the one made
    // current.
    m_model = new TextGridModel(startgrid::headings(), this);
    m_model->setColourPainter(paintRow);
    m_grid = makeGrid(m_model, this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setToolTip(QStringLiteral("Right click on an entry to see all the available options, or use buttons on the left"));

    auto *buttons = new QVBoxLayout;
    // Adds a left-column button wired to a slot and returns it, so the caller can put it into
    // m_moveOff or m_moveOn or keep it. The order of calls is the order on screen, which is why
    // the move-only buttons sit between Move Entry and Delete Entry.
    auto button = [&](const QString &text, void (StartTimesWindow::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    m_moveOff << button(tr("Insert &Tea Break"), &StartTimesWindow::insertTeaBreak)
              << button(tr("Insert &Lunch Break"), &StartTimesWindow::insertLunchBreak)
              << button(QStringLiteral("&Move Entry"), &StartTimesWindow::markMove);
    m_moveOn << button(QStringLiteral("Paste &After"), &StartTimesWindow::pasteAfter)
             << button(QStringLiteral("Paste &Before"), &StartTimesWindow::pasteBefore)
             << button(QStringLiteral("&Cancel Move"), &StartTimesWindow::cancelMove);
    m_moveOff << button(QStringLiteral("&Delete Entry"), &StartTimesWindow::deleteEntry)
              << button(tr("&Withdraw Entry"), &StartTimesWindow::withdrawEntry)
              << button(tr("&Fill Empty Slot"), &StartTimesWindow::fillSlot)
              << button(tr("&Horse Conflicts"), &StartTimesWindow::checkHorses)
              << button(tr("R&ider Conflicts"), &StartTimesWindow::checkRiders);
    // These buttons go into neither move list, so they stay enabled while an entry is being moved.
    button(tr("Bridle &Number Conflicts"), &StartTimesWindow::checkBridleNumbers);
    button(tr("Rider Wait Tim&e"), &StartTimesWindow::checkWaitTime);
    button(tr("Reset all &Start Times"), &StartTimesWindow::resetAll);
    m_classesButton = button(tr("Entr&y's Classes"), &StartTimesWindow::toggleEntryClasses);
    button(tr("Grid F&ont Size"), &StartTimesWindow::chooseGridFont);
    button(tr("&Refresh"), &StartTimesWindow::refreshKeepingPlace);
    buttons->addStretch();
    auto *close = new QPushButton(tr("Close"), this);
    close->setAutoDefault(false);
    // Close goes through accept and therefore through done, which closes the running order.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);

    // The conflict panel below the running order.
    m_conflictPanel = new QWidget(this);
    auto *panel = new QVBoxLayout(m_conflictPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    m_conflictHeading = new QLabel(m_conflictPanel);
    panel->addWidget(m_conflictHeading);
    panel->addWidget(new QLabel(conflicts::kNote, m_conflictPanel));
    panel->addWidget(new QLabel(QStringLiteral("Double clicking  on a row below will locate that Entry in the table "
                                               "above to enable Start Times to be changed."),
                                m_conflictPanel));
    // Conflict rows tagged conflicts::kConflict are painted red by the same painter the running
    // order uses.
    m_conflictModel = new TextGridModel(startgrid::headings(), this);
    m_conflictModel->setColourPainter(paintRow);
    m_conflictGrid = makeGrid(m_conflictModel, m_conflictPanel);
    panel->addWidget(m_conflictGrid);
    auto *panelButtons = new QHBoxLayout;
    // Next, Recheck and Close Table all act on this window, not on the panel.
    for (const auto &[text, slot] : {std::pair{QStringLiteral("Next"), &StartTimesWindow::nextConflict},
                                     std::pair{QStringLiteral("Recheck"), &StartTimesWindow::recheck},
                                     std::pair{QStringLiteral("Close Table"), &StartTimesWindow::closeConflicts}}) {
        auto *b = new QPushButton(text, m_conflictPanel);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        panelButtons->addWidget(b);
    }
    panelButtons->addStretch();
    panel->addLayout(panelButtons);
    // The panel stays hidden until runCheck finds at least one marked ride.
    m_conflictPanel->hide();
    // A double click jumps to the same entry in the running order through locateConflictRow.
    connect(m_conflictGrid, &QTableView::doubleClicked, this, &StartTimesWindow::locateConflictRow);

    // The panel of the current entry's classes, below the running order.
    m_classesPanel = new QWidget(this);
    auto *classes = new QVBoxLayout(m_classesPanel);
    classes->setContentsMargins(0, 0, 0, 0);
    m_classesHeading = new QLabel(m_classesPanel);
    classes->addWidget(m_classesHeading);
    m_classesModel = new TextGridModel(startgrid::entryClassHeadings(), this);
    m_classesGrid = makeGrid(m_classesModel, m_classesPanel);
    // The grid never scrolls vertically; showEntryClasses sets its height to fit its rows instead.
    m_classesGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    classes->addWidget(m_classesGrid);
    auto *classesButtons = new QHBoxLayout;
    auto *closeClasses = new QPushButton(QStringLiteral("Close"), m_classesPanel);
    closeClasses->setAutoDefault(false);
    connect(closeClasses, &QPushButton::clicked, m_classesPanel, &QWidget::hide);
    classesButtons->addWidget(closeClasses);
    classesButtons->addStretch();
    classes->addLayout(classesButtons);
    m_classesPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum); // as tall as its rows
    m_classesPanel->hide();
    // Double-clicking one of the entry's classes selects that key in the running order. selectFcc
    // ignores a key that the running order does not hold.
    connect(m_classesGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        selectFcc(m_classesModel->key(index.row()));
        m_grid->setFocus();
    });
    // While the classes panel is open, it is rebuilt for each new current row of the running
    // order. While it is closed, nothing is read.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_classesPanel->isVisible())
            showEntryClasses();
    });
    // The filter sits on all three grids, so the Ctrl font keys work whichever grid has focus.
    for (QTableView *grid : {m_grid, m_conflictGrid, m_classesGrid})
        grid->installEventFilter(this);

    auto *legends = new QHBoxLayout;
    legends->addStretch();
    // The legend colours repeat paintRow's colours so each button matches the rows it describes.
    const std::pair<QPushButton *, void (StartTimesWindow::*)()> legendCommands[] = {
        {legendButton(showclasses::kLegendWithdrawn, QColor(Qt::green), this), &StartTimesWindow::withdrawEntry},
        {legendButton(showclasses::kLegendTea, QColor(128, 128, 0), this), &StartTimesWindow::insertTeaBreak},
        {legendButton(showclasses::kLegendLunch, QColor(Qt::yellow), this), &StartTimesWindow::insertLunchBreak}};
    for (const auto &[legend, slot] : legendCommands) {
        connect(legend, &QPushButton::clicked, this, slot);
        legends->addWidget(legend);
        m_moveOff << legend; // as their buttons: not while an entry is being moved
    }

    // The grid and the conflict panel share height 3 to 2. The classes panel has no stretch and
    // relies on the fixed grid height that showEntryClasses sets.
    auto *right = new QVBoxLayout;
    right->addLayout(legends);
    right->addWidget(m_grid, 3);
    right->addWidget(m_conflictPanel, 2);
    right->addWidget(m_classesPanel);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(right, 1);

    // The menu is built again on every request, so its enabled states follow the current m_move
    // and panel visibility.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        const QList<std::pair<QString, void (StartTimesWindow::*)()>> items{
            {QStringLiteral("Insert Tea Break"), &StartTimesWindow::insertTeaBreak},
            {QStringLiteral("Insert Lunch Break"), &StartTimesWindow::insertLunchBreak},
            {QStringLiteral("Move This Entry"), &StartTimesWindow::markMove},
            {QStringLiteral("Place moved entry after this entry"), &StartTimesWindow::pasteAfter},
            {QStringLiteral("Place moved entry before this entry"), &StartTimesWindow::pasteBefore},
            {QStringLiteral("Cancel Move"), &StartTimesWindow::cancelMove},
            {QStringLiteral("Delete This Entry"), &StartTimesWindow::deleteEntry},
            {QStringLiteral("Check for same horse conflict "), &StartTimesWindow::checkHorses},
            {QStringLiteral("Check for same rider conflict"), &StartTimesWindow::checkRiders},
            {QStringLiteral("Check for Bridle Number Conflict"), &StartTimesWindow::checkBridleNumbers},
            {QStringLiteral("Check Rider Wait Time"), &StartTimesWindow::checkWaitTime},
            {QStringLiteral("Reset all Start Times to default"), &StartTimesWindow::resetAll},
            {QStringLiteral("Withdraw this entry from this class"), &StartTimesWindow::withdrawEntry},
            {QStringLiteral("Insert existing entry into an empty slot"), &StartTimesWindow::fillSlot},
            {QStringLiteral("Toggle view this entry's classes"), &StartTimesWindow::toggleEntryClasses},
            {QStringLiteral("Change grid font size"), &StartTimesWindow::chooseGridFont}};
        for (const auto &[text, slot] : items) {
            QAction *a = menu.addAction(text, this, slot);
            // Paste After, Paste Before and Cancel Move are enabled only while moving. Move,
            // Delete, both breaks and the horse and rider checks are enabled only while not
            // moving. Every other item stays enabled either way.
            const bool moving = m_move.has_value();
            const bool moveOnly = slot == &StartTimesWindow::pasteAfter || slot == &StartTimesWindow::pasteBefore
                || slot == &StartTimesWindow::cancelMove;
            const bool offInMove = slot == &StartTimesWindow::markMove || slot == &StartTimesWindow::deleteEntry
                || slot == &StartTimesWindow::insertTeaBreak || slot == &StartTimesWindow::insertLunchBreak
                || slot == &StartTimesWindow::checkHorses || slot == &StartTimesWindow::checkRiders;
            a->setEnabled(moveOnly ? moving : offInMove ? !moving : true);
            // This keeps the classes toggle off while the conflict panel is shown, in step with
            // toggleEntryClasses and the button that runCheck disables.
            if (slot == &StartTimesWindow::toggleEntryClasses)
                a->setEnabled(!m_conflictPanel->isVisible());
        }
        // The request's point is in the grid's viewport coordinates, so it is mapped from the
        // viewport to place the menu under the cursor.
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });

    // Another desk may change the running order: read again on activation.
    m_reload = new ActivationReload(this, [this] { refresh(); }, {m_grid});

    resize(1300, 700);
    // refresh fills the grid before updateCommands sets the first enabled states; with no move
    // pending, the move-only buttons start disabled.
    refresh();
    updateCommands();
    m_grid->setFocus();
}

// Refusal checks run before any work. A refusal is shown as information and returns false without
// a window.
bool StartTimesWindow::openFor(DataStore &store, qint64 showIndex, QWidget *parent,
                               const std::function<void(const QString &)> &status)
{
    if (const std::optional<QString> refusal = runningorder::openingRefusal(store.db(), showIndex)) {
        store.prompts().information(*refusal);
        return false;
    }
    if (status) {
        status(runningorder::kPreparing);
        // Painted before the work starts, which holds the event loop.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // If preparing fails, the window is never built, so runningorder::close in done only ever
    // follows a successful open. The status text is cleared on both paths.
    const Outcome prepared = runningorder::open(store, showIndex);
    QApplication::restoreOverrideCursor();
    if (status)
        status(QString());
    if (prepared != Outcome::Done)
        return false;
    // The dialog lives on the stack and exec blocks until it closes. The result is true whether it
    // was accepted or rejected.
    StartTimesWindow window(store, showIndex, parent);
    window.exec();
    return true;
}

// Close, Escape and accept all end in done, so every successful openFor is matched by
// runningorder::close.
void StartTimesWindow::done(int result)
{
    runningorder::close(m_store, m_show);
    QDialog::done(result);
}

// Callers treat a key of 0 as "no current entry" and do nothing.
qint64 StartTimesWindow::currentFcc() const
{
    return m_model->key(m_grid->currentIndex().row());
}

// An unknown key (rowOfKey below 0) leaves the current cell where it was. A known key makes column
// 3 of its row current.
void StartTimesWindow::selectFcc(qint64 fcc)
{
    const int row = m_model->rowOfKey(fcc);
    if (row >= 0)
        m_grid->setCurrentIndex(m_model->index(row, 3));
}

void StartTimesWindow::refresh()
{
    // The key is taken before setRows replaces the rows, because row positions can shift. The
    // entry is then found again by key, not by row number.
    const qint64 current = currentFcc();
    m_model->setRows(startgrid::rows(m_store.db(), m_show));
    m_grid->resizeColumnsToContents();
    if (current != 0)
        selectFcc(current);
    // If the old entry is gone or none was current, the first row becomes current, provided there
    // are rows.
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 3));
}

void StartTimesWindow::refreshKeepingPlace()
{
    // Goes through the ActivationReload built with refresh as its action and the main grid as the
    // view to keep in place.
    m_reload->reloadNow();
}

// This must run after every change to m_move, or the buttons would show the wrong mode.
void StartTimesWindow::updateCommands()
{
    for (QPushButton *b : std::as_const(m_moveOff))
        b->setEnabled(!m_move);
    for (QPushButton *b : std::as_const(m_moveOn))
        b->setEnabled(m_move.has_value());
}

// Does nothing without a current entry or while a move is pending. The break goes after the
// current entry.
void StartTimesWindow::insertBreak(runningorder::BreakKind kind)
{
    const qint64 after = currentFcc();
    if (after == 0 || m_move)
        return;
    // The dialog proposes the default length for this kind of break and filters keys and refuses
    // bad lengths through runningorder's rules. Cancel returns nothing and inserts nothing.
    const std::optional<int> minutes = MinutesDialog::ask(
        m_store.prompts(), QStringLiteral("Break Length"), QStringLiteral("Insert the length of the Break in whole minutes"),
        runningorder::defaultBreakLength(m_store.db(), m_show, kind), runningorder::minutesKey,
        runningorder::breakLengthProblem, this);
    if (!minutes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<qint64> fcc = runningorder::insertBreak(m_store, m_show, after, kind, *minutes);
    QApplication::restoreOverrideCursor();
    refresh();
    // The new break is selected only when insertBreak returns its key. Otherwise refresh keeps the
    // previous entry.
    if (fcc)
        selectFcc(*fcc);
}

void StartTimesWindow::markMove()
{
    const qint64 fcc = currentFcc();
    if (fcc == 0)
        return;
    // The mark is a snapshot from markForMove. It stays until a successful paste, a refused paste
    // of an entry that can no longer be marked, cancelMove or resetAll.
    m_move = runningorder::markForMove(m_store.db(), fcc);
    updateCommands();
}

void StartTimesWindow::paste(runningorder::Placement placement)
{
    if (!m_move)
        return;
    // The mark is copied because m_move may be reset below, and mark.fcc is still needed to
    // reselect the moved entry.
    const runningorder::MoveMark mark = *m_move;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome o = runningorder::move(m_store, m_show, mark, currentFcc(), placement);
    QApplication::restoreOverrideCursor();
    // A refused paste keeps move mode, so another target can be tried, unless marking the same key
    // again now yields a mark whose fcc is 0. Any outcome other than Done or Refused keeps move
    // mode as well.
    if (o == Outcome::Refused && !runningorder::markForMove(m_store.db(), mark.fcc).fcc) {
        m_move.reset();
    } else if (o == Outcome::Done) {
        m_move.reset();
    }
    refresh();
    selectFcc(mark.fcc);
    updateCommands();
}

void StartTimesWindow::cancelMove()
{
    m_move.reset();
    updateCommands();
}

void StartTimesWindow::deleteEntry()
{
    const qint64 fcc = currentFcc();
    if (fcc == 0 || m_move)
        return;
    qint64 reselect = 0;
    // The row is remembered before deleting so the cursor can land next to where the entry was.
    const int row = m_grid->currentIndex().row();
    if (runningorder::deleteRow(m_store, m_show, fcc, &reselect) != Outcome::Done)
        return;
    refresh();
    // The cursor moves to the row above the deleted one, clamped to the table. Deleting row 5 of
    // 10 leaves 9 rows, so the target is min(4, 8) = 4. Deleting row 0 gives max(0, min(-1, …)) =
    // 0.
    const int to = std::max(0, std::min(row - 1, m_model->rowCount() - 1));
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(to, 3));
}

void StartTimesWindow::withdrawEntry()
{
    const qint64 fcc = currentFcc();
    if (fcc == 0)
        return;
    // The grid is read again only when the withdrawal is Done.
    if (runningorder::withdraw(m_store, fcc) == Outcome::Done)
        refresh();
}

void StartTimesWindow::fillSlot()
{
    const qint64 fcc = currentFcc();
    // runningorder::checkFillable decides whether the current entry's slot may be filled. When it
    // refuses, nothing opens.
    if (fcc == 0 || !runningorder::checkFillable(m_store, fcc))
        return;
    const std::optional<ClassEntryRow> row = ClassEntryRow::read(m_store.db(), fcc);
    if (!row)
        return;
    entryselection::Slot slot;
    slot.showIndex = m_show;
    // The base class and base bridle number are used when they are non-zero, otherwise the entry's
    // own. For example, baseClass 0 and classFcc 42 fill slot class 42.
    slot.classFcc = row->baseClass != 0 ? row->baseClass : row->classFcc;
    slot.fcc = fcc;
    slot.bridleNumber = int(row->baseBridleNumber != 0 ? row->baseBridleNumber : row->bridleNumber);
    EntrySelectionDialog::fillSlot(m_store, slot, this);
    refresh();
    // The slot's key must still be in the running order after the selection dialog. If it is not,
    // an error is shown instead of a selection.
    if (m_model->rowOfKey(fcc) < 0)
        m_store.prompts().error(QStringLiteral("Correct record not returned on return from Entry Select"));
    else
        selectFcc(fcc);
}

void StartTimesWindow::resetAll()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    // After a successful reset, any pending move is dropped, the buttons return to normal mode,
    // and the grid is rebuilt.
    if (runningorder::resetAll(m_store, m_show) == Outcome::Done) {
        m_move.reset();
        updateCommands();
        refresh();
    }
}

void StartTimesWindow::checkWaitTime()
{
    const std::optional<ShowRow> show = ShowRow::read(m_store.db(), m_show);
    // The proposed maximum wait is four times the show's rider conflict value, for example 15
    // gives 60. It is 0 when the show cannot be read. Cancelling runs no check.
    const std::optional<int> minutes = MinutesDialog::ask(
        m_store.prompts(), QStringLiteral("Highlight wait time between rides"),
        QStringLiteral("Enter the maximum wait time between tests in minutes"), show ? show->riderConflict * 4 : 0,
        runningorder::minutesKey, conflicts::waitTimeProblem, this);
    if (minutes)
        runCheck(conflicts::Check::WaitTime, minutes);
}

void StartTimesWindow::runCheck(conflicts::Check check, std::optional<int> minutes)
{
    const std::optional<ShowRow> show = ShowRow::read(m_store.db(), m_show);
    if (!show)
        return;
    // Explicit minutes win. Otherwise the show's limit for that check is used; for example, a
    // horse check with no minutes uses show->horseConflict.
    int limit = minutes.value_or(0);
    if (!minutes)
        limit = check == conflicts::Check::Horse ? show->horseConflict
            : check == conflicts::Check::Rider   ? show->riderConflict
                                                 : show->bridleNumberConflict;
    // Kept for recheck, which passes m_lastMinutes back as explicit minutes, so a recheck reuses
    // this limit rather than reading the show again.
    m_lastCheck = check;
    m_lastMinutes = limit;
    m_rides = conflicts::ridesOf(m_store.db(), m_show);
    if (m_rides.isEmpty()) {
        m_store.prompts().error(QStringLiteral("No entries to check"));
        return;
    }
    conflicts::mark(m_rides, check, limit);
    const bool any = std::any_of(m_rides.cbegin(), m_rides.cend(), conflicts::isMarked);
    // When nothing is marked, an open conflict panel is closed and only a message remains.
    if (!any) {
        closeConflicts();
        m_store.prompts().information(check == conflicts::Check::BridleNumber ? QStringLiteral("No Entries in Conflict")
                                                                              : QStringLiteral("No Records in Conflict"));
        return;
    }
    QList<TextGridModel::Row> rows;
    // Every ride is listed, not only marked ones, and model row i is ride i. nextConflict and the
    // first-match loop below rely on that order.
    for (const conflicts::Ride &r : std::as_const(m_rides)) {
        TextGridModel::Row row;
        row.key = r.fcc;
        row.texts = {formats::date(r.date), r.arenaName, QString(), formats::time(r.startTime), QString(),
                     QString::number(r.bridleNumber), QString(), QString(),
                     r.togetherness ? QString::number(r.togetherness) : QString(), r.horseName, r.riderSurname,
                     r.riderFirstName, QString(), r.info};
        if (conflicts::isMarked(r))
            row.colour = conflicts::kConflict;
        rows << row;
    }
    m_conflictModel->setRows(rows);
    m_conflictHeading->setText(conflicts::heading(check, limit));
    const bool horse = check == conflicts::Check::Horse;
    // Column 9 holds the horse name, and 10 and 11 the rider's names. The horse check shows the
    // horse without riders, the rider and wait checks show riders without the horse, and the
    // bridle check shows all three.
    m_conflictGrid->setColumnHidden(9, !horse && check != conflicts::Check::BridleNumber);
    m_conflictGrid->setColumnHidden(10, horse);
    m_conflictGrid->setColumnHidden(11, horse);
    m_conflictGrid->resizeColumnsToContents();
    // The classes button is disabled too, so the classes panel cannot reopen until closeConflicts.
    m_classesPanel->hide(); // one panel below the running order at a time
    m_classesButton->setEnabled(false);
    m_conflictPanel->show();
    for (int i = 0; i < m_rides.size(); ++i) {
        if (conflicts::isMarked(m_rides[i])) {
            m_conflictGrid->setCurrentIndex(m_conflictModel->index(i, 3));
            break;
        }
    }
    m_conflictGrid->setFocus();
}

void StartTimesWindow::nextConflict()
{
    // The search starts after the current row, or at row 0 when none is current.
    const int from = m_conflictGrid->currentIndex().row() + 1;
    for (int i = from; i < m_rides.size(); ++i) {
        if (conflicts::isMarked(m_rides[i])) {
            m_conflictGrid->setCurrentIndex(m_conflictModel->index(i, 3));
            return;
        }
    }
    // With no marked ride after the current one, the cursor wraps to row 0, which need not be a
    // conflict.
    m_store.prompts().information(QStringLiteral("End of Table reached"));
    m_conflictGrid->setCurrentIndex(m_conflictModel->index(0, 3));
}

void StartTimesWindow::recheck()
{
    runCheck(m_lastCheck, m_lastMinutes);
}

// Clearing m_rides leaves nextConflict nothing to find until the next check.
void StartTimesWindow::closeConflicts()
{
    m_conflictPanel->hide();
    m_classesButton->setEnabled(true);
    m_rides.clear();
    m_conflictModel->setRows({});
}

QString StartTimesWindow::classesHeading() const
{
    return m_classesHeading->text();
}

// A second call closes the panel. Opening is refused while the conflict panel is visible.
void StartTimesWindow::toggleEntryClasses()
{
    if (m_classesPanel->isVisible()) {
        m_classesPanel->hide();
        return;
    }
    if (m_conflictPanel->isVisible())
        return;
    m_classesPanel->show();
    showEntryClasses();
}

void StartTimesWindow::showEntryClasses()
{
    const int row = m_grid->currentIndex().row();
    // Column 5 of the current row supplies the number for startgrid::entryClasses and the heading.
    // Text that is not a number gives 0.
    const qint64 number = m_model->text(row, 5).toLongLong();
    m_classesHeading->setText(startgrid::kEntryClassesHeading + m_model->text(row, 5));
    m_classesModel->setRows(startgrid::entryClasses(m_store.db(), m_show, number));
    m_classesGrid->resizeColumnsToContents();
    // The panel grows with its rows, up to a third of the window.
    const int rows = std::max(1, m_classesModel->rowCount());
    // The height is the header, plus rows times row height, plus both frames, plus the horizontal
    // scroll bar when shown. It is capped at a third of the window, but never below 80. For
    // example, a 25-pixel header, 4 rows of 22 and a 1-pixel frame make 115; a 700-pixel window
    // caps at 233, so 115 is used.
    const int wanted = m_classesGrid->horizontalHeader()->height()
        + rows * m_classesGrid->verticalHeader()->defaultSectionSize() + 2 * m_classesGrid->frameWidth()
        + (m_classesGrid->horizontalScrollBar()->isVisible() ? m_classesGrid->horizontalScrollBar()->height() : 0);
    m_classesGrid->setFixedHeight(std::min(wanted, std::max(height() / 3, 80)));
}

int StartTimesWindow::gridFontPoints() const
{
    return m_grid->font().pointSize();
}

void StartTimesWindow::setGridFont(const QFont &font)
{
    // The font, row height and column widths change together on all three grids. Row height uses
    // the same formula as makeGrid.
    for (QTableView *grid : {m_grid, m_conflictGrid, m_classesGrid}) {
        grid->setFont(font);
        grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
        grid->resizeColumnsToContents();
    }
    // The classes panel's fixed height depends on row height, so it is measured again.
    if (m_classesPanel->isVisible())
        showEntryClasses();
}

void StartTimesWindow::chooseGridFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_grid->font(), this, tr("Grid Font"));
    // Cancelling the font dialog leaves the grids unchanged.
    if (ok)
        setGridFont(font);
}

void StartTimesWindow::stepGridFont(int step)
{
    // startgrid::steppedFontPoints picks the new size from the current one. No value means the
    // step is refused, and kFontTooSmall is shown.
    const std::optional<int> points = startgrid::steppedFontPoints(gridFontPoints(), step);
    if (!points) {
        m_store.prompts().information(startgrid::kFontTooSmall);
        return;
    }
    QFont font = m_grid->font();
    font.setPointSize(*points);
    setGridFont(font);
}

bool StartTimesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Handled keys return true so the grid never sees them. All other events go on to the
        // normal filter.
        if (key->modifiers() & Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_Plus:
            case Qt::Key_Equal: // the plus key's own place on most keyboards
                stepGridFont(2);
                return true;
            case Qt::Key_Minus:
                stepGridFont(-2);
                return true;
            case Qt::Key_0:
                stepGridFont(0);
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StartTimesWindow::locateConflictRow()
{
    // Nothing changes in the running order when the key is not there. Focus moves to the main grid
    // so its commands act on the located entry.
    selectFcc(m_conflictModel->key(m_conflictGrid->currentIndex().row()));
    m_grid->setFocus();
}

} // namespace rw
