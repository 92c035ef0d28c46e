/*
 * A dialog that maintains judges or owners. On the left is a grid of the register with a filter
 * box, on the right the current row's fields, and the command buttons run below both. Each command
 * goes through run, which calls the MaintenanceForm, reloads the grid, refreshes boxes and buttons
 * from the form's state and then settles focus, in that order. Moving the grid's row feeds back
 * into the form through followGrid, which m_syncing mutes during reloads. Owner windows add a grid
 * of the current owner's horses and a chooser of all horses; setChoosing swaps the chooser in for
 * the main grid so a horse can be given to the owner.
 */
#include "maintenancewindow.h"

#include "datastore.h"
#include "enternavigation.h"
#include "registergrid.h"
#include "rowrules.h"
#include "textgridmodel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

using F = PersonField;

const QString kSurnameLabel = QStringLiteral("Enter the first letters of the surname");
const QString kOwnersHorses = QStringLiteral("     Double click on Horse to remove from current owner");
const QString kChooseHorses = QStringLiteral("     Double click on Horse to allocate to current owner");

} // namespace

MaintenanceWindow::MaintenanceWindow(DataStore &store, MaintenanceForm::Kind kind, qint64 current, QWidget *parent)
    : QDialog(parent), m_store(store), m_form(store, kind, current), m_boxes(this, m_form, [this] {
          refresh();
          applyFocus();
      }),
      m_list(kind == MaintenanceForm::Kind::Judges ? registers::Register::Judges : registers::Register::Owners)
{
    const bool owners = kind == MaintenanceForm::Kind::Owners;
    setWindowTitle(m_form.caption());

    // The grid with its filter box and navigation.
    m_filterLabel = new QLabel(kSurnameLabel, this);
    m_filter = new QLineEdit(this);
    m_filterLabel->setBuddy(m_filter);
    // textEdited fires only on typing, not when the text is changed by code, so the clear() calls
    // elsewhere do not move a grid.
    connect(m_filter, &QLineEdit::textEdited, this, &MaintenanceWindow::filterTyped);
    m_model = new TextGridModel(m_list.headings(), this);
    m_grid = registergrid::make(m_model, this);
    // A change of the grid's current row moves the form, unless reloadGrid is syncing or the form
    // is editing.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MaintenanceWindow::followGrid);
    if (!owners) {
        // A double click (or Enter) on a judge edits it; on an owner it does nothing.
        connect(m_grid, &QTableView::activated, this, [this] { run([this] { m_form.edit(); }); });
    }
    auto *navigation = new QHBoxLayout;
    // Each move is a form call, so navigation changes the form's current row, and run then moves
    // the grid to match.
    const QList<std::pair<QString, std::function<void()>>> moves{{tr("First"), [this] { m_form.first(); }},
                                                                 {tr("Prior"), [this] { m_form.prior(); }},
                                                                 {tr("Next"), [this] { m_form.next(); }},
                                                                 {tr("Last"), [this] { m_form.last(); }}};
    for (const auto &[text, move] : moves) {
        QPushButton *b = RegisterFormButtons::make(text, this);
        // move is copied into the lambda because the moves list is local to the constructor.
        connect(b, &QPushButton::clicked, this, [this, move] { run(move); });
        navigation->addWidget(b);
        m_buttons.navigation << b;
    }
    navigation->addStretch();

    auto *left = new QVBoxLayout;
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterLabel);
    filterRow->addWidget(m_filter, 1);
    left->addLayout(filterRow);
    left->addWidget(m_grid, 2);
    if (owners) {
        // In owner windows, the chooser of all horses sits in the left column with the main grid
        // and stays hidden until setChoosing shows it in the grid's place.
        m_chooserModel = new TextGridModel(ownerhorses::headings(), this);
        m_chooser = registergrid::make(m_chooserModel, this);
        m_chooser->hide();
        connect(m_chooser, &QTableView::activated, this, &MaintenanceWindow::giveHorse);
        left->addWidget(m_chooser, 3);
    }
    left->addLayout(navigation);
    if (owners) {
        m_horsesCaption = new QLabel(kOwnersHorses, this);
        m_horsesModel = new TextGridModel(ownerhorses::headings(), this);
        m_horses = registergrid::make(m_horsesModel, this);
        // Activating one of the listed horses takes it from the current owner.
        connect(m_horses, &QTableView::activated, this, &MaintenanceWindow::takeHorse);
        m_horsesCaption->setBuddy(m_horses);
        left->addWidget(m_horsesCaption);
        left->addWidget(m_horses, 1);
    }

    // The details.
    auto *details = new QFormLayout;
    // A field gets a combo box when MaintenanceForm::choices lists values for it. Otherwise it
    // gets a line edit managed by m_boxes.
    for (const forms::Field<PersonField> &info : m_form.fields()) {
        auto *label = new QLabel(info.label, this);
        const QStringList choices = MaintenanceForm::choices(info.id);
        QWidget *box = nullptr;
        if (!choices.isEmpty()) {
            auto *combo = new QComboBox(this);
            combo->addItems(choices);
            const PersonField field = info.id;
            // A combo writes its text straight into the form on every change. refresh blocks these
            // signals while it sets the combo from the form, so that setting is not written back.
            connect(combo, &QComboBox::currentTextChanged, this,
                    [this, field](const QString &text) { m_form.setText(field, text); });
            m_choices.insert(field, combo);
            box = combo;
        } else {
            auto *edit = new QLineEdit(this);
            // The object name is the field's column. The width caps typing, and a width of 0 or
            // less falls back to 32767 characters, QLineEdit's own maximum.
            edit->setObjectName(info.column);
            edit->setMaxLength(info.width > 0 ? info.width : 32767);
            m_boxes.add(info.id, edit, info.kind == forms::FieldKind::ReadOnly, info.width);
            box = edit;
        }
        label->setBuddy(box);
        details->addRow(label, box);
    }

    // The commands.
    m_buttons.insert = RegisterFormButtons::make(QStringLiteral("&Insert"), this);
    m_buttons.edit = RegisterFormButtons::make(QStringLiteral("&Edit"), this);
    m_buttons.cancel = RegisterFormButtons::make(QStringLiteral("Ca&ncel"), this);
    m_buttons.accept = RegisterFormButtons::make(QStringLiteral("&Accept"), this);
    m_buttons.remove = RegisterFormButtons::make(QStringLiteral("&Delete"), this);
    m_close = RegisterFormButtons::make(QStringLiteral("&Close"), this);
    connect(m_buttons.insert, &QPushButton::clicked, this, [this] { run([this] { m_form.insert(); }); });
    connect(m_buttons.edit, &QPushButton::clicked, this, [this] { run([this] { m_form.edit(); }); });
    connect(m_buttons.cancel, &QPushButton::clicked, this, [this] {
        run([this] { m_form.cancel(); });
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    connect(m_buttons.accept, &QPushButton::clicked, this, [this] { run([this] { m_form.accept(); }); });
    // After deleteRow the form is cancelled back to browsing before run reloads the grid and
    // refreshes.
    connect(m_buttons.remove, &QPushButton::clicked, this, [this] {
        run([this] {
            m_form.deleteRow();
            m_form.cancel();
        });
    });
    // Close goes through reject, the same path as Escape and the title bar, so the form's mayClose
    // is asked.
    connect(m_close, &QPushButton::clicked, this, &MaintenanceWindow::reject);
    m_buttons.accept->setDefault(true);
    // Cancel and Close abandon the typing: going to them is not leaving a box.
    m_boxes.filter()->leaveFreelyTo(m_buttons.cancel);
    m_boxes.filter()->leaveFreelyTo(m_close);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {m_buttons.insert, m_buttons.edit, m_buttons.cancel, m_buttons.accept, m_buttons.remove})
        commands->addWidget(b);
    if (owners) {
        m_addHorse = RegisterFormButtons::make(QStringLiteral("Add &Horse"), this);
        // Add Horse toggles chooser mode, and its caption reads Cancel while choosing.
        connect(m_addHorse, &QPushButton::clicked, this, [this] { setChoosing(!m_choosing); });
        commands->addWidget(m_addHorse);
    }
    commands->addStretch();
    commands->addWidget(m_close);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(details);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(commands);

    // reloadGrid places the grid on the form's starting row before refresh fills the details and
    // buttons from it, and the filter box takes the first focus.
    EnterNavigation::install(this);
    reloadGrid();
    refresh();
    boxlook::sizeBoxesForFields(this);
    resize(owners ? 1000 : 960, owners ? 700 : 640);
    m_filter->setFocus(Qt::OtherFocusReason);
}

