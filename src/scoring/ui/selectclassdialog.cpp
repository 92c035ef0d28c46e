/*
 * Lists the classes offered for one test on one day and lets the user choose, insert or edit one.
 * refresh reloads m_rows through scoringclasschooser::classes and rebuilds the item model from it,
 * one model row per entry, so a grid row number indexes m_rows directly in chooseCurrent and
 * editClass. Choosing passes the row to scoringclasschooser::choose, which may give nothing back;
 * only a choice accepts the dialog. Closing without a choice warns first.
 */
#include "selectclassdialog.h"

#include "classcolourui.h"
#include "classdatadialog.h"
#include "datastore.h"
#include "formats.h"
#include "scoringclasschooser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

SelectClassDialog::SelectClassDialog(DataStore &store, int testNumber, const QString &sheetCaption,
                                     QStringList openSheetCaptions, const QDate &today, QWidget *parent)
    : QDialog(parent), m_store(store), m_testNumber(testNumber), m_sheetCaption(sheetCaption),
      m_openSheets(std::move(openSheetCaptions)), m_today(today)
{
    setWindowTitle(scoringclasschooser::kCaption);
    m_model = new QStandardItemModel(this);
    QStringList headings{QStringLiteral("Date"), QStringLiteral("Class"), QStringLiteral("Description"),
                         QStringLiteral("ArenaName"), QStringLiteral("Colour")};
    // Five judge slots of three columns each: the first has no suffix and the rest are numbered 2
    // to 5, e.g. JudgeSurname, then JudgeSurname2. The header has 5 + 15 + 6 = 26 columns.
    for (int k = 1; k <= 5; ++k) {
        const QString n = k == 1 ? QString() : QString::number(k);
        headings << QStringLiteral("JudgeSurname") + n << QStringLiteral("JudgeFirstName") + n
                 << QStringLiteral("JudgePosition") + n;
    }
    headings << QStringLiteral("Sponser") << QStringLiteral("NumberofJudges") << QStringLiteral("Show")
             << QStringLiteral("StartTime") << QStringLiteral("Code") << QStringLiteral("Entries");
    m_model->setHorizontalHeaderLabels(headings);

    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { chooseCurrent(); });
    auto *gridLabel = new QLabel(tr("&Classes of today"), this);
    gridLabel->setBuddy(m_grid);

    auto *navigation = new QVBoxLayout;
    // Each navigation button carries the move its click makes; 0 reloads the list instead of
    // moving.
    const struct {
        const char *text;
        const char *tip;
        int move; // -2 first, -1 prior, 1 next, 2 last, 0 refresh
    } buttons[] = {{"|<", "First", -2}, {"<", "Prior", -1}, {">", "Next", 1}, {">|", "Last", 2}, {"&Refresh", "Refresh", 0}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.text), this);
        button->setToolTip(tr(b.tip));
        button->setAccessibleName(tr(b.tip));
        button->setAutoDefault(true);
        navigation->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, move = b.move] {
            if (move == 0) {
                refresh();
                return;
            }
            const int current = m_grid->currentIndex().row();
            const int last = m_model->rowCount() - 1;
            // First and last jump to row 0 or the last row; prior and next are clamped, so on row
            // 3 of 10 "<" goes to row 2 and ">|" to row 9, while on row 0 "<" stays on row 0.
            // moveTo ignores any row outside the model.
            moveTo(move == -2 ? 0 : move == 2 ? last : qBound(0, current + move, last));
        });
    }
    navigation->addStretch();

    m_insert = new QPushButton(QStringLiteral("&Insert New Class"), this);
    m_edit = new QPushButton(QStringLiteral("Edit Class"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton *b : {m_insert, m_edit, m_close})
        b->setAutoDefault(true);
    connect(m_insert, &QPushButton::clicked, this, &SelectClassDialog::insertClass);
    connect(m_edit, &QPushButton::clicked, this, &SelectClassDialog::editClass);
    connect(m_close, &QPushButton::clicked, this, &SelectClassDialog::reject);
    auto *actions = new QVBoxLayout;
    actions->addWidget(m_insert);
    actions->addWidget(m_edit);
    actions->addStretch();
    actions->addWidget(m_close);

    auto *explanation = new QLabel(scoringclasschooser::kExplanation, this);
    explanation->setWordWrap(true);

    auto *middle = new QHBoxLayout;
    middle->addLayout(navigation);
    middle->addWidget(m_grid, 1);
    middle->addLayout(actions);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridLabel);
    layout->addLayout(middle, 1);
    layout->addWidget(explanation);
    resize(1000, 420);
    refresh();
}

