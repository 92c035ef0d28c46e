/*
 * Lays out a score sheet window around a ScoreSheet (m_sheet) that holds the sheet's state. The
 * window has a class panel, a movements grid edited through MarkDelegate, a penalty box under a
 * FieldFilter, result labels, a judges grid and a row of command buttons. Each button runs its
 * sheet call through run, which refreshes both grid models and then calls refresh; refresh reads
 * the sheet's commands() to enable, hide and fill the widgets. Enter is handled in three places.
 * The cell editor commits a mark and moves on, the window's event filter moves down the grid or
 * clicks a focused button, and the penalty rule jumps to the next command.
 */
#include "scoresheetwindow.h"

#include "boxlook.h"
#include "classcolourui.h"
#include "fieldfilter.h"
#include "prompts.h"
#include "sheetgridmodel.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

// The editor of a mark cell: a number box; Enter stores the mark and, when
// the sheet takes it, moves on; a refused mark keeps the cell open.
class MarkDelegate : public QStyledItemDelegate {
public:
    MarkDelegate(std::function<void()> onEnter, QObject *parent)
        : QStyledItemDelegate(parent), m_onEnter(std::move(onEnter))
    {
    }

    // The validator accepts up to three digits with an optional point and up to two decimals, such
    // as "10", "7.5" or "123.45"; an empty text also matches. Six characters fit the longest form,
    // "123.45".
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaxLength(6);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d{0,2})?")), edit));
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<QLineEdit *>(editor);
        // Selecting the whole text lets the first typed digit replace the old mark.
        edit->setText(index.data(Qt::EditRole).toString());
        edit->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Stores whether the model took the mark, for the Enter handling below to read. The member
        // is mutable because this override is const.
        m_accepted = model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }

protected:
    // The view installs the delegate as a filter on the editors it creates, so this sees the
    // editor's keys before the editor does.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto *editor = static_cast<QWidget *>(watched);
                // Set to true first. commitData reaches setModelData through the view, which
                // overwrites this flag with the model's answer.
                m_accepted = true;
                emit commitData(editor);
                // A refused mark keeps the editor open with its text selected, and the Enter key
                // is consumed.
                if (!m_accepted) {
                    static_cast<QLineEdit *>(editor)->selectAll();
                    return true;
                }
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_onEnter();
                return true;
            }
        }
        // Keys other than Enter, such as Escape and Tab, get the standard delegate handling.
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
    mutable bool m_accepted = true;
};

namespace {

QLabel *bigLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    QFont f = l->font();
    // For example, a 9 pt font becomes 14.4 pt bold.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit *shownBox(const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setReadOnly(true);
    boxlook::showReadOnly(e, true);
    // With no focus and read-only, Tab skips these boxes.
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(110);
    return e;
}

} // namespace

ScoreSheetWindow::ScoreSheetWindow(SheetSetup setup, Prompts &prompts, SheetDialogs &dialogs,
                                   ScoringWindows &windows, QWidget *parent)
    : QWidget(parent), m_sheet(std::move(setup), prompts, dialogs, windows), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FormMovementsBox"));
    setWindowTitle(m_sheet.caption());
    buildWindow();
    refresh();
}

ScoreSheetWindow::~ScoreSheetWindow() = default;

