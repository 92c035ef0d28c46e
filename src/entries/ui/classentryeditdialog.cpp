/*
 * Edits one class entry through a ClassEntryEditForm, which holds the texts and decides which keys
 * and field exits are allowed. Each editable box is mapped to a ClassEntryField both ways, through
 * m_edits and m_fieldOf. Typing pushes the text into the form. When the form changes texts, on
 * leaving a box or on choosing a PYO test, showTexts copies them back into the boxes. OK stores
 * through the form and sets m_stored; any other close asks the form whether to store, abandon or
 * stay. editClassEntry returns false at once when the form cannot be opened for the key.
 */
#include "classentryeditdialog.h"

#include "boxlook.h"
#include "datastore.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "formats.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

namespace {

// Builds a read-only display box that focus skips; it is used for the fixed details at the top.
QLineEdit *shown(const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    boxlook::showReadOnly(e, true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

ClassEntryEditDialog::ClassEntryEditDialog(DataStore &store, ClassEntryEditForm editForm, TestChooser &chooser,
                                           QWidget *parent)
    : QDialog(parent), m_store(store), m_form(std::move(editForm)), m_chooser(chooser)
{
    setWindowTitle(ClassEntryEditForm::kCaption);
    FieldFilter::Rules rules;
    // Disabled boxes are not active for the filter; these are timing and lorry for a
    // choose-your-own class.
    rules.active = [](QLineEdit *box) { return box->isEnabled(); };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
    // In a box with a maximum length of one, a replacement key overwrites the content, so typing E
    // over L gives E instead of being refused for length. Longer boxes insert at the cursor.
    rules.type = [](QLineEdit *box, const QString &replacement) {
        if (box->maxLength() == 1)
            box->setText(replacement); // a one-letter box is typed over
        else
            box->insert(replacement);
    };
    // The form may rewrite texts when a field is left, so showTexts runs before the verdict is
    // returned, whether or not leaving is allowed.
    rules.leaving = [this](QLineEdit *box) {
        const bool ok = m_form.leaving(m_fieldOf.value(box));
        showTexts();
        return ok;
    };
    m_fields = new FieldFilter(this, rules);

    const ClassEntryRow &row = m_form.row();
    const ClassRow &cls = m_form.classRow();
    auto *form = new QFormLayout;
    const auto addShown = [&](const QString &label, const QString &text) {
        QLineEdit *e = shown(text, this);
        auto *l = new QLabel(label, this);
        l->setBuddy(e);
        form->addRow(l, e);
        return e;
    };
    addShown(tr("Bridle No."), QString::number(row.bridleNumber));
    addShown(tr("Rider"), row.riderFirstName + QLatin1Char(' ') + row.riderSurname);
    addShown(tr("Horse"), row.horseName);
    addShown(tr("Class"), cls.identifier + QLatin1Char(' ') + formats::date(cls.date));
    // The start time is only displayed, but showTexts refreshes it because the form can change it.
    m_startTime = addShown(tr("Start Time"), m_form.startTimeText());

    struct Spec {
        ClassEntryField field;
        QString label;
        QString hint;
        int width;
    };
    // The widths become maximum lengths: one letter each for section and timing, ten for the lorry
    // and three for the not-together bridle number.
    const QList<Spec> specs{
        {ClassEntryField::Section, tr("&Section within Class"), ClassEntryEditForm::sectionHint(), 1},
        {ClassEntryField::Timing, tr("&Timing within Class"), QStringLiteral("E for Early or L for Late"), 1},
        {ClassEntryField::Lorry, tr("Together Identifier (&Lorry Number)"), {}, 10},
        {ClassEntryField::NotTogether, tr("&Not together with this Bridle Number"), {}, 3}};
    for (const Spec &s : specs) {
        auto *e = new QLineEdit(m_form.text(s.field), this);
        e->setMaxLength(s.width);
        e->setToolTip(s.hint);
        m_fields->watch(e);
        m_edits.insert(s.field, e);
        m_fieldOf.insert(e, s.field);
        // Every edit writes straight into the form, so m_form.text matches what is typed in each
        // box.
        connect(e, &QLineEdit::textChanged, this, [this, field = s.field](const QString &t) { m_form.setText(field, t); });
        auto *l = new QLabel(s.label, this);
        l->setBuddy(e);
        form->addRow(l, e);
    }
    // For a choose-your-own class, timing and lorry are disabled. The chosen test code is shown
    // instead, with a button to change it.
    if (m_form.isChooseYourOwn()) {
        m_edits.value(ClassEntryField::Timing)->setEnabled(false);
        m_edits.value(ClassEntryField::Lorry)->setEnabled(false);
        auto *note = new QLabel(ClassEntryEditForm::kPyoNote, this);
        note->setWordWrap(true);
        form->addRow(note);
        m_pyoCode = addShown(QStringLiteral("PYO Selected Test Code"), m_form.pyoCode());
        auto *change = new QPushButton(QStringLiteral("Change PYO Test"), this);
        change->setAutoDefault(false);
        // changePyoTest may alter the form's texts, so showTexts refreshes the boxes, the code box
        // included.
        connect(change, &QPushButton::clicked, this, [this] {
            m_form.changePyoTest(m_chooser);
            showTexts();
        });
        form->addRow(change);
    }

    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    m_fields->leaveFreelyTo(cancel);
    connect(ok, &QPushButton::clicked, this, &ClassEntryEditDialog::accept);
    // Cancel calls the base reject directly, skipping this class's reject, so the form's closing
    // question is not asked.
    connect(cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    EnterNavigation::install(this);
    boxlook::sizeBoxesForFields(this);
    m_edits.value(ClassEntryField::Section)->setFocus();
}

bool ClassEntryEditDialog::editClassEntry(DataStore &store, qint64 fcc, TestChooser &chooser, QWidget *parent)
{
    std::optional<ClassEntryEditForm> form = ClassEntryEditForm::open(store, fcc);
    if (!form)
        return false;
    ClassEntryEditDialog dialog(store, std::move(*form), chooser, parent);
    dialog.exec();
    return dialog.stored();
}

void ClassEntryEditDialog::showTexts()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        // Only boxes whose text differs from the form are set, which leaves the cursor of an
        // unchanged box where it is.
        if (it.value()->text() != m_form.text(it.key()))
            it.value()->setText(m_form.text(it.key()));
    }
    m_startTime->setText(m_form.startTimeText());
    if (m_pyoCode)
        m_pyoCode->setText(m_form.pyoCode());
}

void ClassEntryEditDialog::accept()
{
    // When the form refuses to store, the dialog stays open.
    if (!m_form.accept())
        return;
    m_stored = true;
    QDialog::accept();
}

void ClassEntryEditDialog::reject()
{
    // Store runs accept, which can still refuse and keep the dialog open. Stay does nothing, so
    // the dialog stays.
    switch (m_form.closing()) {
    case ClassEntryEditForm::Closing::Store:
        accept();
        break;
    case ClassEntryEditForm::Closing::Abandon:
        QDialog::reject();
        break;
    case ClassEntryEditForm::Closing::Stay:
        break;
    }
}

} // namespace rw
