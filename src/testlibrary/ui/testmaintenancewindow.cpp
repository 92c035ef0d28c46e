/*
 * Edits a three-level library of organisations, their standards and their tests, plus the
 * movements of the chosen test. Each level is a row holding a list that can be swapped for a name
 * box, action buttons and a strip of detail boxes. Picking from a list stores its key in
 * `m_levels`, fills the next list down and shows the row's boxes. Insert or Change puts a row into
 * editing. Accept passes the box texts to `TestEditor`, which checks and stores them, and the
 * level is then reset. After every change of state, `updateButtons` works out again which rows,
 * buttons and boxes are shown and typeable, from each level's `chosen`, `editing` and `inserting`
 * flags.
 */
#include "testmaintenancewindow.h"

#include "boxlook.h"
#include "columncombobox.h"
#include "editormovementsmodel.h"
#include "fieldfilter.h"
#include "testlibrary.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// The pick lists of the Collective and Decimal Places columns.
class PickListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A column with a pick list is edited in a combo box filled with its codes. Other columns get
    // the default editor. For example, a Collective cell offers N, Y, A and F.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList items = pickList(index.column());
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->addItems(items);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A non-editable combo only selects an item whose text matches, so a cell value outside
        // the pick list leaves the combo on its first item.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The chosen code is written back as plain text. For example, picking "3" in Decimal
        // Places stores "3".
        if (auto *box = qobject_cast<QComboBox *>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // An empty list means "no pick list" to `createEditor`. The Decimal Places codes 0, 1 and 3
    // are the same codes as the rows of the Decimal Places combo in the test row.
    static QStringList pickList(int column)
    {
        if (column == EditorMovementsModel::Collective)
            return {QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("A"), QStringLiteral("F")};
        if (column == EditorMovementsModel::DecimalPlaces)
            return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")};
        return {};
    }
};

// A box that cannot be typed into looks it and is passed over by Tab.
void setTypeable(QLineEdit *box, bool typeable)
{
    box->setReadOnly(!typeable);
    boxlook::showReadOnly(box, !typeable);
    // `ClickFocus` keeps read-only boxes out of the Tab chain, while a click can still focus one
    // to select its text.
    box->setFocusPolicy(typeable ? Qt::StrongFocus : Qt::ClickFocus);
}

QString numberText(int n)
{
    // Zero becomes "0", so callers that want a zero key shown blank test for it first.
    return QString::number(n);
}

} // namespace