void ScoreSheetWindow::buildWindow()
{
    auto *layout = new QVBoxLayout(this);

    m_instruction = new QLabel(this);
    QFont bold = m_instruction->font();
    bold.setBold(true);
    m_instruction->setFont(bold);
    layout->addWidget(m_instruction);

    // The class and test, on the class's colour.
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    m_classPanel = panel;
    auto *facts = new QGridLayout(panel);
    // Each fact puts its label in row 0 and its box in row 1 of one grid column, and returns the
    // box.
    const auto addFact = [&](int column, const QString &label, const QString &value) {
        auto *box = shownBox(value, panel);
        auto *l = new QLabel(label, panel);
        l->setBuddy(box);
        facts->addWidget(l, 0, column);
        facts->addWidget(box, 1, column);
        return box;
    };
    // The date, class number and judge count boxes are kept for refresh. Entries and Scored are
    // filled once, from the setup.
    m_classDate = addFact(0, QStringLiteral("Class Date"), {});
    m_classNumber = addFact(1, QStringLiteral("Class No."), {});
    m_judgeCount = addFact(2, QStringLiteral("Number of Judges"), {});
    addFact(3, QStringLiteral("Entries"), QString::number(m_sheet.setup().entries));
    addFact(4, QStringLiteral("Scored"), QString::number(m_sheet.setup().scored));
    facts->addWidget(new QLabel(QStringLiteral("Max Posible Score:"), panel), 0, 5);
    // 'g' with 12 significant digits prints 250 as "250" and 245.5 as "245.5", with no trailing
    // zeros.
    facts->addWidget(new QLabel(QString::number(m_sheet.setup().test.maxScore, 'g', 12), panel), 1, 5);
    facts->addWidget(new QLabel(m_sheet.movementsText(), panel), 1, 6);
    // Column 7 takes the spare width, so the facts stay packed to the left.
    facts->setColumnStretch(7, 1);
    layout->addWidget(panel);

    auto *middle = new QHBoxLayout;
    layout->addLayout(middle, 1);

    // The movements.
    m_model = new SheetGridModel(m_sheet, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_delegate = new MarkDelegate([this] { moveToNextMovement(); }, this);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed opens the editor on the first typed character, so a mark can be typed straight
    // into a selected cell.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed);
    // Tab leaves the grid instead of moving between cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setMinimumWidth(430);
    // The window's eventFilter sees the grid's keys and focus events.
    m_grid->installEventFilter(this);
    // Also fires for the setCurrentIndex calls in enterGrid and moveToNextMovement, so the sheet
    // hears of every row reached.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_sheet.visitRow(current.row()); });
    middle->addWidget(m_grid, 1);

    auto *right = new QVBoxLayout;
    middle->addLayout(right, 1);

    m_penalty = new QLineEdit(m_sheet.penaltyText(), this);
    m_penalty->setMaxLength(2);
    m_penalty->setMaximumWidth(60);
    auto *penaltyLabel = new QLabel(QStringLiteral("Penalties for &errors"), this);
    penaltyLabel->setBuddy(m_penalty);
    auto *penaltyRow = new QHBoxLayout;
    penaltyRow->addWidget(penaltyLabel);
    penaltyRow->addWidget(m_penalty);
    penaltyRow->addStretch();
    right->addLayout(penaltyRow);
    FieldFilter::Rules rules;
    // The sheet's penaltyKey decides what a key does. MoveNext is turned into a focus jump, to
    // Display when validating or to Validate otherwise, and the key is reported as dropped.
    rules.keyTyped = [this](QLineEdit *, const QString &key) {
        const forms::KeyResult r = ScoreSheet::penaltyKey(key, m_prompts);
        if (r.action == forms::KeyAction::MoveNext) {
            QPushButton *next = m_sheet.phase() == ScoreSheet::Phase::Validating ? m_display : m_validate;
            next->setFocus();
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        return r;
    };
    // The filter acts on the returned value. The box is rewritten with the sheet's penalty text
    // only when the sheet takes the typed text.
    rules.leaving = [this](QLineEdit *box) {
        const bool ok = m_sheet.leavePenalty(box->text());
        if (ok)
            box->setText(m_sheet.penaltyText());
        return ok;
    };
    m_penaltyFilter = new FieldFilter(this, rules);
    m_penaltyFilter->watch(m_penalty);
    // textEdited fires only for user edits, so the setText in refresh does not feed back into the
    // sheet.
    connect(m_penalty, &QLineEdit::textEdited, this, [this](const QString &t) { m_sheet.setPenaltyText(t); });

    m_bhdtaNote = new QLabel(ScoreSheet::bhdtaNote(), this);
    m_bhdtaNote->setWordWrap(true);
    right->addWidget(m_bhdtaNote);

    // The result.
    m_results = new QWidget(this);
    auto *results = new QVBoxLayout(m_results);
    results->setContentsMargins(0, 0, 0, 0);
    m_movements = new QLabel(m_results);
    m_collective = new QLabel(m_results);
    m_pointsBefore = new QLabel(m_results);
    m_deduct = new QLabel(m_results);
    m_deduct->setWordWrap(true);
    m_total = bigLabel(m_results);
    m_percentage = bigLabel(m_results);
    for (QLabel *l : {m_movements, m_collective, m_pointsBefore, m_deduct})
        results->addWidget(l);
    auto *finalRow = new QHBoxLayout;
    finalRow->addWidget(m_total);
    finalRow->addSpacing(24);
    finalRow->addWidget(m_percentage);
    finalRow->addStretch();
    results->addLayout(finalRow);
    right->addWidget(m_results);

    // The judges of a class with several judges.
    m_judgeModel = new JudgeGridModel(m_sheet, this);
    m_judgeGrid = new QTableView(this);
    m_judgeGrid->setModel(m_judgeModel);
    m_judgeGrid->verticalHeader()->hide();
    m_judgeGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_judgeGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_judgeGrid->setFocusPolicy(Qt::NoFocus);
    m_judgeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_judgeGrid->setMinimumHeight(210);
    m_judgeGrid->setWordWrap(false);
    right->addWidget(m_judgeGrid);
    right->addStretch();

    // The commands.
    m_clear = new QPushButton(QStringLiteral("&Clear Judge Score"), this);
    m_validate = new QPushButton(QStringLiteral("&Validate Score"), this);
    m_display = new QPushButton(QStringLiteral("&Display Final  Score"), this);
    m_post = new QPushButton(QStringLiteral("Post &Score into Class"), this);
    m_eliminated = new QPushButton(ScoreSheet::statusWord(ScoreSheet::Status::Eliminated), this);
    m_withdrawn = new QPushButton(ScoreSheet::statusWord(ScoreSheet::Status::Withdrawn), this);
    m_retired = new QPushButton(ScoreSheet::statusWord(ScoreSheet::Status::Retired), this);
    m_rank = new QPushButton(QStringLiteral("&Rank Results"), this);
    m_preview = new QPushButton(QStringLiteral("&Preview Results"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_clear, m_validate, m_display, m_post})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    for (QPushButton *b : {m_eliminated, m_withdrawn, m_retired})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    for (QPushButton *b : {m_rank, m_preview})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Every command button has auto-default off and is watched by eventFilter, which clicks it on
    // Enter.
    for (QPushButton *b : {m_clear, m_validate, m_display, m_post, m_eliminated, m_withdrawn, m_retired, m_rank,
                           m_preview}) {
        b->setAutoDefault(false);
        b->installEventFilter(this); // Enter presses the button with the focus
    }
    // Leaving the penalty for one of these buttons still checks the penalty
    // (the filter runs its rule); the status buttons need no penalty.
    for (QPushButton *b : {m_eliminated, m_withdrawn, m_retired, m_clear})
        m_penaltyFilter->leaveFreelyTo(b);

    // Clear and Validate pass no focus target to run; enterGrid then puts focus on the first
    // movement.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        run([this] { m_sheet.clearJudgeScore(); }, nullptr);
        enterGrid();
    });
    connect(m_validate, &QPushButton::clicked, this, [this] {
        run([this] { m_sheet.startValidation(); }, nullptr);
        enterGrid();
    });
    // After Display, focus moves to Post, and after Post it moves to Clear; Rank and Preview keep
    // the focus. run applies the target only if it is still enabled.
    connect(m_display, &QPushButton::clicked, this, [this] { run([this] { m_sheet.displayFinalScore(); }, m_post); });
    connect(m_post, &QPushButton::clicked, this, [this] { run([this] { m_sheet.post(); }, m_clear); });
    // Each status button posts its status through run and then returns to the grid.
    const auto status = [this](QPushButton *b, ScoreSheet::Status s) {
        connect(b, &QPushButton::clicked, this, [this, s] {
            run([this, s] { m_sheet.postStatus(s); }, nullptr);
            enterGrid();
        });
    };
    status(m_eliminated, ScoreSheet::Status::Eliminated);
    status(m_withdrawn, ScoreSheet::Status::Withdrawn);
    status(m_retired, ScoreSheet::Status::Retired);
    connect(m_rank, &QPushButton::clicked, this, [this] { run([this] { m_sheet.rankResults(); }, m_rank); });
    connect(m_preview, &QPushButton::clicked, this, [this] { run([this] { m_sheet.previewResults(); }, m_preview); });

    // The judges grid and the class panel boxes take no focus, so they are left out of this chain.
    setTabOrder(m_grid, m_penalty);
    setTabOrder(m_penalty, m_clear);
    setTabOrder(m_clear, m_validate);
    setTabOrder(m_validate, m_display);
    setTabOrder(m_display, m_post);
    setTabOrder(m_post, m_eliminated);
    setTabOrder(m_eliminated, m_withdrawn);
    setTabOrder(m_withdrawn, m_retired);
    setTabOrder(m_retired, m_rank);
    setTabOrder(m_rank, m_preview);
    // Focus given to the window goes to the movements grid.
    setFocusProxy(m_grid);
    resize(1040, 600);
}

