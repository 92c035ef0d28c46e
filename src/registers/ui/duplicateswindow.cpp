/*
 * A dialog that runs one duplicate check on a register and lists the rows it flags. The
 * constructor makes the work table and builds two faces in a stacked widget: index 0 is the check
 * menu and index 1 is the results. It also sets the default openEditor. Ticking a box stores that
 * check's index in m_check and runs the check. runCheck then either shows the results or returns
 * to the menu when nothing is flagged. showRows reads the grid texts for a list of keys, and edit
 * reopens a row's editor and then redraws that same key list, so the listed rows change only when
 * a check runs again.
 */
#include "duplicateswindow.h"

#include "datastore.h"
#include "horseformwindow.h"
#include "maintenancewindow.h"
#include "registergrid.h"
#include "registerrows.h"
#include "riderformwindow.h"
#include "rowrules.h"
#include "textgridmodel.h"
#include "worktables.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

// The results grid: the compared columns shaded grey, a horse without a
// name painted red.
class DuplicatesGridModel : public TextGridModel {
public:
    using TextGridModel::TextGridModel;

    // Column indexes painted light grey. runCheck fills this from the check's column names, so a
    // name missing from the headings adds -1, which matches no column.
    QList<int> shaded;
    int nameColumn = -1; // horses: the name column

    // For the background role, an empty name cell turns the whole row red. That test comes before
    // the shading, so red wins over grey in the compared columns. Every other role and cell falls
    // through to TextGridModel.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            if (nameColumn >= 0 && text(index.row(), nameColumn).isEmpty())
                return QColor(Qt::red);
            if (shaded.contains(index.column()))
                return QColor(Qt::lightGray);
        }
        return TextGridModel::data(index, role);
    }
};

DuplicatesWindow::DuplicatesWindow(DataStore &store, duplicates::Register kind, QWidget *parent)
    : QDialog(parent), m_store(store), m_kind(kind)
{
    setWindowTitle(QStringLiteral("Duplicates?"));
    // m_ready records whether the work table was made. The destructor drops the table only in that
    // case, and isReady lets the caller skip showing the window.
    m_ready = worktables::createTable(store, duplicates::kDuplicatesTable);

    // The check menu.
    auto *menuFace = new QWidget(this);
    auto *menuLayout = new QVBoxLayout(menuFace);
    menuLayout->addWidget(new QLabel(QStringLiteral("Click in a box to run a check"), menuFace));
    // One box is made per check, in checksOf order, so the box index i is also the check index
    // passed to tick and stored in m_check.
    const QList<duplicates::Check> &checks = duplicates::checksOf(kind);
    for (int i = 0; i < checks.size(); ++i) {
        auto *box = new QCheckBox(checks.at(i).caption, menuFace);
        // clicked carries the box's new state. True means another box was ticked and runs it
        // through tick. False can only come from the box already ticked, which is ticked again
        // without rerunning anything.
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            if (on)
                tick(i);
            else
                m_boxes.at(i)->setChecked(true); // unticking the ticked box does nothing
        });
        menuLayout->addWidget(box);
        m_boxes << box;
    }
    menuLayout->addStretch();
    auto *menuClose = new QPushButton(QStringLiteral("Close"), menuFace);
    // Kept from becoming the dialog's default button, so Enter does not close the dialog through
    // it.
    menuClose->setAutoDefault(false);
    connect(menuClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *menuButtons = new QHBoxLayout;
    menuButtons->addStretch();
    menuButtons->addWidget(menuClose);
    menuLayout->addLayout(menuButtons);

    // The results.
    auto *resultsFace = new QWidget(this);
    // The headings come from the register's columns, and runCheck turns shaded column names into
    // indexes by looking them up in these headings.
    m_model = new DuplicatesGridModel(duplicates::columnsOf(kind), this);
    if (kind == duplicates::Register::Horses)
        m_model->nameColumn = 0;
    m_grid = registergrid::make(m_model, resultsFace);
    // activated comes from a double click, or from Enter on the platforms that map it, and opens
    // the editor on that row.
    connect(m_grid, &QTableView::activated, this, &DuplicatesWindow::edit);
    m_recheck = new QPushButton(QStringLiteral("&Recheck"), resultsFace);
    m_menu = new QPushButton(QStringLiteral("Check &Menu"), resultsFace);
    auto *close = new QPushButton(QStringLiteral("&Close"), resultsFace);
    for (QPushButton *b : {m_recheck, m_menu, close})
        b->setAutoDefault(false);
    connect(m_recheck, &QPushButton::clicked, this, &DuplicatesWindow::runCheck);
    connect(m_menu, &QPushButton::clicked, this, &DuplicatesWindow::showMenu);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *resultsLayout = new QVBoxLayout(resultsFace);
    resultsLayout->addWidget(m_grid, 1);
    auto *resultsButtons = new QHBoxLayout;
    resultsButtons->addWidget(new QLabel(QStringLiteral("Double Click on any record to edit the details"), resultsFace));
    resultsButtons->addStretch();
    for (QPushButton *b : {m_recheck, m_menu, close})
        resultsButtons->addWidget(b);
    resultsLayout->addLayout(resultsButtons);

    // Face 0 is the menu and face 1 the results. showsResults, runCheck and showMenu all rely on
    // this order.
    m_faces = new QStackedWidget(this);
    m_faces->addWidget(menuFace);
    m_faces->addWidget(resultsFace);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_faces);

    // The default editor for each register kind. Each one runs modally, a caller may replace
    // openEditor, and edit skips the call when it is empty.
    openEditor = [this](qint64 key) {
        switch (m_kind) {
        case duplicates::Register::Riders: {
            RiderFormOptions options;
            options.currentRider = key;
            options.deleteAllowed = true;
            RiderFormWindow(m_store, options, this).exec();
            break;
        }
        case duplicates::Register::Horses: {
            HorseFormOptions options;
            options.currentHorse = key;
            options.deleteAllowed = true;
            HorseFormWindow(m_store, options, this).exec();
            break;
        }
        case duplicates::Register::Judges: {
            // Reads the judge row inside rowrules::guarded. found stays false unless the read
            // returns a row.
            auto judgeExists = [this, key] {
                bool found = false;
                rowrules::guarded(m_store, [&] {
                    found = JudgeRegisterRow::read(m_store.db(), key).has_value();
                    return Outcome::Done;
                });
                return found;
            };
            // A judge already missing gets an error and no window. The second check, after the
            // window closes, reports the same error if the row is gone then, for example deleted
            // there.
            if (!judgeExists()) {
                m_store.prompts().error(QStringLiteral("Judge Record Cannot Be Found"));
                return;
            }
            MaintenanceWindow(m_store, MaintenanceForm::Kind::Judges, key, this).exec();
            if (!judgeExists())
                m_store.prompts().error(QStringLiteral("Judge Record Cannot Be Found"));
            break;
        }
        }
    };
    // Riders get a wider window than the other kinds.
    resize(kind == duplicates::Register::Riders ? 1200 : 900, 560);
}