// The rows must be built before the layout loop, `setTabOrders` and `resetLevel`, because all
// three read `m_levels`, `m_boxes` and the list widgets.
TestMaintenanceWindow::TestMaintenanceWindow(TestLibrary &library, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_library(library)
    , m_prompts(prompts)
    , m_editor(library, prompts)
{
    setWindowTitle(QStringLiteral("Test Maintenance"));
    FieldFilter::Rules rules;
    // The number filter acts only on boxes that are currently typeable, so it follows the
    // read-only switching done in `updateButtons`.
    rules.active = [](QLineEdit *box) { return !box->isReadOnly(); };
    rules.keyTyped = [this](QLineEdit *, const QString &key) { return TestEditor::numberKey(key, m_prompts); };
    // The filter must exist before the rows are built, because `numberBox` registers each number
    // box with it.
    m_numberFilter = new FieldFilter(this, rules);

    buildOrganisationRow();
    buildStandardRow();
    buildTestRow();
    buildMovementsPanel();

    auto *layout = new QVBoxLayout(this);
    for (const Level &l : m_levels)
        layout->addWidget(l.row);
    // Stretch factor 1 gives all spare height to the movements panel, so the three level rows stay
    // compact.
    layout->addWidget(m_movementsPanel, 1);
    setTabOrders();

    // Resetting from the top level clears all three levels and fills the organisation list.
    // `updateButtons` then hides the standard and test rows until an organisation is picked.
    resetLevel(EditorLevel::Organisation);
    resize(1200, 700);
    m_levels[0].list->setFocus();
}

TestMaintenanceWindow::Level TestMaintenanceWindow::makeLevel(const QString &title, const QString &word,
                                                              EditorLevel which)
{
    // The stack's first page is the list and its second page is the name box. Switching pages is
    // how a row enters and leaves editing. The finished `Level` is copied into `m_levels`, and its
    // widgets are owned by their Qt parents.
    Level l;
    l.row = new QGroupBox(this);
    l.stack = new QStackedWidget(l.row);
    l.list = new ColumnComboBox({title}, l.stack);
    l.name = new QLineEdit(l.stack);
    l.stack->addWidget(l.list);
    l.stack->addWidget(l.name);
    l.stack->setMinimumWidth(260);
    const auto button = [&l](const QString &caption) {
        auto *b = new QPushButton(caption, l.row);
        // With auto-default off, Enter in a box does not click the first button of the row.
        b->setAutoDefault(false);
        return b;
    };
    l.insert = button(QStringLiteral("Insert ") + word);
    l.change = button(QStringLiteral("Change ") + word);
    l.remove = button(QStringLiteral("Delete ") + word);
    l.accept = button(QStringLiteral("Accept"));
    l.cancel = button(QStringLiteral("Cancel"));
    l.boxes = new QWidget(l.row);

    // This label is a direct child of the row. The build functions find it with `findChild` so
    // they can colour it when a name check fails.
    auto *listLabel = new QLabel(title, l.row);
    listLabel->setBuddy(l.list);
    auto *top = new QHBoxLayout;
    top->addWidget(listLabel);
    top->addWidget(l.stack, 1);
    for (QPushButton *b : {l.insert, l.change, l.remove, l.accept, l.cancel})
        top->addWidget(b);
    auto *rowLayout = new QVBoxLayout(l.row);
    rowLayout->addLayout(top);
    rowLayout->addWidget(l.boxes);
    // The boxes widget gets its layout here, so the row builders can fetch it through `layout()`
    // and append their own boxes.
    auto *boxesLayout = new QHBoxLayout(l.boxes);
    boxesLayout->setContentsMargins(0, 0, 0, 0);

    connect(l.list, &ColumnComboBox::aboutToOpen, this, [this, which] {
        // Opening a list clears its choice and everything below it.
        m_levels[int(which)].list->setCurrentIndex(-1);
        // `resetLevel` refills this level's list and empties the lists below it, so a fresh pick
        // starts from a clean state.
        resetLevel(which);
    });
    // `activated` fires only on a user pick, not on `setCurrentIndex`, so the index set inside
    // `choose` does not call `choose` again.
    connect(l.list, &QComboBox::activated, this, [this, which](int index) { choose(which, index); });
    connect(l.insert, &QPushButton::clicked, this, [this, which] { startEditing(which, true); });
    connect(l.change, &QPushButton::clicked, this, [this, which] { changeLevel(which); });
    connect(l.remove, &QPushButton::clicked, this, [this, which] { deleteLevel(which); });
    connect(l.accept, &QPushButton::clicked, this, [this, which] { acceptLevel(which); });
    connect(l.cancel, &QPushButton::clicked, this, [this, which] {
        // Cancel throws away the edit by resetting this level and every level below it, which
        // returns the row to its list with nothing chosen.
        resetLevel(which);
        m_levels[int(which)].list->setFocus();
    });
    return l;
}

QLineEdit *TestMaintenanceWindow::numberBox(EditorBox b, const QString &caption, QWidget *parent, QLayout *layout)
{
    auto *label = new QLabel(caption, parent);
    auto *edit = new QLineEdit(parent);
    label->setBuddy(edit);
    // Digits only. The empty text is accepted, so a box can be cleared while typing, and the
    // editor's check reports an empty box instead.
    edit->setMaxLength(TestEditor::maximumLength(b));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    // The width fits the maximum length plus one, but never fewer than five characters. For
    // example, a maximum length of 4 gives 5, and the box is as wide as "99999" or five average
    // characters, whichever is wider, plus 12 pixels.
    const int characters = qMax(4, edit->maxLength()) + 1;
    edit->setFixedWidth(qMax(edit->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('9'))),
                             edit->fontMetrics().averageCharWidth() * characters)
                        + 12);
    m_numberFilter->watch(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    // Registering under the `EditorBox` key lets `box()`, `markFailures` and `resetLevel` reach
    // the box and its label.
    m_boxes.insert(int(b), edit);
    m_labels.insert(int(b), label);
    return edit;
}

QLineEdit *TestMaintenanceWindow::readOnlyBox(const QString &caption, QWidget *parent, QLayout *layout,
                                              QLabel **labelOut)
{
    auto *label = new QLabel(caption, parent);
    auto *edit = new QLineEdit(parent);
    label->setBuddy(edit);
    setTypeable(edit, false);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("999999")) + 12);
    layout->addWidget(label);
    layout->addWidget(edit);
    // The label is returned only on request, because only read-only boxes that an accept checks
    // need a label for red marking.
    if (labelOut)
        *labelOut = label;
    return edit;
}

