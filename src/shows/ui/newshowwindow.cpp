/*
 * Builds the new-show form from newshow::fields, pushing each box's text into m_form as it
 * changes. A FieldFilter asks m_form about typed keys and about leaving a box, but only while the
 * form is entering. Accepting runs m_form.accept, and a refusal moves focus to the field the form
 * names. Success makes the boxes read-only, shows the class grid for the created show and offers
 * test allocation. After that a double click or Enter on a class opens the class editor. The
 * "Shows" edit state is set on construction and cleared on acceptance or destruction.
 */
#include "newshowwindow.h"

#include "boxlook.h"
#include "classcolourui.h"
#include "classlistmodel.h"
#include "datastore.h"
#include "datebox.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "formats.h"
#include "newclass.h"
#include "testallocation.h"
#include "validation.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

using F = NewShowField;
using K = forms::FieldKind;

const QString kGridNote = QStringLiteral(
    "Class Details, such as BD Codes, Sponsor's names, Judge's names and test background colours can be changed by "
    "double clicking on the appropriate Class below");

// These three boxes and their labels are hidden when the form does not offer the Quillbrooke
// format.
bool isQuillbrookeField(F field)
{
    return field == F::QuillbrookeFormat || field == F::QuillbrookeGroups || field == F::QuillbrookeEntries;
}

} // namespace

NewShowWindow::NewShowWindow(DataStore &store, TestChooser &chooser, ClassEditorHooks hooks, QWidget *parent)
    : QDialog(parent), m_store(store), m_chooser(chooser), m_hooks(std::move(hooks)), m_form(store)
{
    setWindowTitle(newshow::kCaption);
    setProperty("helpTopic", newshow::kHelpTopic);
    m_fields = makeFieldFilter();

    auto *fields = new QGridLayout;
    int index = 0;
    for (const forms::Field<NewShowField> &info : newshow::fields()) {
        QWidget *box = nullptr;
        if (info.kind == K::Date) {
            // Typed as dd/mm/yy(yy) and stored exactly as typed, or refused.
            m_startDate = new DateBox(this);
            m_startDate->setDate(m_form.input().startDate);
            // A date that does not parse gives the form a null QDate.
            connect(m_startDate, &QLineEdit::textChanged, this,
                    [this] { m_form.setStartDate(m_startDate->date().value_or(QDate())); });
            box = m_startDate;
        } else if (info.kind == K::Section) {
            m_section = new QComboBox(this);
            m_section->addItems(validation::sectionSet());
            m_section->setToolTip(newclass::sectionHint());
            // When the stored default section is not in the section set, findText returns -1 and
            // the box shows no current item.
            m_section->setCurrentIndex(m_section->findText(m_form.text(F::DefaultSection)));
            connect(m_section, &QComboBox::currentTextChanged, this,
                    [this](const QString &text) { m_form.setText(F::DefaultSection, text); });
            box = m_section;
        } else {
            box = addEdit(info);
        }
        auto *label = new QLabel(info.label, this);
        label->setBuddy(box);
        m_labels.insert(info.id, label);
        // The fields fill three per row, each taking a label column and a box column. For example,
        // index 4 gives row 1, with the label in column 2 and the box in column 3.
        const int row = index / 3;
        const int column = (index % 3) * 2;
        fields->addWidget(label, row, column);
        fields->addWidget(box, row, column + 1);
        if (isQuillbrookeField(info.id) && !m_form.quillbrookeOffered()) {
            label->hide();
            box->hide();
        }
        ++index;
    }
    // When the format is offered, showQuillbrookeNumbers decides from the format whether the group
    // and entry numbers show.
    if (m_form.quillbrookeOffered())
        showQuillbrookeNumbers();

    m_accept = new QPushButton(QStringLiteral("&Accept New Show"), this);
    m_rejectButton = new QPushButton(QStringLiteral("&Reject New Show"), this);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_accept->setDefault(true);
    m_rejectButton->setAutoDefault(false);
    m_close->setAutoDefault(false);
    m_fields->leaveFreelyTo(m_rejectButton);
    m_fields->leaveFreelyTo(m_close);
    connect(m_accept, &QPushButton::clicked, this, &NewShowWindow::acceptNewShow);
    connect(m_rejectButton, &QPushButton::clicked, this, &NewShowWindow::rejectNewShow);
    connect(m_close, &QPushButton::clicked, this, &NewShowWindow::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addWidget(m_rejectButton);
    buttons->addStretch();
    buttons->addWidget(m_close);

    m_gridNote = new QLabel(kGridNote, this);
    m_gridNote->setWordWrap(true);
    m_model = new ClassListModel(store.db(), this);
    m_model->setColourPainter(classcolourui::forRole);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // The filter lets Enter on the grid open a class; see eventFilter.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { openClass(i.row()); });
    m_gridNote->setBuddy(m_grid);
    m_gridNote->hide();
    // The note and the grid stay hidden until the show is accepted, because openClass refuses rows
    // while entering.
    m_grid->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(m_gridNote);
    layout->addWidget(m_grid, 1);
    // Until the class grid shows, spare height goes below the buttons rather
    // than above the fields.
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    EnterNavigation::install(this);
    boxlook::sizeBoxesForFields(this);
    resize(1000, 600);
    store.setEditState(QStringLiteral("Shows"), QStringLiteral("Insert")); // until accepted or rejected
}

NewShowWindow::~NewShowWindow()
{
    // The edit state is cleared here as well, so closing the window without accepting still
    // releases "Shows".
    m_store.setEditState(QStringLiteral("Shows"), {});
}

QLineEdit *NewShowWindow::addEdit(const forms::Field<NewShowField> &info)
{
    auto *edit = new QLineEdit(this);
    switch (info.kind) {
    case K::Time:
        // Each 9 in the mask requires a digit, and _ marks an empty position.
        edit->setInputMask(QStringLiteral("99:99;_"));
        break;
    case K::Number:
        edit->setMaxLength(4);
        break;
    case K::YesNo:
        edit->setMaxLength(1);
        break;
    default:
        // A field without a positive width is limited to 48 characters.
        edit->setMaxLength(info.width > 0 ? info.width : 48);
        break;
    }
    // The text is set before textChanged is connected, so the initial value is not written back
    // into the form.
    edit->setText(m_form.text(info.id));
    m_fields->watch(edit);
    const F field = info.id;
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
        m_form.setText(field, text);
        // Y shows the two Quillbrooke numbers with their proposals; N hides them at 0.
        if (field == F::QuillbrookeFormat)
            showQuillbrookeNumbers();
    });
    m_edits.insert(field, edit);
    // This reverse map lets the filter rules find the form field for the box they are given.
    m_fieldOf.insert(edit, field);
    return edit;
}