DuplicatesWindow::~DuplicatesWindow()
{
    if (m_ready)
        worktables::dropTable(m_store, duplicates::kDuplicatesTable);
}

bool DuplicatesWindow::showsResults() const
{
    return m_faces->currentIndex() == 1;
}

// Keys of the rows now in the grid, in grid order. Unlike m_keys, this leaves out keys whose
// records had no texts at the last showRows.
QList<qint64> DuplicatesWindow::listedKeys() const
{
    QList<qint64> keys;
    for (int r = 0; r < m_model->rowCount(); ++r)
        keys << m_model->key(r);
    return keys;
}

// Maps the shaded indexes back to heading names. A -1 index from an unknown column gives an empty
// string through value().
QStringList DuplicatesWindow::shadedColumns() const
{
    QStringList names;
    for (int column : m_model->shaded)
        names << m_model->headings().value(column);
    return names;
}

// Ticks only the chosen box, so the boxes behave like radio buttons, and runs that check at once.
void DuplicatesWindow::tick(int check)
{
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setChecked(i == check);
    m_check = check;
    runCheck();
}

void DuplicatesWindow::runCheck()
{
    const QList<duplicates::Check> &checks = duplicates::checksOf(m_kind);
    // m_check is -1 until the first tick, so a run before any box is ticked reports
    // kNoCheckSelected.
    if (m_check < 0 || m_check >= checks.size()) {
        m_store.prompts().error(duplicates::kNoCheckSelected);
        return;
    }
    const duplicates::Check &check = checks.at(m_check);
    const std::optional<duplicates::Result> result = duplicates::run(m_store, m_kind, check);
    // With no result or no flagged keys, the window goes back to the menu and leaves the grid's
    // earlier rows and shading as they were.
    if (!result || result->keys.isEmpty()) {
        showMenu();
        return;
    }
    // The shading is rebuilt for each check: the check's shaded column names become heading
    // indexes.
    m_model->shaded.clear();
    for (const QString &column : check.shaded)
        m_model->shaded << int(m_model->headings().indexOf(column));
    // Emptiness is judged on result->keys, but the rows shown come from result->listed.
    showRows(result->listed);
    m_faces->setCurrentIndex(1);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void DuplicatesWindow::showMenu()
{
    m_faces->setCurrentIndex(0);
    // Focus goes to the last ticked box, or to the first box before any tick.
    if (m_check >= 0)
        m_boxes.at(m_check)->setFocus(Qt::OtherFocusReason);
    else if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
}

// Stores the key list for edit's reloads and reads every key's cell texts in one guarded call.
// Rows keep the keys' order, and keys with no texts are dropped. For example, keys 7, 9 and 12
// with 9 deleted give two rows, 7 and 12, while m_keys still holds all three.
void DuplicatesWindow::showRows(const QList<qint64> &keys)
{
    m_keys = keys;
    QMap<qint64, QStringList> texts;
    rowrules::guarded(m_store, [&] {
        texts = duplicates::gridTexts(m_store.db(), m_kind, keys);
        return Outcome::Done;
    });
    QList<TextGridModel::Row> rows;
    for (qint64 key : keys) {
        // A row deleted in its editor leaves the list.
        if (texts.contains(key))
            rows.append({key, texts.value(key), {}, -1});
    }
    m_model->setRows(rows);
    // The columns refit to the new texts and the first row becomes current.
    m_grid->resizeColumnsToContents();
    registergrid::goTo(m_grid, 0);
}

// Opens the editor on the activated row, then rebuilds the grid from m_keys rather than rerunning
// the check. The cursor returns to the same row index, which goTo clamps if rows were dropped. For
// example, row 4 of 5 becomes row 3 when its record was deleted.
void DuplicatesWindow::edit(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    if (openEditor)
        openEditor(m_model->key(row));
    // The list keeps its rows: a corrected row stays until the next check.
    showRows(m_keys);
    registergrid::goTo(m_grid, row);
}

} // namespace rw