void TestMaintenanceWindow::buildOrganisationRow()
{
    // `makeLevel`'s result is copied into the array slot, and `l` then refers to the stored copy,
    // not to a temporary.
    Level &l = m_levels[int(EditorLevel::Organisation)] =
        makeLevel(QStringLiteral("Organisation"), QStringLiteral("Org"), EditorLevel::Organisation);
    l.name->setMaxLength(TestEditor::maximumLength(EditorBox::OrganisationName));
    m_boxes.insert(int(EditorBox::OrganisationName), l.name);
    m_labels.insert(int(EditorBox::OrganisationName), l.row->findChild<QLabel *>());
    QLayout *boxes = l.boxes->layout();
    numberBox(EditorBox::OrganisationSequence, QStringLiteral("Sequence"), l.boxes, boxes);
    // Org.FCC and Price get no `EditorBox` key, so `markFailures` never colours them. `showBoxes`
    // fills them directly.
    m_orgFcc = readOnlyBox(QStringLiteral("Org.FCC"), l.boxes, boxes);
    m_orgPrice = readOnlyBox(QStringLiteral("Price"), l.boxes, boxes);
    static_cast<QHBoxLayout *>(boxes)->addStretch();
    m_close = new QPushButton(QStringLiteral("Close"), l.boxes);
    m_close->setAutoDefault(false);
    // The Close button is moved from the boxes strip to the row and appended to its top line, the
    // first item of the row layout, so it sits after Cancel.
    m_close->setParent(l.row);
    static_cast<QHBoxLayout *>(l.row->layout()->itemAt(0)->layout())->addWidget(m_close);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void TestMaintenanceWindow::buildStandardRow()
{
    Level &l = m_levels[int(EditorLevel::Standard)] =
        makeLevel(QStringLiteral("Standard"), QStringLiteral("Standard"), EditorLevel::Standard);
    l.name->setMaxLength(TestEditor::maximumLength(EditorBox::StandardName));
    m_boxes.insert(int(EditorBox::StandardName), l.name);
    m_labels.insert(int(EditorBox::StandardName), l.row->findChild<QLabel *>());
    QLayout *boxes = l.boxes->layout();
    numberBox(EditorBox::StandardSequence, QStringLiteral("Sequence"), l.boxes, boxes);
    m_stdFcc = readOnlyBox(QStringLiteral("Std.FCC"), l.boxes, boxes);
    QLabel *orgLabel = nullptr;
    m_stdOrgFcc = readOnlyBox(QStringLiteral("Org.FCC"), l.boxes, boxes, &orgLabel);
    // The standard's Org.FCC is registered as `StandardOrganisation` so that a failed check on it
    // in `acceptStandard` can be marked red.
    m_boxes.insert(int(EditorBox::StandardOrganisation), m_stdOrgFcc);
    m_labels.insert(int(EditorBox::StandardOrganisation), orgLabel);
    static_cast<QHBoxLayout *>(boxes)->addStretch();
}

void TestMaintenanceWindow::buildTestRow()
{
    Level &l = m_levels[int(EditorLevel::Test)] =
        makeLevel(QStringLiteral("Test Identifier"), QStringLiteral("Test"), EditorLevel::Test);
    l.name->setMaxLength(TestEditor::maximumLength(EditorBox::TestIdentifier));
    m_boxes.insert(int(EditorBox::TestIdentifier), l.name);
    m_labels.insert(int(EditorBox::TestIdentifier), l.row->findChild<QLabel *>());
    QLayout *boxes = l.boxes->layout();
    numberBox(EditorBox::Year, QStringLiteral("Year"), l.boxes, boxes);
    numberBox(EditorBox::Movements, QStringLiteral("Movements"), l.boxes, boxes);
    numberBox(EditorBox::MaxScore, QStringLiteral("Max Score"), l.boxes, boxes);
    numberBox(EditorBox::Length, QStringLiteral("Length"), l.boxes, boxes)
        ->setToolTip(QStringLiteral("Round up to nearest minute"));
    numberBox(EditorBox::PriceBand, QStringLiteral("Price"), l.boxes, boxes);
    QLabel *stdLabel = nullptr;
    m_testStdFcc = readOnlyBox(QStringLiteral("Std.FCC"), l.boxes, boxes, &stdLabel);
    // The test's Std.FCC is registered as `StandardFcc` for the same reason: `acceptTest` checks
    // it.
    m_boxes.insert(int(EditorBox::StandardFcc), m_testStdFcc);
    m_labels.insert(int(EditorBox::StandardFcc), stdLabel);
    m_testFcc = readOnlyBox(QStringLiteral("Tst.FCC"), l.boxes, boxes);
    auto *codeLabel = new QLabel(QStringLiteral("Test Code"), l.boxes);
    m_code = new QLineEdit(l.boxes);
    // The test code bypasses `numberBox`, so it has no digit validator and is not watched by the
    // number filter.
    m_code->setMaxLength(12);
    m_code->setFixedWidth(m_code->fontMetrics().averageCharWidth() * (m_code->maxLength() + 1) + 16);
    codeLabel->setBuddy(m_code);
    boxes->addWidget(codeLabel);
    boxes->addWidget(m_code);
    auto *dpLabel = new QLabel(QStringLiteral("Decimal Places"), l.boxes);
    m_decimalPlaces = new ColumnComboBox({QStringLiteral("Decimal Places"), QString()}, l.boxes);
    // The row order 0, 1, 3 matches the index mapping in `showBoxes`, where 1 goes to row 1, 3
    // goes to row 2 and anything else goes to row 0.
    m_decimalPlaces->setRows({{QStringLiteral("0"), QStringLiteral("None")},
                              {QStringLiteral("1"), QStringLiteral("Half marks allowed ie .0 and .5")},
                              {QStringLiteral("3"), QStringLiteral("One decimal place allowed ie .0 through .9")}});
    m_decimalPlaces->setMinimumWidth(m_decimalPlaces->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 30);
    dpLabel->setBuddy(m_decimalPlaces);
    // Decimal Places has a label but no line edit in `m_boxes`, which is why `markFailures`
    // focuses it by hand.
    m_labels.insert(int(EditorBox::DecimalPlaces), dpLabel);
    boxes->addWidget(dpLabel);
    boxes->addWidget(m_decimalPlaces);
    static_cast<QHBoxLayout *>(boxes)->addStretch();
}

void TestMaintenanceWindow::buildMovementsPanel()
{
    m_movementsPanel = new QWidget(this);
    auto *text = new QLabel(TestEditor::movementsPanelText(), m_movementsPanel);
    text->setWordWrap(true);
    m_enable = new QPushButton(QStringLiteral("Enable Changes"), m_movementsPanel);
    m_finish = new QPushButton(QStringLiteral("Finish Changes"), m_movementsPanel);
    m_validate = new QPushButton(QStringLiteral("Validate"), m_movementsPanel);
    for (QPushButton *b : {m_enable, m_finish, m_validate})
        b->setAutoDefault(false);
    // The model works on the same library object as the editor, so stored changes show up in both.
    m_movements = new EditorMovementsModel(m_library, this);
    m_grid = new QTableView(m_movementsPanel);
    m_grid->setModel(m_movements);
    m_grid->setItemDelegate(new PickListDelegate(m_grid));
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::DoubleClicked);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The event filter shows and hides the column hint as the grid gains or loses focus.
    m_grid->installEventFilter(this);
    m_grid->setTabKeyNavigation(false); // Tab leaves the grid for the buttons
    m_hint = new QLabel(m_movementsPanel);
    m_hint->setFrameShape(QFrame::StyledPanel);
    m_hint->hide();
    // The hint follows the current column, but it is visible only while the grid itself has focus.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                m_hint->setText(TestEditor::columnHint(current.column()));
                m_hint->setVisible(current.isValid() && m_grid->hasFocus());
            });

    auto *explanation = new QPlainTextEdit(TestEditor::collectiveExplanation(), m_movementsPanel);
    explanation->setReadOnly(true);
    explanation->setFocusPolicy(Qt::ClickFocus);
    explanation->setMaximumWidth(380);
    auto *explanationLabel = new QLabel(tr("Collective codes"), m_movementsPanel);
    explanationLabel->setBuddy(explanation);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(text, 1);
    buttons->addWidget(m_enable);
    buttons->addWidget(m_finish);
    buttons->addWidget(m_validate);
    auto *gridColumn = new QVBoxLayout;
    gridColumn->addWidget(m_grid, 1);
    gridColumn->addWidget(m_hint);
    auto *side = new QVBoxLayout;
    side->addWidget(explanationLabel);
    side->addWidget(explanation, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(gridColumn, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(m_movementsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);

    connect(m_enable, &QPushButton::clicked, this, &TestMaintenanceWindow::enableChanges);
    connect(m_finish, &QPushButton::clicked, this, &TestMaintenanceWindow::finishChanges);
    connect(m_validate, &QPushButton::clicked, this, [this] {
        // A test number of zero means no test is shown, after `showTest(0)` in `resetLevel`, so
        // there is nothing to validate.
        if (m_movements->testNumber() > 0)
            m_editor.validate(m_movements->testNumber());
    });
}

void TestMaintenanceWindow::setTabOrders()
{
    // Each level: its list or name box, its boxes, Accept and Cancel, then
    // its other buttons; hidden and read-only ones are passed over.
    const QList<QList<QWidget *>> boxes = {
        {box(EditorBox::OrganisationSequence)},
        {box(EditorBox::StandardSequence)},
        {box(EditorBox::Year), box(EditorBox::Movements), box(EditorBox::MaxScore), box(EditorBox::Length),
         box(EditorBox::PriceBand), m_code, m_decimalPlaces}};
    // For the organisation level the chain runs: list, name, Sequence, Accept, Cancel, Insert,
    // Change, Delete, Close. It then continues with the standard level, then the test level, and
    // ends with the movement buttons and the grid.
    QList<QWidget *> chain;
    for (int i = 0; i < 3; ++i) {
        const Level &l = m_levels[i];
        // Hidden widgets can stay in the chain because Qt passes over hidden and disabled widgets
        // when tabbing.
        chain << l.list << l.name << boxes.at(i) << l.accept << l.cancel << l.insert << l.change << l.remove;
        if (i == 0)
            chain << m_close;
    }
    chain << m_enable << m_finish << m_validate << m_grid;
    // Each widget is linked to the next one, which builds the whole order as a single chain.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

bool TestMaintenanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid) {
        if (event->type() == QEvent::FocusIn) {
            m_hint->setText(TestEditor::columnHint(m_grid->currentIndex().column()));
            m_hint->setVisible(m_grid->currentIndex().isValid());
        } else if (event->type() == QEvent::FocusOut && !m_grid->isAncestorOf(QWidget::focusWidget())) {
            m_hint->hide();
        }
    }
    // The event is never consumed here. The filter only watches and passes everything on.
    return QDialog::eventFilter(watched, event);
}