// The owner as the form holds it now: its key plus the first name and surname texts.
ownerhorses::OwnerName MaintenanceWindow::currentOwner() const
{
    return {m_form.current(), m_form.text(F::FirstName), m_form.text(F::Surname)};
}

// Every command takes this path. The form acts first, then the grid reloads so inserts and deletes
// show and its cursor follows the form's current key, and then boxes, buttons and focus follow the
// form's new state.
void MaintenanceWindow::run(const std::function<void()> &command)
{
    command();
    reloadGrid();
    refresh();
    applyFocus();
}

void MaintenanceWindow::reloadGrid()
{
    rowrules::guarded(m_store, [&] {
        m_list.load(m_store.db());
        return Outcome::Done;
    });
    // m_syncing makes followGrid ignore the current-row changes caused by setRows and goTo, so a
    // reload cannot move the form off its row.
    m_syncing = true;
    m_model->setRows(m_list.rows());
    // goTo clamps the row, so a negative rowOf lands on row 0.
    registergrid::goTo(m_grid, m_list.rowOf(m_form.current()));
    m_syncing = false;
}

void MaintenanceWindow::followGrid()
{
    // While editing, the grid is disabled, and a row change must not move the form off the row
    // being edited.
    if (m_syncing || m_form.isEditing())
        return;
    // currentKey gives 0 when no row is current.
    m_form.goTo(registergrid::currentKey(m_grid));
    refresh();
}

