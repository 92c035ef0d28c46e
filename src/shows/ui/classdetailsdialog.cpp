/*
 * Edits one class in a modal dialog, with class boxes on the left and up to kMaxJudges judge rows
 * on the right. Typing, picking or entering a box by user focus marks a change as pending, which
 * enables Accept and Cancel; in the new-show editor it also marks the Classes table as being
 * edited. Keys pass through eventFilter to the classdetails and judgerows rules, and leaving a box
 * goes through a FieldFilter. Accept builds details() over the loaded class and hands them to
 * classdetails::accept, which either closes the window or names a field to return to.
 */
#include "classdetailsdialog.h"

#include "boxlook.h"
#include "classcolours.h"
#include "classcolourui.h"
#include "columncombobox.h"
#include "datastore.h"
#include "datebox.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "newclass.h"
#include "sql.h"
#include "testallocation.h"
#include "validation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

using F = ClassField;

// Only focus the user moved there counts; focus set by code (OtherFocusReason, as focusField uses)
// does not mark a change.
bool userFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
        || reason == Qt::ShortcutFocusReason;
}

} // namespace

ClassDetailsDialog::ClassDetailsDialog(DataStore &store, const ClassDetails &details, ClassEditorKind kind,
                                       TestChooser *chooser, ClassEditorHooks hooks, QWidget *parent)
    : QDialog(parent), m_store(store), m_kind(kind), m_chooser(chooser), m_hooks(std::move(hooks)),
      m_original(details)
{
    // editClass replaces this title with the class's own caption after construction.
    setWindowTitle(kind == ClassEditorKind::NewShowClass ? classdetails::kNewShowEditorCaption
                                                          : classdetails::kEditorCaption);
    setProperty("helpTopic", classdetails::kHelpTopic);
    m_show = classdetails::showFrame(store, details.showIndex);
    // The filter must exist before the boxes are built, because addEdit registers each line edit
    // with it.
    m_fields = makeFieldFilter();

    auto *note = new QLabel(classdetails::kScheduleNote, this);
    note->setWordWrap(true);

    m_accept = new QPushButton(QStringLiteral("&Accept"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_close = new QPushButton(QStringLiteral("Clo&se"), this);
    m_fields->leaveFreelyTo(m_cancel);
    m_newJudge = new QPushButton(QStringLiteral("New &Judge"), this);
    m_accept->setDefault(true);
    // Only Accept remains a default button; the others are kept from becoming the default when
    // they take focus.
    for (QPushButton *b : {m_cancel, m_close, m_newJudge})
        b->setAutoDefault(false);
    connect(m_accept, &QPushButton::clicked, this, &ClassDetailsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ClassDetailsDialog::cancelChanges);
    connect(m_close, &QPushButton::clicked, this, &ClassDetailsDialog::reject);
    // Without a register hook the button is disabled. After the register closes, the judge lists
    // are reloaded so that newly added judges can be picked.
    m_newJudge->setEnabled(bool(m_hooks.openJudgeRegister));
    connect(m_newJudge, &QPushButton::clicked, this, [this] {
        if (!m_hooks.openJudgeRegister)
            return;
        m_hooks.openJudgeRegister(this);
        fillJudgeLists();
    });

    auto *columns = new QHBoxLayout;
    columns->addWidget(buildClassBoxes(), 1);
    columns->addWidget(buildJudges(), 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_newJudge);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Filling happens only after both columns exist. setPending(false) then leaves Accept and
    // Cancel disabled for the unchanged class.
    fillBoxes(details);
    setPending(false);
    EnterNavigation::install(this);
    boxlook::sizeBoxesForFields(this);
}

ClassDetailsDialog::~ClassDetailsDialog()
{
    // If the window goes away with a change still pending, this clears the new-show edit state it
    // had set.
    setPending(false);
}

bool ClassDetailsDialog::editClass(DataStore &store, qint64 classFcc, ClassEditorKind kind, TestChooser *chooser,
                                   const ClassEditorHooks &hooks, QWidget *parent)
{
    std::optional<ClassDetails> details;
    // A failed read ends with false, before any message or window.
    const Outcome read = rowrules::guarded(store, [&] {
        details = classdetails::load(store, classFcc);
        return Outcome::Done;
    });
    if (read != Outcome::Done)
        return false;
    if (!details) {
        store.prompts().error(QStringLiteral("Class Record Not Located"));
        return false;
    }
    // Grouping classes are not edited here; the user is told instead.
    if (details->isGroupingClass()) {
        classdetails::tellGroupingClass(store.prompts());
        return false;
    }
    ClassDetailsDialog dialog(store, *details, kind, chooser, hooks, parent);
    dialog.setWindowTitle(classdetails::caption(*details));
    dialog.exec();
    // The result is true only when Accept stored the class; Cancel and Close leave it false.
    return dialog.written();
}

QLineEdit *ClassDetailsDialog::addEdit(ClassField field, int maxLength)
{
    // Dates are typed into the program's masked date box.
    auto *edit = field == F::Date ? new DateBox(this) : new QLineEdit(this);
    // The date box keeps its own format, so no length limit is set on it.
    if (maxLength > 0 && field != F::Date)
        edit->setMaxLength(maxLength);
    edit->installEventFilter(this);
    m_fields->watch(edit); // after the window's own filter, so it sees the focus leave first
    // textEdited fires only for user typing, not for setText, so filling the boxes does not mark a
    // change.
    connect(edit, &QLineEdit::textEdited, this, [this] { setPending(true); });
    m_edits.insert(field, edit);
    m_fieldOf.insert(edit, field);
    return edit;
}

QWidget *ClassDetailsDialog::buildClassBoxes()
{
    auto *box = new QWidget(this);
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    auto addRow = [&](const QString &label, QWidget *w) {
        auto *l = new QLabel(label, box); // on one line: a label takes its text
        l->setBuddy(w);
        form->addRow(l, w);
    };

    m_arena = new QComboBox(box);
    m_arena->setEditable(true);
    m_arena->setInsertPolicy(QComboBox::NoInsert);
    m_arena->lineEdit()->setMaxLength(12);
    m_arena->addItems(m_store.preferences().arenaNames);
    m_arena->setToolTip(newclass::kArenaHint);
    m_arena->installEventFilter(this);
    // currentTextChanged also fires when code sets the text; for that reason fillBoxes blocks this
    // box's signals while it fills.
    connect(m_arena, &QComboBox::currentTextChanged, this, [this] { setPending(true); });
    addRow(QStringLiteral("Arena"), m_arena);

    QLineEdit *code = addEdit(F::Code, 12);
    code->setToolTip(QStringLiteral("British Dressage Class Code"));
    addRow(QStringLiteral("Code"), code);
    addRow(QStringLiteral("Description"), addEdit(F::Description, 36));
    addRow(QStringLiteral("Sponsor"), addEdit(F::Sponsor, 48));
    addRow(QStringLiteral("Test Length (excluding Judge's Comments) in whole minutes"), addEdit(F::TestLength, 2));
    addRow(QStringLiteral("Judge's Comments time after each Test in whole minutes"), addEdit(F::JudgingTime, 2));
    addRow(QStringLiteral("Date"), addEdit(F::Date, 10));
    QLineEdit *start = addEdit(F::StartTime, 0);
    // The mask takes a digit in each of the four places around a fixed colon and shows blanks as
    // underscores.
    start->setInputMask(QStringLiteral("99:99;_"));
    addRow(QStringLiteral("Start Time"), start);

    // Colour: the name painted in its colour, and the chooser.
    m_colour = new QLineEdit(box);
    m_colour->setReadOnly(true);
    m_colour->setProperty("paintsItsValue", true); // the colour's name on the colour itself
    addRow(QStringLiteral("Colour"), m_colour);
    m_colourChooser = new QComboBox(box);
    for (const classcolours::ClassColour &c : classcolours::chooserColours())
        m_colourChooser->addItem(c.label, c.name);
    m_colourChooser->installEventFilter(this);
    // activated fires only on a user choice. The item's data is mapped to the stored colour name,
    // and the stored name is what details() writes.
    connect(m_colourChooser, &QComboBox::activated, this, [this](int index) {
        showColour(classcolours::storedName(m_colourChooser->itemData(index).toString()));
        setPending(true);
    });
    addRow(QStringLiteral("Change Colour"), m_colourChooser);

    m_section = new QComboBox(box);
    m_section->addItems(validation::sectionSet());
    m_section->setToolTip(newclass::sectionHint());
    m_section->installEventFilter(this);
    connect(m_section, &QComboBox::activated, this, [this] { setPending(true); });
    addRow(QStringLiteral("Section"), m_section);

    QLineEdit *judges = addEdit(F::NumberOfJudges, 1);
    // This runs alongside the pending-change connection made in addEdit and rebuilds the judge
    // rows when the count changes.
    connect(judges, &QLineEdit::textEdited, this, &ClassDetailsDialog::numberOfJudgesEdited);
    addRow(QStringLiteral("Number of Judges"), judges);

    m_testNumber = new QLineEdit(box);
    // The test number is shown read-only and changes only through Select a Test.
    boxlook::showReadOnly(m_testNumber, true);
    addRow(QStringLiteral("Test Number"), m_testNumber);

    m_selectTest = new QPushButton(QStringLiteral("Select a Test"), box);
    m_selectTest->setAutoDefault(false);
    m_selectTest->setToolTip(QStringLiteral("To change test this class must be deleted first"));
    connect(m_selectTest, &QPushButton::clicked, this, &ClassDetailsDialog::selectTest);
    m_pyo = new QPushButton(QStringLiteral("PYO"), box);
    m_pyo->setAutoDefault(false);
    m_pyo->setToolTip(QStringLiteral("Click here to manage PYO tests"));
    connect(m_pyo, &QPushButton::clicked, this, [this] {
        if (m_hooks.managePyoTests)
            m_hooks.managePyoTests(this);
    });
    m_pyoNote = new QLabel(classdetails::kPyoNote, box);
    auto *testButtons = new QHBoxLayout;
    testButtons->addWidget(m_selectTest);
    testButtons->addWidget(m_pyo);
    testButtons->addWidget(m_pyoNote);
    testButtons->addStretch();
    form->addRow(testButtons);

    m_group = new QLineEdit(box);
    boxlook::showReadOnly(m_group, true);
    addRow(QStringLiteral("Quillbrooke Group"), m_group);
    m_groupId = new QComboBox(box);
    m_groupId->setToolTip(QStringLiteral("Use 00 to indicate not in a Quillbrooke Group"));
    m_groupId->installEventFilter(this);
    // The group drop-down is not in m_edits but is mapped here, so the key filter applies the
    // GroupId rules to it.
    m_fieldOf.insert(m_groupId, F::GroupId);
    connect(m_groupId, &QComboBox::activated, this, [this] { setPending(true); });
    addRow(QStringLiteral("Quillbrooke Group ID"), m_groupId);
    return box;
}

QWidget *ClassDetailsDialog::buildJudges()
{
    auto *group = new QGroupBox(QStringLiteral("Judges"), this);
    auto *grid = new QGridLayout(group);
    auto *surnameHead = new QLabel(QStringLiteral("Surname"), group);
    auto *firstHead = new QLabel(QStringLiteral("First Name"), group);
    auto *positionHead = new QLabel(QStringLiteral("Position"), group);
    grid->addWidget(surnameHead, 0, 1);
    grid->addWidget(firstHead, 0, 2);
    grid->addWidget(positionHead, 0, 3);
    const QStringList headings = {QStringLiteral("Surname"), QStringLiteral("First Name"), QStringLiteral("Address"),
                                  QStringLiteral("Post Code"), QStringLiteral("Judge Index")};
    for (int row = 0; row < judgerows::kMaxJudges; ++row) {
        JudgeRowWidgets &w = m_judgeRows[row];
        w.pick = new QPushButton(judgerows::pickButtonText(row), group);
        w.pick->setAutoDefault(false);
        w.surname = new QLineEdit(group);
        w.surname->setMaxLength(36);
        w.surname->setAccessibleName(QStringLiteral("Surname %1").arg(row + 1));
        w.firstName = new QLineEdit(group);
        w.firstName->setMaxLength(24);
        boxlook::showReadOnly(w.firstName, true); // first names come only from the register
        w.firstName->setAccessibleName(QStringLiteral("First Name %1").arg(row + 1));
        w.position = new QLineEdit(group);
        w.position->setMaxLength(1);
        w.position->setMaximumWidth(40);
        w.position->setAccessibleName(QStringLiteral("Position %1").arg(row + 1));
        w.position->installEventFilter(this);
        w.surname->installEventFilter(this);
        w.list = new ColumnComboBox(headings, group);
        w.list->setAccessibleName(judgerows::pickButtonText(row));
        connect(w.surname, &QLineEdit::textEdited, this, [this] { setPending(true); });
        connect(w.position, &QLineEdit::textEdited, this, [this] { setPending(true); });
        connect(w.list, &QComboBox::activated, this, [this, row](int index) { judgePicked(row, index); });
        // The class details editor picks through its buttons: the row's list
        // opens over its surname, dropped down, and goes again once it closes.
        // The new-show class editor shows each row's list beside it.
        const bool picksByButton = m_kind == ClassEditorKind::ClassDetails;
        // w is captured by value; only its widget pointers are used.
        connect(w.pick, &QPushButton::clicked, this, [w] {
            w.list->show();
            w.list->raise();
            w.list->setFocus();
            w.list->showPopup();
        });
        if (picksByButton) {
            // Watching the pop-up's view lets eventFilter hide the list again when the pop-up
            // closes.
            w.list->view()->installEventFilter(this);
            m_listOfView.insert(w.list->view(), row);
        }
        w.pick->setVisible(picksByButton);
        grid->addWidget(w.pick, row + 1, 0);
        grid->addWidget(w.surname, row + 1, 1);
        grid->addWidget(w.firstName, row + 1, 2);
        grid->addWidget(w.position, row + 1, 3);
        if (picksByButton) {
            // In this layout the list shares the surname's cell and stays hidden until its pick
            // button opens it.
            grid->addWidget(w.list, row + 1, 1);
            w.list->hide();
        } else {
            grid->addWidget(w.list, row + 1, 4);
        }
    }
    // The column headings act as buddies for the first row only.
    surnameHead->setBuddy(m_judgeRows[0].surname);
    firstHead->setBuddy(m_judgeRows[0].firstName);
    positionHead->setBuddy(m_judgeRows[0].position);
    auto *reduce = new QLabel(judgerows::kReduceNote, group);
    reduce->setWordWrap(true);
    // The note spans all five columns below the last judge row.
    grid->addWidget(reduce, judgerows::kMaxJudges + 1, 0, 1, 5);
    return group;
}

void ClassDetailsDialog::fillJudgeLists()
{
    // If reading the register fails, every list is filled empty.
    const Outcome read = rowrules::guarded(m_store, [&] {
        m_register = judgerows::registerJudges(m_store.db());
        return Outcome::Done;
    });
    if (read != Outcome::Done)
        m_register.clear();
    QList<QStringList> rows;
    for (const judgerows::RegisterJudge &j : m_register)
        rows << QStringList{j.surname, j.firstName, j.addressLine1, j.postCode, QString::number(j.judgeIndex)};
    for (JudgeRowWidgets &w : m_judgeRows) {
        // Blocking signals keeps filling and reselecting from running judgePicked.
        const QSignalBlocker block(w.list);
        w.list->setRows(rows);
        // The row's stored judge is reselected by comparing the judge index as text with
        // registerKey; when nothing matches, no item is set by this loop.
        for (int i = 0; i < m_register.size(); ++i) {
            if (QString::number(m_register.at(i).judgeIndex) == w.registerKey)
                w.list->setCurrentIndex(i);
        }
    }
}

void ClassDetailsDialog::fillBoxes(const ClassDetails &d)
{
    const QSignalBlocker blockArena(m_arena);
    m_edits.value(F::Code)->setText(d.code);
    m_edits.value(F::Description)->setText(d.description);
    m_edits.value(F::Sponsor)->setText(d.sponsor);
    m_edits.value(F::TestLength)->setText(d.testLength);
    m_edits.value(F::JudgingTime)->setText(d.judgingTime);
    m_edits.value(F::Date)->setText(d.date);
    m_edits.value(F::StartTime)->setText(d.startTime);
    m_edits.value(F::NumberOfJudges)->setText(d.numberOfJudges);
    // The last count the rules accepted, restored when a later entry is refused.
    m_lastJudgeCount = d.numberOfJudges;
    m_testNumber->setText(d.testNumber);
    m_arena->setCurrentText(d.arena);
    m_section->setCurrentIndex(m_section->findText(d.sectionDefault));
    showColour(classcolours::storedName(d.colour));
    // The chooser always starts on its first item; the class's actual colour is shown in m_colour.
    m_colourChooser->setCurrentIndex(0); // "Default" first and selected

    for (int row = 0; row < judgerows::kMaxJudges; ++row) {
        JudgeRowWidgets &w = m_judgeRows[row];
        w.surname->setText(d.judges[row].surname);
        w.firstName->setText(d.judges[row].firstName);
        w.position->setText(d.judges[row].position);
        w.registerKey = d.judges[row].registerKey;
    }
    fillJudgeLists();
    // The count is bounded to 1..kMaxJudges, so "" or "0" gives one row. Loaded rows beyond the
    // count keep their text but are disabled, because clearBelow is false.
    setUpJudgeRows(qBound(1, d.numberOfJudges.toInt(), judgerows::kMaxJudges), false);

    // Group fields are shown only when the show frame was read and classdetails allows group
    // fields for this show and class.
    const bool groups = m_show && classdetails::showsGroupFields(*m_show, d);
    m_group->setText(d.quillbrookeGroup);
    m_groupId->clear();
    if (m_show)
        m_groupId->addItems(classdetails::groupIds(*m_show));
    // An unknown group id gives -1, which qMax turns into the first item.
    m_groupId->setCurrentIndex(qMax(0, m_groupId->findText(d.groupId)));
    for (QWidget *w : {static_cast<QWidget *>(m_group), static_cast<QWidget *>(m_groupId)}) {
        w->setVisible(groups);
        // The form labels are hidden together with their fields.
        if (auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout()))
            if (QWidget *label = form->labelForField(w))
                label->setVisible(groups);
    }

    const bool pyo = d.isChooseYourOwn();
    m_pyo->setVisible(pyo);
    // Live only when the list of allowed tests can be opened.
    m_pyo->setEnabled(bool(m_hooks.managePyoTests));
    m_pyoNote->setVisible(pyo && m_kind == ClassEditorKind::ClassDetails);
    m_selectTest->setVisible(m_kind == ClassEditorKind::ClassDetails);
    // Select a Test is disabled for a choose-your-own class or when no chooser was given.
    m_selectTest->setEnabled(!pyo && m_chooser != nullptr);
}

void ClassDetailsDialog::setUpJudgeRows(int count, bool clearBelow)
{
    for (int row = 0; row < judgerows::kMaxJudges; ++row) {
        JudgeRowWidgets &w = m_judgeRows[row];
        const bool on = row < count;
        // Lowering the count clears the rows that drop out. Going from 3 to 1 clears rows 2 and 3,
        // including their register keys and list selections.
        if (!on && clearBelow) {
            w.surname->clear();
            w.firstName->clear();
            w.position->clear();
            w.registerKey.clear();
            const QSignalBlocker block(w.list);
            w.list->setCurrentIndex(-1);
        }
        for (QWidget *x : {static_cast<QWidget *>(w.pick), static_cast<QWidget *>(w.surname),
                           static_cast<QWidget *>(w.firstName), static_cast<QWidget *>(w.position),
                           static_cast<QWidget *>(w.list)})
            x->setEnabled(on);
        // In the new-show editor the lists of rows that are off are hidden; in the class-details
        // layout the lists stay hidden until a pick button opens them.
        if (m_kind == ClassEditorKind::NewShowClass)
            w.list->setVisible(on);
    }
}

void ClassDetailsDialog::numberOfJudgesEdited(const QString &text)
{
    // An emptied box is left alone while typing; the leaving rule sends the cursor back into it.
    if (text.trimmed().isEmpty())
        return;
    const auto count = judgerows::judgeCount(text, m_store.prompts());
    // A refused count puts the last accepted text back.
    if (!count) {
        m_edits.value(F::NumberOfJudges)->setText(m_lastJudgeCount);
        return;
    }
    m_lastJudgeCount = text.trimmed();
    setUpJudgeRows(*count, true);
}

void ClassDetailsDialog::judgePicked(int row, int index)
{
    if (row < 0 || row >= judgerows::kMaxJudges || index < 0 || index >= m_register.size())
        return;
    JudgeRowWidgets &w = m_judgeRows[row];
    const judgerows::RegisterJudge &j = m_register.at(index);
    const QString key = QString::number(j.judgeIndex);
    // Picking the judge the row already holds is not a change.
    if (w.surname->text() == j.surname && w.firstName->text() == j.firstName && w.registerKey == key)
        return;
    w.surname->setText(j.surname);
    w.firstName->setText(j.firstName);
    w.registerKey = key;
    boxlook::fitText(w.firstName);
    // The flag goes to classdetails::accept so it knows whether the judges were changed.
    m_judgesChanged = true;
    setPending(true);
}

void ClassDetailsDialog::showColour(const QString &storedName)
{
    m_colourName = storedName;
    m_colour->setText(storedName);
    QPalette p = m_colour->palette();
    p.setColor(QPalette::Base, classcolourui::background(storedName));
    p.setColor(QPalette::Text, classcolourui::foreground(storedName));
    m_colour->setPalette(p);
}

ClassDetails ClassDetailsDialog::details() const
{
    // The copy starts from the loaded class, so fields without a box keep their loaded values.
    ClassDetails d = m_original;
    d.code = m_edits.value(F::Code)->text();
    d.description = m_edits.value(F::Description)->text();
    d.sponsor = m_edits.value(F::Sponsor)->text();
    d.testLength = m_edits.value(F::TestLength)->text();
    d.judgingTime = m_edits.value(F::JudgingTime)->text();
    d.date = m_edits.value(F::Date)->text();
    d.startTime = m_edits.value(F::StartTime)->text();
    d.numberOfJudges = m_edits.value(F::NumberOfJudges)->text();
    d.testNumber = m_testNumber->text();
    d.arena = m_arena->currentText();
    d.sectionDefault = m_section->currentText();
    d.colour = m_colourName;
    for (int row = 0; row < judgerows::kMaxJudges; ++row) {
        const JudgeRowWidgets &w = m_judgeRows[row];
        d.judges[row] = {w.surname->text().trimmed(), w.firstName->text().trimmed(), w.position->text().trimmed(),
                         w.registerKey};
    }
    // The group id is taken only while its box is shown and has a selection; otherwise the loaded
    // value stays.
    if (m_groupId->isVisibleTo(const_cast<ClassDetailsDialog *>(this)) && m_groupId->currentIndex() >= 0)
        d.groupId = m_groupId->currentText();
    return d;
}

void ClassDetailsDialog::setPending(bool pending)
{
    // The new-show class editor holds its class in edit while a change is
    // pending; the tables status shows it.
    if (m_kind == ClassEditorKind::NewShowClass && pending != m_pending)
        m_store.setEditState(QStringLiteral("Classes"), pending ? QStringLiteral("Edit") : QString());
    m_pending = pending;
    m_accept->setEnabled(pending);
    m_cancel->setEnabled(pending);
}

void ClassDetailsDialog::focusField(ClassField field)
{
    QWidget *w = m_edits.value(field);
    // Arena, section and group id use drop-downs that are not in m_edits.
    if (field == F::Arena)
        w = m_arena;
    else if (field == F::Section)
        w = m_section;
    else if (field == F::GroupId)
        w = m_groupId;
    // A field with no box is skipped.
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void ClassDetailsDialog::selectTest()
{
    if (!m_chooser)
        return;
    // The current box values, unsaved ones included, are what the selection is applied to.
    ClassDetails d = details();
    // No new-show window is open here: the length starts at the preferred one.
    const TestSelection test =
        m_chooser->chooseTest(testallocation::selectorCaption(d.identifier), TestSelectorMode::ClassPlanning,
                              m_store.preferences().testLength);
    // When classdetails::applyTest does not take the selection, the boxes stay as they were.
    if (!classdetails::applyTest(d, test))
        return;
    m_edits.value(F::Description)->setText(d.description);
    m_edits.value(F::TestLength)->setText(d.testLength);
    m_edits.value(F::Code)->setText(d.code);
    m_testNumber->setText(d.testNumber);
    m_pyo->setVisible(d.isChooseYourOwn());
    m_pyo->setEnabled(bool(m_hooks.managePyoTests));
    setPending(true);
}

void ClassDetailsDialog::accept()
{
    // With nothing pending, Accept does nothing, even when Return presses the default button.
    if (!m_pending)
        return;
    const classdetails::AcceptResult r = classdetails::accept(m_store, details(), m_kind, m_judgesChanged);
    // When classdetails::accept closes the editor, the class counts as written only on Done; any
    // other outcome ends the dialog as Rejected.
    if (r.closeEditor) {
        m_written = r.outcome == Outcome::Done;
        setPending(false);
        QDialog::done(m_written ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // Otherwise the window stays open and the cursor goes to the field the rules named.
    if (r.focus)
        focusField(*r.focus);
}

void ClassDetailsDialog::cancelChanges()
{
    setPending(false);
    // Cancel drops the change and closes the window; written() stays false.
    QDialog::done(QDialog::Rejected);
}

void ClassDetailsDialog::reject()
{
    // Close and Escape are refused while a change is pending, so the user must Accept or Cancel
    // first.
    if (m_pending) {
        m_store.prompts().error(classdetails::kCloseRefused);
        return;
    }
    QDialog::reject();
}

bool ClassDetailsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A judge pick list opened by its button is hidden again once it closes.
    if (event->type() == QEvent::Hide && m_listOfView.contains(watched)) {
        const int row = m_listOfView.value(watched);
        // Hiding waits for the event loop, so a list whose pop-up has been opened again is left
        // showing.
        QTimer::singleShot(0, this, [this, row] {
            JudgeRowWidgets &w = m_judgeRows[row];
            if (w.list->view()->isVisible())
                return;
            const bool hadFocus = w.list->hasFocus();
            w.list->hide();
            // Focus moves to the pick button so it is not lost with the hidden list.
            if (hadFocus)
                w.pick->setFocus(Qt::OtherFocusReason);
        });
        return QDialog::eventFilter(watched, event);
    }

    auto *widget = qobject_cast<QWidget *>(watched);
    // Only widgets inside this dialog are handled; anything else passes through unchanged.
    if (!widget || !isAncestorOf(widget))
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn) {
        // The user entering a box counts as starting a change, even before anything is typed.
        if (userFocus(static_cast<QFocusEvent *>(event)->reason()))
            setPending(true);
        return QDialog::eventFilter(watched, event);
    }

    int positionRow = -1;
    for (int row = 0; row < judgerows::kMaxJudges; ++row) {
        if (m_judgeRows[row].position == watched)
            positionRow = row;
    }

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts with Ctrl or Alt pass through unchecked.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(watched, event);
        // Backspace is passed to the rules as "\b"; other keys are passed as their typed text.
        const QString text = key->key() == Qt::Key_Backspace ? QStringLiteral("\b") : key->text();
        if (positionRow >= 0) {
            // The position rule sees the current values of every judge row, not only this one.
            judgerows::JudgeRows rows = details().judges;
            const keyrules::KeyResult r = judgerows::positionKey(text, rows, m_store.prompts());
            if (r.action == keyrules::KeyAction::Drop)
                return true;
            // A replacement takes the place of the whole box text and consumes the key.
            if (!r.replacement.isEmpty()) {
                m_judgeRows[positionRow].position->setText(r.replacement);
                setPending(true);
                return true;
            }
            return QDialog::eventFilter(watched, event);
        }
        if (m_fieldOf.contains(watched)) {
            const ClassField field = m_fieldOf.value(watched);
            // Return and Enter pass through so Enter navigation can move the cursor.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return QDialog::eventFilter(watched, event);
            // Control keys pass through, except in the group drop-down, where the rules see them.
            if (keyrules::isControlKey(text) && field != F::GroupId)
                return QDialog::eventFilter(watched, event);
            // Up and Down pass through in the group drop-down so they change its selection.
            if (field == F::GroupId && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
                return QDialog::eventFilter(watched, event);
            if (classdetails::keyTyped(field, text, m_store.prompts()).action == keyrules::KeyAction::Drop)
                return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    return QDialog::eventFilter(watched, event);
}

// Leaving a box runs its rule; the keys stay with the window's own filter,
// which also knows the judge rows and the group drop-down.
FieldFilter *ClassDetailsDialog::makeFieldFilter()
{
    FieldFilter::Rules rules;
    // The box's field comes from m_fieldOf and its text is checked by classdetails::leaving.
    rules.leaving = [this](QLineEdit *box) {
        const ClassField field = m_fieldOf.value(box);
        const bool mayLeave = classdetails::leaving(field, box->text(), m_store.prompts());
        // An empty judge count goes back into the box, without a message.
        return mayLeave && !(field == F::NumberOfJudges && box->text().trimmed().isEmpty());
    };
    return new FieldFilter(this, rules);
}

} // namespace rw