// ---- lists -------------------------------------------------------------------

void TestMaintenanceWindow::fillOrganisations()
{
    // The list rows are kept in the same order as the cached `m_organisations`, which `listKey`
    // depends on when it maps an index to a key.
    m_organisations = m_library.organisations();
    QList<QStringList> rows;
    for (const LibraryOrganisation &o : std::as_const(m_organisations))
        rows.append({o.organisation});
    m_levels[0].list->setRows(rows);
}

void TestMaintenanceWindow::fillStandards()
{
    const Level &org = m_levels[int(EditorLevel::Organisation)];
    // With no organisation chosen, the standards list is empty.
    m_standards = org.chosen ? m_library.standardsOf(*org.chosen) : QList<LibraryStandard>();
    QList<QStringList> rows;
    for (const LibraryStandard &s : std::as_const(m_standards))
        rows.append({s.standard});
    m_levels[1].list->setRows(rows);
    // The drop-down is sized to show every row. The minimum of 1 keeps the setting valid when the
    // list is empty.
    m_levels[1].list->setMaxVisibleItems(qMax(1, int(rows.size())));
}

void TestMaintenanceWindow::fillTests()
{
    const Level &std = m_levels[int(EditorLevel::Standard)];
    m_tests = std.chosen ? m_library.testsOf(*std.chosen) : QList<LibraryTest>();
    QList<QStringList> rows;
    for (const LibraryTest &t : std::as_const(m_tests))
        rows.append({t.testIdYear()});
    m_levels[2].list->setRows(rows);
    m_levels[2].list->setMaxVisibleItems(qMax(1, int(rows.size())));
}