void MaintenanceWindow::refreshHorses()
{
    // Only owner windows have the horses grid.
    if (!m_horses)
        return;
    QList<TextGridModel::Row> rows;
    rowrules::guarded(m_store, [&] {
        rows = ownerhorses::ofOwner(m_store.db(), m_form.current());
        return Outcome::Done;
    });
    m_horsesModel->setRows(rows);
}

// Pulls every visible state from the form: boxes, combos, command buttons and whether the grid is
// enabled. For owners it also sets the Close and Add Horse buttons and the horse list.
void MaintenanceWindow::refresh()
{
    m_boxes.refresh();
    for (auto it = m_choices.cbegin(); it != m_choices.cend(); ++it) {
        // Signals are blocked so that setting a combo from the form does not send the text back
        // through currentTextChanged.
        const QSignalBlocker block(it.value());
        const int index = it.value()->findText(m_form.text(it.key()));
        // A form value not among the choices makes findText return -1, and the combo then shows
        // its first choice; with signals blocked, the form's text is left as it was.
        it.value()->setCurrentIndex(index < 0 ? 0 : index);
        it.value()->setEnabled(m_form.isEditable(it.key()));
    }
    forms::RegisterCommands c = m_form.commands();
    const bool owners = m_form.kind() == MaintenanceForm::Kind::Owners;
    // While choosing, a default-constructed RegisterCommands is applied in place of the form's
    // commands.
    if (m_choosing)
        c = {};
    m_buttons.apply(c);
    m_grid->setEnabled(!m_form.isEditing());
    if (owners) {
        m_close->setEnabled(!m_form.isEditing());
        // Add Horse is enabled while choosing, where it acts as Cancel. Otherwise it needs an
        // owner whose key is not 0, and it is always off while editing.
        m_addHorse->setEnabled(!m_form.isEditing() && (m_choosing || m_form.current() != 0));
        // An owner being inserted has no horses yet.
        const bool inserting = m_form.mode() == forms::RegisterMode::Inserting;
        m_horses->setVisible(!m_choosing && !inserting);
        m_horsesCaption->setVisible(!m_choosing && !inserting);
        refreshHorses();
    }
}