void SelectClassDialog::refresh()
{
    m_rows.clear();
    // m_rows is cleared beforehand and is assigned only when classes() returns, so a load that
    // does not complete leaves no rows from the previous load.
    rowrules::guarded(m_store, [&] {
        m_rows = scoringclasschooser::classes(m_store, m_today, m_testNumber);
        return Outcome::Done;
    });
    m_model->removeRows(0, m_model->rowCount());
    for (const ClassRow &c : std::as_const(m_rows)) {
        QList<QStandardItem *> items;
        auto add = [&](const QString &text) { items << new QStandardItem(text); };
        add(formats::date(c.date));
        add(c.identifier);
        add(c.description);
        add(c.arenaName);
        // The Colour cell has no text; its background is the class colour.
        add(QString());
        items.last()->setBackground(classcolourui::background(c.colour));
        for (const ClassJudge &j : c.judges) {
            add(j.surname);
            add(j.firstName);
            add(j.position);
        }
        add(c.sponsor);
        add(QString::number(c.numberOfJudges));
        add(QString::number(c.show));
        add(c.startTime.isValid() ? formats::time(c.startTime) : QString());
        add(c.code);
        add(QString::number(c.entries));
        m_model->appendRow(items);
    }
    // With no rows, the grid and Edit are disabled and focus goes to Insert; otherwise row 0 is
    // selected and the grid has focus.
    m_grid->setEnabled(!m_rows.isEmpty());
    m_edit->setEnabled(!m_rows.isEmpty());
    m_grid->resizeColumnsToContents();
    if (!m_rows.isEmpty()) {
        moveTo(0);
        m_grid->setFocus();
    } else {
        m_insert->setFocus();
    }
}

void SelectClassDialog::moveTo(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The current cell is put in column 1, the Class column, and the whole row is selected.
    m_grid->setCurrentIndex(m_model->index(row, 1));
    m_grid->selectRow(row);
}

void SelectClassDialog::chooseCurrent()
{
    const int row = m_grid->currentIndex().row();
    // Returns when there is no current row (-1) or the row is outside m_rows.
    if (row < 0 || row >= m_rows.size())
        return;
    // choose can give nothing back, for example when its questions are declined; the dialog then
    // stays open on the same list.
    m_choice = scoringclasschooser::choose(m_store, m_rows.at(row), m_testNumber, m_openSheets);
    if (m_choice)
        QDialog::accept();
}

void SelectClassDialog::insertClass()
{
    // The list is reloaded afterwards so a class just created appears; the reload selects row 0.
    ClassDataDialog::createClass(m_store, m_today, classforms::SheetOrigin{m_sheetCaption, m_testNumber}, this);
    refresh();
}

void SelectClassDialog::editClass()
{
    const int row = m_grid->currentIndex().row();
    if (row < 0 || row >= m_rows.size())
        return;
    // refresh moves the selection back to row 0, so moveTo returns it to the edited row. If the
    // list has grown shorter, moveTo ignores the row and row 0 stays selected.
    ClassDataDialog::editClass(m_store, {m_rows.at(row).classFcc}, 0, true, this);
    refresh();
    moveTo(row);
}

void SelectClassDialog::reject()
{
    // Leaving without a class stops what the sheet was doing; say so first.
    if (!m_choice)
        m_store.prompts().warning(scoringclasschooser::kNoChoice);
    QDialog::reject();
}

bool SelectClassDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the grid chooses the current row. The key is consumed so it does not also press one
    // of the auto-default buttons.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rw