std::optional<int> TestMaintenanceWindow::listKey(EditorLevel l) const
{
    // An index of -1 (nothing picked) or any index past the cached list gives no key. For example,
    // index 2 of the test list gives `m_tests[2].testNumber`.
    const int index = m_levels[int(l)].list->currentIndex();
    switch (l) {
    case EditorLevel::Organisation:
        return index >= 0 && index < m_organisations.size() ? std::optional<int>(m_organisations.at(index).fcc)
                                                            : std::nullopt;
    case EditorLevel::Standard:
        return index >= 0 && index < m_standards.size() ? std::optional<int>(m_standards.at(index).standardFcc)
                                                        : std::nullopt;
    case EditorLevel::Test:
        return index >= 0 && index < m_tests.size() ? std::optional<int>(m_tests.at(index).testNumber) : std::nullopt;
    }
    return std::nullopt;
}

void TestMaintenanceWindow::choose(EditorLevel l, int index)
{
    Level &level = m_levels[int(l)];
    // The key is taken from the cache, not from the list text, so two rows with the same text
    // still have distinct keys.
    level.chosen = listKey(l);
    if (!level.chosen) {
        resetLevel(l);
        return;
    }
    // Setting the index again keeps the pick shown when `choose` is called from `deleteLevel`
    // rather than by the user.
    level.list->setCurrentIndex(index);
    // Everything below starts afresh.
    for (int below = int(l) + 1; below < 3; ++below) {
        // Lower levels lose their choice and edit state. Only the next list down is refilled, and
        // rows further down are hidden by `updateButtons` until a choice is made.
        m_levels[below].chosen.reset();
        m_levels[below].editing = false;
    }
    // Any movement editing in progress ends as soon as another row is chosen.
    m_movements->setEditable(false);
    if (l == EditorLevel::Organisation)
        fillStandards();
    else if (l == EditorLevel::Standard)
        fillTests();
    else
        m_movements->showTest(*level.chosen);
    // The boxes are filled after `showTest`, because the test's Decimal Places value is read from
    // the movements that `showTest` has just loaded.
    showBoxes(l);
    updateButtons();
}

