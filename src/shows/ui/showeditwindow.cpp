#include "showeditwindow.h"

#include "boxlook.h"
#include "datastore.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "schema.h"
#include "sql.h"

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
    : QDialog(parent), m_store(store), m_show(show), m_hooks(std::move(hooks))
{
    m_fields = makeFieldFilter();
    setWindowTitle(showedit::caption(show));
    setProperty("helpTopic", showedit::kHelpTopic);

    auto *form = new QFormLayout;
    const schema::TableDef *shows = schema::table(QStringLiteral("Shows"));
    for (const ShowEditFieldInfo &info : showedit::fields()) {
        auto *edit = new QLineEdit(show.texts.value(info.field), this);
        switch (info.kind) {
        case ShowEditFieldKind::Text:
            edit->setMaxLength(shows ? shows->width(info.column) : 48);
            break;
        case ShowEditFieldKind::Time:
            edit->setMaxLength(5);
            break;
        default:
            edit->setMaxLength(4);
            break;
        }
        boxlook::showReadOnly(edit, showedit::isReadOnly(show, info.field));
        m_fields->watch(edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { setPending(true); });
        auto *label = new QLabel(info.label, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_edits.insert(info.field, edit);
        m_fieldOf.insert(edit, info.field);
        if (info.field == ShowEditField::StartTime)
            form->addRow(note(showedit::kStartTimeNote, this));
        if (info.field == ShowEditField::BridleNumberConflict)
            form->addRow(note(showedit::kConflictNote, this));
    }
    form->addRow(note(showedit::kBridleNote, this));
    if (show.isEquo())
        form->addRow(note(showedit::kEquoNote, this));

    m_accept = new QPushButton(QStringLiteral("Accept"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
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
        if (showedit::confirmRecreateBridleNumbers(m_store.prompts()) && m_hooks.recreateBridleNumbers)
            m_hooks.recreateBridleNumbers(m_show.showIndex, this);
    });
    connect(m_swap, &QPushButton::clicked, this, [this] {
        if (m_hooks.swapClasses)
            m_hooks.swapClasses(m_show.showIndex, this);
    });
    m_recreate->setEnabled(!show.isEquo() && bool(m_hooks.recreateBridleNumbers));
    m_swap->setEnabled(!show.isEquo() && bool(m_hooks.swapClasses));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_recreate);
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
    setPending(false);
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
    if (read != Outcome::Done)
        return false;
    if (!show)
        return false;
    ShowEditWindow window(store, *show, hooks, parent);
    window.exec();
    return true;
}

QMap<ShowEditField, QString> ShowEditWindow::texts() const
{
    QMap<ShowEditField, QString> t;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        t.insert(it.key(), it.value()->text());
    return t;
}

void ShowEditWindow::setPending(bool pending)
{
    m_pending = pending;
    m_accept->setEnabled(pending);
    m_cancel->setEnabled(pending);
}

void ShowEditWindow::accept()
{
    if (!m_pending)
        return;
    const showedit::AcceptResult r = showedit::accept(m_store, m_show, texts());
    if (r.outcome == Outcome::Done) {
        m_saved = true;
        setPending(false);
        QDialog::done(QDialog::Accepted);
        return;
    }
    if (r.failedField)
        if (QLineEdit *e = m_edits.value(*r.failedField))
            e->setFocus(Qt::OtherFocusReason);
}

void ShowEditWindow::cancelChanges()
{
    setPending(false);
    QDialog::done(QDialog::Rejected);
}

void ShowEditWindow::reject()
{
    if (!m_pending) {
        QDialog::reject();
        return;
    }
    const Answer a = m_store.prompts().ask(
        {MessageKind::Warning, {}, showedit::kClosingQuestion, Button::Yes | Button::No | Button::Cancel});
    if (a == Button::Yes)
        accept();
    else if (a == Button::No)
        cancelChanges();
}

FieldFilter *ShowEditWindow::makeFieldFilter()
{
    FieldFilter::Rules rules;
    rules.active = [](QLineEdit *box) { return !box->isReadOnly(); };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) {
        return showedit::keyTyped(m_fieldOf.value(box), key, m_store.prompts());
    };
    rules.leaving = [this](QLineEdit *box) {
        return showedit::leaving(m_fieldOf.value(box), box->text(), m_store.prompts());
    };
    return new FieldFilter(this, rules);
}

} // namespace rw
