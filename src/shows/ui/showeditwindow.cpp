/*
 * Builds the show editing dialog around a ShowEditForm, which holds the texts and decides
 * validity, pending changes and what closing does. One line edit is made per field descriptor.
 * textChanged copies every change into the form, while textEdited, raised only by typing, also
 * marks the edit and refreshes Accept and Cancel. A FieldFilter asks the form about each typed key
 * and each attempt to leave a box. The store's Shows edit state is set while the window exists and
 * cleared by the destructor.
 */
#include "showeditwindow.h"

#include "boxlook.h"
#include "datastore.h"
#include "enternavigation.h"
#include "fieldfilter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

namespace {

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

ShowEditWindow::ShowEditWindow(DataStore &store, const ShowForEdit &show, ShowEditHooks hooks, QWidget *parent)
    : QDialog(parent), m_store(store), m_form(store, show), m_hooks(std::move(hooks))
{
    m_fields = makeFieldFilter();
    setWindowTitle(m_form.caption());
    setProperty("helpTopic", showedit::kHelpTopic);

    auto *form = new QFormLayout;
    for (const forms::Field<ShowEditField> &info : showedit::fields()) {
        const ShowEditField field = info.id;
        auto *edit = new QLineEdit(m_form.text(field), this);
        switch (info.kind) {
        case forms::FieldKind::Text:
            // Text fields take their width from the descriptor, or 48 when it gives none. Times
            // take five characters, as in 09:30, and every other kind is held to four.
            edit->setMaxLength(info.width > 0 ? info.width : 48);
            break;
        case forms::FieldKind::Time:
            edit->setMaxLength(5);
            break;
        default:
            edit->setMaxLength(4);
            break;
        }
        boxlook::showReadOnly(edit, m_form.isReadOnly(field));
        m_fields->watch(edit);
        // textChanged fires for any change and textEdited only for typing, so only typing marks a
        // pending change and updates the buttons.
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { m_form.setText(field, text); });
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
            m_form.edited(field, text);
            showPending();
        });
        auto *label = new QLabel(info.label, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_edits.insert(field, edit);
        m_fieldOf.insert(edit, field);
        if (field == ShowEditField::StartTime)
            form->addRow(note(showedit::kStartTimeNote, this));
        if (field == ShowEditField::BridleNumberConflict)
            form->addRow(note(showedit::kConflictNote, this));
    }
    form->addRow(note(showedit::kBridleNote, this));
    if (show.isEquo())
        form->addRow(note(showedit::kEquoNote, this));

    m_accept = new QPushButton(QStringLiteral("Accept"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    // Moving to Cancel or Close is allowed even when the current field refuses to be left, so an
    // entry the form rejects can still be abandoned.
    m_fields->leaveFreelyTo(m_cancel);
    m_fields->leaveFreelyTo(m_close);
    m_recreate = new QPushButton(QStringLiteral("Re-create Bridle Numbers"), this);
    m_swap = new QPushButton(QStringLiteral("Swap two Classes"), this);
    m_accept->setDefault(true);
    for (QPushButton *b : {m_cancel, m_close, m_recreate, m_swap})
        b->setAutoDefault(false);
    connect(m_accept, &QPushButton::clicked, this, &ShowEditWindow::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ShowEditWindow::cancelChanges);
    connect(m_close, &QPushButton::clicked, this, &ShowEditWindow::reject);
    connect(m_recreate, &QPushButton::clicked, this, [this] {
        // Re-creating bridle numbers needs the form's confirmation before the hook opens its
        // window.
        if (m_form.confirmRecreateBridleNumbers() && m_hooks.recreateBridleNumbers)
            m_hooks.recreateBridleNumbers(m_form.show().showIndex, this);
    });
    connect(m_swap, &QPushButton::clicked, this, [this] {
        if (m_hooks.swapClasses)
            m_hooks.swapClasses(m_form.show().showIndex, this);
    });
    // Each button is enabled only when the form allows the change and a hook was supplied; default
    // ShowEditHooks leave both disabled.
    m_recreate->setEnabled(m_form.mayChangeBridleNumbers() && bool(m_hooks.recreateBridleNumbers));
    m_swap->setEnabled(m_form.maySwapClasses() && bool(m_hooks.swapClasses));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_recreate);
    // For this kind of show the swap button is hidden, and a note stands in its place in the row.
    if (show.isQuillbrooke()) {
        m_swap->hide();
        buttons->addWidget(note(showedit::kNoSwapNote, this));
    } else {
        buttons->addWidget(m_swap);
    }
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    showPending();
    EnterNavigation::install(this);
    boxlook::sizeBoxesForFields(this);
    store.setEditState(QStringLiteral("Shows"), QStringLiteral("Edit")); // the row is in edit while open
}

ShowEditWindow::~ShowEditWindow()
{
    m_store.setEditState(QStringLiteral("Shows"), {});
}

bool ShowEditWindow::editShow(DataStore &store, int showIndex, const ShowEditHooks &hooks, QWidget *parent)
{
    std::optional<ShowForEdit> show;
    const Outcome read = rowrules::guarded(store, [&] {
        show = showedit::load(store, showIndex);
        return Outcome::Done;
    });
    // A failed read and a show that cannot be loaded both return false without opening the window.
    // True means the window was shown, not that anything was saved.
    if (read != Outcome::Done)
        return false;
    if (!show)
        return false;
    ShowEditWindow window(store, *show, hooks, parent);
    window.exec();
    return true;
}

void ShowEditWindow::showPending()
{
    m_accept->setEnabled(m_form.hasPendingChange());
    m_cancel->setEnabled(m_form.hasPendingChange());
}

void ShowEditWindow::accept()
{
    // With nothing pending, Accept does nothing and the window stays open.
    if (!m_form.hasPendingChange())
        return;
    if (m_form.accept()) {
        showPending();
        QDialog::done(QDialog::Accepted);
        return;
    }
    // When the form refuses the change it may name a field, which then takes focus; the window
    // stays open.
    if (const auto field = m_form.focus())
        if (QLineEdit *e = m_edits.value(*field))
            e->setFocus(Qt::OtherFocusReason);
}

void ShowEditWindow::cancelChanges()
{
    m_form.cancelChanges();
    showPending();
    // Cancel discards the pending changes and closes the window in one step.
    QDialog::done(QDialog::Rejected);
}

void ShowEditWindow::reject()
{
    // The form decides how a close request ends: close at once, go through Accept or Cancel first,
    // or stay open. With AcceptFirst, an accept the form refuses leaves the window open.
    switch (m_form.closing()) {
    case ShowEditForm::Closing::Close:
        QDialog::reject();
        break;
    case ShowEditForm::Closing::AcceptFirst:
        accept();
        break;
    case ShowEditForm::Closing::CancelFirst:
        cancelChanges();
        break;
    case ShowEditForm::Closing::Stay:
        break;
    }
}

FieldFilter *ShowEditWindow::makeFieldFilter()
{
    FieldFilter::Rules rules;
    // The filter leaves read-only boxes alone. For the others, keys and leaving are judged by the
    // form for the field that m_fieldOf maps the box to.
    rules.active = [](QLineEdit *box) { return !box->isReadOnly(); };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
    rules.leaving = [this](QLineEdit *box) { return m_form.leaving(m_fieldOf.value(box)); };
    return new FieldFilter(this, rules);
}

} // namespace rw