void TestMaintenanceWindow::showBoxes(EditorLevel l)
{
    const Level &level = m_levels[int(l)];
    switch (l) {
    case EditorLevel::Organisation: {
        // A row the library no longer has, or a row being inserted, shows the blank new
        // organisation instead.
        const LibraryOrganisation o = level.chosen && !level.inserting
            ? m_library.organisation(*level.chosen).value_or(TestLibrary::newOrganisation())
            : TestLibrary::newOrganisation();
        level.name->setText(level.inserting ? QString() : o.organisation);
        box(EditorBox::OrganisationSequence)->setText(level.inserting ? QString() : numberText(o.seq));
        // An FCC of zero means the row is not yet stored, so its box stays empty rather than
        // showing "0".
        m_orgFcc->setText(o.fcc ? numberText(o.fcc) : QString());
        m_orgPrice->setText(numberText(o.orgPriceBand));
        break;
    }
    case EditorLevel::Standard: {
        const int orgFcc = m_levels[0].chosen.value_or(0);
        // A new standard is created under the chosen organisation's FCC, which is why Org.FCC is
        // already filled when inserting.
        const LibraryStandard s = level.chosen && !level.inserting
            ? m_library.standard(*level.chosen).value_or(TestLibrary::newStandard(orgFcc))
            : TestLibrary::newStandard(orgFcc);
        level.name->setText(level.inserting ? QString() : s.standard);
        box(EditorBox::StandardSequence)->setText(level.inserting ? QString() : numberText(s.seq));
        m_stdFcc->setText(s.standardFcc ? numberText(s.standardFcc) : QString());
        m_stdOrgFcc->setText(numberText(s.organisationFcc));
        break;
    }
    case EditorLevel::Test: {
        const int stdFcc = m_levels[1].chosen.value_or(0);
        const LibraryTest fresh = m_library.newTest(stdFcc);
        const LibraryTest t =
            level.chosen && !level.inserting ? m_library.test(*level.chosen).value_or(fresh) : fresh;
        // `m_editedTest` keeps the row on show, and `acceptLevel` hands it to `acceptTest` as the
        // test being changed or created.
        m_editedTest = t;
        level.name->setText(t.testIdentifier);
        box(EditorBox::Year)->setText(numberText(t.releaseYear));
        box(EditorBox::Movements)->setText(numberText(t.numberMovements));
        box(EditorBox::MaxScore)->setText(numberText(t.maxScore));
        box(EditorBox::Length)->setText(numberText(t.minutes));
        box(EditorBox::PriceBand)->setText(numberText(t.priceBand));
        m_testStdFcc->setText(numberText(t.standardFcc));
        m_testFcc->setText(t.testNumber ? numberText(t.testNumber) : QString());
        m_code->setText(t.code);
        const QList<LibraryMovement> &moves = m_movements->movements();
        // The first movement's value stands for the whole test. An insert, or a test with no
        // movements, falls back to 0.
        const int dp = !level.inserting && !moves.isEmpty() ? moves.first().decimalPlaces : 0;
        m_decimalPlaces->setCurrentIndex(dp == 1 ? 1 : (dp == 3 ? 2 : 0));
        break;
    }
    }
}

void TestMaintenanceWindow::resetLevel(EditorLevel l)
{
    // Every level from this one down is cleared and returned to its list page. Only the lists
    // below this level are emptied, and this level's own list is refilled after the loop.
    for (int i = int(l); i < 3; ++i) {
        Level &level = m_levels[i];
        level.editing = false;
        level.inserting = false;
        level.chosen.reset();
        if (i > int(l))
            level.list->setRows({});
        level.list->setCurrentIndex(-1);
        level.stack->setCurrentWidget(level.list);
    }
    if (l == EditorLevel::Organisation)
        fillOrganisations();
    else if (l == EditorLevel::Standard)
        fillStandards();
    else
        fillTests();
    m_movements->setEditable(false);
    // Test number zero empties the grid. `updateButtons` then hides the movements panel, because
    // no test is chosen.
    m_movements->showTest(0);
    for (QLabel *label : std::as_const(m_labels))
        label->setStyleSheet(QString());
    updateButtons();
}