// Returns nullptr for a status other than the three with buttons.
QPushButton *ScoreSheetWindow::statusButton(ScoreSheet::Status status) const
{
    switch (status) {
    case ScoreSheet::Status::Eliminated:
        return m_eliminated;
    case ScoreSheet::Status::Withdrawn:
        return m_withdrawn;
    case ScoreSheet::Status::Retired:
        return m_retired;
    }
    return nullptr;
}

int ScoreSheetWindow::keyedColumn() const
{
    // Marks go into the validate column while the sheet shows it, and into the judge's column
    // otherwise.
    return m_sheet.commands().validateColumn ? SheetGridModel::ValidateScoreColumn : SheetGridModel::JudgeScoreColumn;
}

void ScoreSheetWindow::enterGrid()
{
    // Does nothing when the grid is disabled or has no rows.
    if (!m_sheet.commands().grid || m_model->rowCount() == 0)
        return;
    m_grid->setFocus();
    m_grid->setCurrentIndex(m_model->index(0, keyedColumn()));
    // Called directly because currentRowChanged is not emitted when row 0 is already current.
    m_sheet.visitRow(0);
}

void ScoreSheetWindow::moveToNextMovement()
{
    // For example, with 12 rows, row 10 moves to row 11; from row 11 the code falls through to the
    // branch below.
    const int row = m_grid->currentIndex().row();
    if (row + 1 < m_model->rowCount()) {
        m_grid->setCurrentIndex(m_model->index(row + 1, keyedColumn()));
        return;
    }
    // Past the last movement: no row is added; the penalty comes next, or
    // (when the penalty is the president's) the next command.
    if (m_sheet.commands().penalty) {
        m_penalty->setFocus();
        m_penalty->selectAll();
    } else if (m_sheet.phase() == ScoreSheet::Phase::Validating) {
        m_display->setFocus();
    } else {
        m_validate->setFocus();
    }
}