void NewShowWindow::showQuillbrookeNumbers()
{
    const bool shown = m_form.quillbrookeNumbersShown();
    for (F field : {F::QuillbrookeGroups, F::QuillbrookeEntries}) {
        if (QLineEdit *e = m_edits.value(field)) {
            // The text is replaced only when it differs from the form's value, so an unchanged box
            // does not send its text back into the form.
            if (e->text() != m_form.text(field))
                e->setText(m_form.text(field));
            e->setVisible(shown);
        }
        if (QLabel *l = m_labels.value(field))
            l->setVisible(shown);
    }
}

void NewShowWindow::focusField(NewShowField field)
{
    QWidget *w = m_edits.value(field);
    // The date and section boxes are not in m_edits, so those two fields are mapped by hand.
    if (field == F::StartDate)
        w = m_startDate;
    else if (field == F::DefaultSection)
        w = m_section;
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void NewShowWindow::acceptNewShow()
{
    // Once the form is no longer entering, pressing Accept again does nothing.
    if (!m_form.isEntering())
        return;
    if (!m_form.accept()) {
        if (const auto field = m_form.focus())
            focusField(*field);
        return;
    }
    const int show = m_form.createdShow();
    // After acceptance the show is no longer being inserted, so the edit state is cleared at once
    // rather than on destruction.
    m_store.setEditState(QStringLiteral("Shows"), {});
    for (QLineEdit *e : std::as_const(m_edits))
        boxlook::showReadOnly(e, true);
    boxlook::showReadOnly(m_startDate, true);
    boxlook::sizeBoxesForFields(this); // read-only boxes show all they hold
    m_section->setEnabled(false);
    m_accept->setEnabled(false);
    m_rejectButton->setEnabled(false);

    // The classes dated within the show's days.
    m_model->load(show);
    m_gridNote->show();
    m_grid->show();
    m_grid->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
    m_grid->setFocus();

    // The grid is reloaded and resized only when test allocation reports that it was done.
    if (testallocation::offerAllocation(m_store, show, m_chooser)) {
        // The descriptions and codes just given need their columns widened.
        m_model->reload();
        m_grid->resizeColumnsToContents();
        m_grid->resizeRowsToContents();
    }
}

void NewShowWindow::rejectNewShow()
{
    // The form may decline the rejection, and the window then stays open.
    if (!m_form.reject())
        return;
    QDialog::done(QDialog::Rejected);
}

void NewShowWindow::reject()
{
    if (!m_form.close())
        return;
    // Close, Escape and the title bar end the window as Accepted, while "&Reject New Show" ends it
    // as Rejected. Both go through the form first.
    QDialog::done(QDialog::Accepted);
}

void NewShowWindow::openClass(int row)
{
    // Classes cannot be opened while the show is still being entered. The bounds check covers
    // Enter on a grid with no current row, which gives -1.
    if (m_form.isEntering() || row < 0 || row >= m_model->rowCount())
        return;
    if (m_model->isGrouping(row)) {
        classdetails::tellGroupingClass(m_store.prompts());
        return;
    }
    const qint64 classFcc = m_model->classFcc(row);
    // Whether the class was written, the list is reloaded and the class is found again by its
    // identifier number, since its row may have moved.
    ClassDetailsDialog::editClass(m_store, classFcc, ClassEditorKind::NewShowClass, &m_chooser, m_hooks, this);
    m_model->reload();
    m_grid->resizeColumnsToContents();
    m_grid->resizeRowsToContents();
    const int again = m_model->rowOf(classFcc);
    if (again >= 0)
        m_grid->selectRow(again);
}

// Enter on the class grid opens the class.
bool NewShowWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter are consumed here, and every other event goes on to the dialog.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openClass(m_grid->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

FieldFilter *NewShowWindow::makeFieldFilter()
{
    FieldFilter::Rules rules;
    // The filter does nothing while the show is not being entered, which is also the case after
    // acceptance.
    rules.active = [this](QLineEdit *) { return m_form.isEntering(); };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
    // A replacement is the box's whole text (the format box's one letter).
    rules.type = [](QLineEdit *box, const QString &replacement) { box->setText(replacement); };
    // The form decides, field by field, whether the focus may leave the box.
    rules.leaving = [this](QLineEdit *box) {
        return m_form.leaving(m_fieldOf.value(box));
    };
    return new FieldFilter(this, rules);
}

} // namespace rw