void TestMaintenanceWindow::startEditing(EditorLevel l, bool inserting)
{
    // Lower levels are put aside while a row is being written.
    if (int(l) < 2)
        resetLevel(EditorLevel(int(l) + 1));
    Level &level = m_levels[int(l)];
    level.editing = true;
    level.inserting = inserting;
    // The boxes are filled before the name box is shown, so it already holds the row's text.
    // Selecting all lets typing replace it.
    showBoxes(l);
    level.stack->setCurrentWidget(level.name);
    updateButtons();
    level.name->setFocus();
    level.name->selectAll();
}

void TestMaintenanceWindow::changeLevel(EditorLevel l)
{
    const Level &level = m_levels[int(l)];
    // The guard is given the stored choice and the key the list currently shows, and decides
    // whether the change may go ahead.
    if (!m_editor.guard(l, TestEditor::GuardAction::Change, level.chosen, listKey(l))) {
        if (!level.chosen) {
            // When the guard refuses and nothing is chosen, the list is cleared and focused so the
            // user picks a row first.
            level.list->setCurrentIndex(-1);
            level.list->setFocus();
        }
        return;
    }
    startEditing(l, false);
}

void TestMaintenanceWindow::deleteLevel(EditorLevel l)
{
    const Level &level = m_levels[int(l)];
    if (!m_editor.guard(l, TestEditor::GuardAction::Delete, level.chosen, listKey(l))) {
        if (!level.chosen) {
            level.list->setCurrentIndex(-1);
            level.list->setFocus();
        }
        return;
    }
    // The key and index are copied before `deleteRow`, because a reset during a deletion could
    // clear `level.chosen`. The guard passing is taken to mean a row is chosen.
    const int key = *level.chosen;
    const int index = level.list->currentIndex();
    m_editor.deleteRow(l, key);
    // `deleteRow` does not report its outcome here, so whether the row is still in the library
    // tells whether it was removed.
    const bool stillThere = l == EditorLevel::Organisation ? m_library.organisation(key).has_value()
        : l == EditorLevel::Standard                       ? m_library.standard(key).has_value()
                                                           : m_library.test(key).has_value();
    if (stillThere) {
        // Abandoned at a question: the row stays chosen, and the lists
        // below are read again in case a lower row went before the refusal.
        choose(l, index);
    } else {
        resetLevel(l);
    }
    m_levels[int(l)].list->setFocus();
}

void TestMaintenanceWindow::markFailures(const QList<EditorBox> &failed, const QList<EditorBox> &checked)
{
    // Only the boxes this accept checked are touched. Each one is coloured red if it failed and
    // cleared otherwise.
    for (EditorBox b : checked) {
        if (QLabel *label = m_labels.value(int(b)))
            label->setStyleSheet(failed.contains(b) ? QStringLiteral("color: red") : QString());
    }
    if (!failed.isEmpty()) {
        // The first failure gets focus. Decimal Places is a combo box with no line edit, so it is
        // focused on its own.
        if (failed.first() == EditorBox::DecimalPlaces)
            m_decimalPlaces->setFocus();
        else if (QLineEdit *edit = box(failed.first()))
            edit->setFocus();
    }
}

void TestMaintenanceWindow::acceptLevel(EditorLevel l)
{
    Level &level = m_levels[int(l)];
    EditorAccept result;
    QList<EditorBox> checked;
    switch (l) {
    case EditorLevel::Organisation: {
        checked = {EditorBox::OrganisationName, EditorBox::OrganisationSequence};
        std::optional<LibraryOrganisation> changing;
        // When inserting, `changing` stays empty, which tells the editor to create a new row
        // rather than update one.
        if (!level.inserting && level.chosen)
            changing = m_library.organisation(*level.chosen);
        result = m_editor.acceptOrganisation(changing, {level.name->text(), box(EditorBox::OrganisationSequence)->text()});
        break;
    }
    case EditorLevel::Standard: {
        checked = {EditorBox::StandardName, EditorBox::StandardSequence, EditorBox::StandardOrganisation};
        std::optional<LibraryStandard> changing;
        if (!level.inserting && level.chosen)
            changing = m_library.standard(*level.chosen);
        result = m_editor.acceptStandard(changing, {level.name->text(), box(EditorBox::StandardSequence)->text(),
                                                    m_stdOrgFcc->text()});
        break;
    }
    case EditorLevel::Test: {
        checked = {EditorBox::TestIdentifier, EditorBox::MaxScore, EditorBox::Length, EditorBox::Movements,
                   EditorBox::Year, EditorBox::StandardFcc, EditorBox::PriceBand, EditorBox::DecimalPlaces};
        TestBoxes boxes;
        boxes.identifier = level.name->text();
        boxes.maxScore = box(EditorBox::MaxScore)->text();
        boxes.length = box(EditorBox::Length)->text();
        boxes.movements = box(EditorBox::Movements)->text();
        boxes.year = box(EditorBox::Year)->text();
        boxes.standardKey = m_testStdFcc->text();
        boxes.price = box(EditorBox::PriceBand)->text();
        boxes.code = m_code->text();
        boxes.decimalPlaces = m_decimalPlaces->currentText();
        // `m_editedTest` is normally set by `showBoxes`. The new test under the chosen standard is
        // used only if it was never set.
        result = m_editor.acceptTest(m_editedTest.value_or(m_library.newTest(m_levels[1].chosen.value_or(0))),
                                     level.inserting, boxes);
        break;
    }
    }
    markFailures(result.failed, checked);
    // A failed or refused accept leaves the row in editing, so the user can correct the red boxes.
    if (!result.stored)
        return;
    // After a successful store the level is reset, so its list is refilled with the new or changed
    // row but nothing is selected.
    resetLevel(l);
    m_levels[int(l)].list->setFocus();
}