void MaintenanceWindow::applyFocus()
{
    // If m_boxes placed the focus, reported by a true return, nothing else moves it.
    if (m_boxes.applyFocus())
        return;
    // Back to browsing, the list takes the focus: the button next to a
    // disabled Accept is Delete, where an Enter must not land.
    QWidget *focus = focusWidget();
    // Focus counts as lost when no widget holds it, or when it sits on a widget that refresh has
    // just disabled or hidden.
    const bool lost = !focus || !focus->isEnabled() || !focus->isVisible();
    if (!m_form.isEditing()) {
        if (lost || focus == m_buttons.remove)
            m_grid->setFocus(Qt::OtherFocusReason);
    } else if (lost) {
        m_buttons.accept->setFocus(Qt::OtherFocusReason);
    }
}

// In chooser mode the typed text jumps the chooser to the nearest horse by its first column.
// Otherwise it jumps the register grid, except while editing, when the text is ignored.
void MaintenanceWindow::filterTyped(const QString &text)
{
    if (m_choosing) {
        QStringList names;
        for (int r = 0; r < m_chooserModel->rowCount(); ++r)
            names << m_chooserModel->text(r, 0);
        // The names are rebuilt from the chooser's column 0 on every keystroke.
        registergrid::goTo(m_chooser, registers::nearestRow(names, text));
        return;
    }
    if (m_form.isEditing())
        return;
    registergrid::goTo(m_grid, m_list.nearest(text));
}

void MaintenanceWindow::setChoosing(bool on)
{
    // Chooser mode is neither entered nor left while the form is editing.
    if (m_form.isEditing())
        return;
    m_choosing = on;
    if (on) {
        QList<TextGridModel::Row> rows;
        // The list of all horses is read again each time chooser mode opens.
        rowrules::guarded(m_store, [&] {
            rows = ownerhorses::allHorses(m_store.db());
            return Outcome::Done;
        });
        m_chooserModel->setRows(rows);
        registergrid::goTo(m_chooser, 0);
    }
    m_grid->setVisible(!on);
    m_chooser->setVisible(on);
    m_addHorse->setText(on ? QStringLiteral("Cancel") : QStringLiteral("Add &Horse"));
    m_filterLabel->setText(on ? QStringLiteral("Enter the first letters of the horse") : kSurnameLabel);
    // Clearing the filter does not emit textEdited, so neither grid moves.
    m_filter->clear();
    refresh();
    m_filter->setFocus(Qt::OtherFocusReason);
}

// Gives the activated horse to the current owner. When give returns false, chooser mode ends;
// otherwise it stays open for another pick.
void MaintenanceWindow::giveHorse(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const qint64 horse = m_chooserModel->key(index.row());
    if (!ownerhorses::give(m_store, currentOwner(), horse))
        setChoosing(false);
}

void MaintenanceWindow::takeHorse(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // On success, the owner's horse list is read again and focus returns to the filter box.
    if (ownerhorses::take(m_store, currentOwner(), m_horsesModel->key(index.row()))) {
        refreshHorses();
        m_filter->setFocus(Qt::OtherFocusReason);
    }
}

// Escape or Close first leaves chooser mode. Otherwise the dialog closes only if the form allows
// it, and if not, Cancel is left focused.
void MaintenanceWindow::reject()
{
    if (m_choosing) {
        setChoosing(false);
        return;
    }
    if (m_form.mayClose()) {
        QDialog::reject();
        return;
    }
    m_buttons.cancel->setFocus(Qt::OtherFocusReason);
}

} // namespace rw