bool ScoreSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // The grid sees Enter here only when no editor is open, since an open editor's Enter is
        // consumed by the delegate.
        if (enter && watched == m_grid) { // an open editor takes its own Enter
            moveToNextMovement();
            return true;
        }
        if (enter) {
            if (auto *button = qobject_cast<QPushButton *>(watched)) {
                button->click();
                return true;
            }
        }
    }
    // Focus arriving in a grid with no current cell, as on the first Tab into it, starts at the
    // first movement.
    if (event->type() == QEvent::FocusIn && watched == m_grid && !m_grid->currentIndex().isValid())
        enterGrid();
    return QWidget::eventFilter(watched, event);
}

// The command runs first, then both models and the widgets are refreshed. The focus target is
// checked for being enabled only after refresh, because refresh may have just disabled it.
void ScoreSheetWindow::run(const std::function<void()> &command, QWidget *focusAfter)
{
    command();
    m_model->refresh();
    m_judgeModel->refresh();
    refresh();
    if (focusAfter && focusAfter->isEnabled())
        focusAfter->setFocus();
}

void ScoreSheetWindow::refresh()
{
    const SheetCommands &c = m_sheet.commands();
    // A sheet opened on a test learns its class when it first posts.
    const std::optional<SheetClass> &sheetClass = m_sheet.sheetClass();
    // The panel's colour is set only once the class and a non-empty colour are known; otherwise
    // the palette is left as it is.
    if (sheetClass && !sheetClass->colour.isEmpty()) {
        m_classPanel->setAutoFillBackground(true);
        QPalette pal = m_classPanel->palette();
        pal.setColor(QPalette::Window, classcolourui::background(sheetClass->colour));
        pal.setColor(QPalette::WindowText, classcolourui::foreground(sheetClass->colour));
        m_classPanel->setPalette(pal);
    }
    m_classDate->setText(sheetClass ? sheetClass->dateText : QString());
    m_classNumber->setText(sheetClass ? sheetClass->identifier : QString());
    m_judgeCount->setText(QString::number(m_sheet.numberOfJudges()));
    m_instruction->setText(m_sheet.instruction());
    m_grid->setEnabled(c.grid);
    // Only the score columns the sheet's commands name stay visible.
    m_grid->setColumnHidden(SheetGridModel::JudgeScoreColumn, !c.judgeColumn);
    m_grid->setColumnHidden(SheetGridModel::ValidateScoreColumn, !c.validateColumn);
    m_penalty->setEnabled(c.penalty);
    // Overwrites the penalty box on every refresh with the sheet's text.
    m_penalty->setText(m_sheet.penaltyText());
    m_bhdtaNote->setVisible(m_sheet.bhdta());
    m_validate->setEnabled(c.validate);
    m_display->setEnabled(c.display);
    m_post->setEnabled(c.post);
    m_rank->setEnabled(c.rank);
    m_preview->setEnabled(c.preview);
    m_judgeGrid->setVisible(m_sheet.judgeGridShown());

    const ResultLines lines = m_sheet.resultLines();
    m_movements->setText(lines.movements);
    m_collective->setText(lines.collective);
    m_pointsBefore->setText(lines.pointsBeforePenaltiesLabel + QLatin1Char(' ') + lines.pointsBeforePenalties);
    // Without results, the last three lines show zero placeholders and the first three are hidden.
    if (c.results) {
        m_deduct->setText(lines.deduct);
        m_total->setText(lines.total);
        m_percentage->setText(lines.percentage);
    } else {
        m_deduct->setText(QStringLiteral("Deduct 0 penalty points to give a result of:"));
        m_total->setText(QStringLiteral("0"));
        m_percentage->setText(QStringLiteral("0%"));
    }
    for (QLabel *l : {m_movements, m_collective, m_pointsBefore})
        l->setVisible(c.results);
}

// Collects the texts of the result labels that would be visible within this window.
QStringList ScoreSheetWindow::resultTexts() const
{
    QStringList texts;
    for (QLabel *l : {m_movements, m_collective, m_pointsBefore, m_deduct, m_total, m_percentage}) {
        // isVisibleTo(this) judges each label relative to this window, so the check does not
        // depend on whether the window itself is showing. For example, with results off, only the
        // deduct, total and percentage texts are returned.
        if (l->isVisibleTo(const_cast<ScoreSheetWindow *>(this)))
            texts << l->text();
    }
    return texts;
}

} // namespace rw