// ---- states ----------------------------------------------------------------

void TestMaintenanceWindow::updateButtons()
{
    bool anyEditing = false;
    for (const Level &l : m_levels)
        anyEditing = anyEditing || l.editing;
    for (int i = 0; i < 3; ++i) {
        Level &l = m_levels[i];
        // The organisation row is always shown. Each lower row is shown only while the level above
        // has a choice and is not being edited.
        const bool parentChosen = i == 0 || (m_levels[i - 1].chosen && !m_levels[i - 1].editing);
        l.row->setVisible(parentChosen);
        l.insert->setVisible(!l.editing);
        // While any level is being edited, the lists and the Insert, Change and Delete buttons of
        // every level are disabled, so only one row is edited at a time.
        l.insert->setEnabled(!anyEditing);
        l.change->setVisible(l.chosen && !l.editing);
        l.remove->setVisible(l.chosen && !l.editing);
        l.change->setEnabled(!anyEditing);
        l.remove->setEnabled(!anyEditing);
        l.accept->setVisible(l.editing);
        l.cancel->setVisible(l.editing);
        l.list->setEnabled(!anyEditing);
        l.boxes->setVisible(l.chosen || l.editing);
    }
    // Only the boxes of the row being written are editable.
    const auto editable = [this](EditorLevel level) { return m_levels[int(level)].editing; };
    setTypeable(box(EditorBox::OrganisationSequence), editable(EditorLevel::Organisation));
    setTypeable(box(EditorBox::StandardSequence), editable(EditorLevel::Standard));
    const bool test = editable(EditorLevel::Test);
    for (EditorBox b : {EditorBox::Year, EditorBox::MaxScore, EditorBox::Length})
        setTypeable(box(b), test);
    // Movements can be typed only while inserting a test.
    setTypeable(box(EditorBox::Movements), test && m_levels[2].inserting); // fixed once the test exists
    // Price is never typeable here. It is only shown.
    setTypeable(box(EditorBox::PriceBand), false);
    setTypeable(m_code, test);
    m_decimalPlaces->setEnabled(test);

    // `isVisibleTo` is used rather than `isVisible`, because it works before the dialog itself is
    // on screen.
    const bool testShown = m_levels[2].chosen && !m_levels[2].editing && m_levels[2].row->isVisibleTo(this);
    m_movementsPanel->setVisible(testShown);
    // Enable and Finish take turns: exactly one of them is enabled while a test is shown.
    m_enable->setEnabled(testShown && !m_movements->isEditable());
    m_finish->setEnabled(m_movements->isEditable());
    m_validate->setEnabled(testShown && !m_movements->isEditable());
}

void TestMaintenanceWindow::enableChanges()
{
    m_movements->setEditable(true);
    updateButtons();
    m_grid->setFocus();
    // The movement number cannot be changed: start in the first column that can.
    if (m_movements->rowCount() > 0) {
        // With no current cell the row is -1. `qMax` moves it to row 0 so editing starts at Max
        // Marks of the first movement.
        const int row = qMax(0, m_grid->currentIndex().row());
        m_grid->setCurrentIndex(m_movements->index(row, EditorMovementsModel::MaxMarks));
    }
}

void TestMaintenanceWindow::finishChanges()
{
    // The grid is set read-only before validating, so the check sees the finished movements and no
    // edit is still open.
    m_movements->setEditable(false);
    updateButtons();
    m_enable->setFocus();
    m_editor.validate(m_movements->testNumber());
}

} // namespace rw
