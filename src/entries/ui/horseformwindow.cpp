#include "horseformwindow.h"

#include "boxlook.h"
#include "enternavigation.h"
#include "fieldfilter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

using F = HorseField;

} // namespace

HorseFormWindow::HorseFormWindow(DataStore &store, const HorseFormOptions &options, QWidget *parent)
    : QDialog(parent), m_form(store, options)
{
    setWindowTitle(m_form.caption());
    m_fields = makeFieldFilter();

    auto *boxes = new QFormLayout;
    for (const forms::Field<HorseField> &info : horsefields::all()) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(info.column);
        if (info.kind == forms::FieldKind::ReadOnly) {
            boxlook::showReadOnly(edit, true);
            edit->setFocusPolicy(Qt::ClickFocus);
        } else {
            // A name or number too long for its field is refused at Accept.
            boxlook::sizeForField(edit, info.width);
            m_fields->watch(edit);
        }
        const HorseField field = info.id;
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) { m_form.setText(field, text); });
        auto *label = new QLabel(info.label, this);
        label->setBuddy(edit);
        boxes->addRow(label, edit);
        m_edits.insert(field, edit);
        m_fieldOf.insert(edit, field);
    }

    auto *navigation = new QHBoxLayout;
    m_navigation = {addButton(tr("First"), &HorseForm::first), addButton(tr("Prior"), &HorseForm::prior),
                    addButton(tr("Next"), &HorseForm::next), addButton(tr("Last"), &HorseForm::last)};
    for (QPushButton *b : m_navigation) {
        b->setVisible(m_form.isShown(FormCommand::Navigation));
        navigation->addWidget(b);
    }
    navigation->addStretch();

    m_insert = addButton(QStringLiteral("&Insert"), nullptr);
    m_edit = addButton(QStringLiteral("&Edit"), &HorseForm::edit);
    m_delete = addButton(QStringLiteral("&Delete"), &HorseForm::deleteHorse);
    m_accept = addButton(QStringLiteral("&Accept"), nullptr);
    m_cancel = addButton(QStringLiteral("&Cancel"), &HorseForm::cancel);
    m_close = addButton(QStringLiteral("Clo&se"), nullptr);
    connect(m_insert, &QPushButton::clicked, this, [this] {
        m_form.insert(true);
        refresh();
        applyFocus();
    });
    connect(m_accept, &QPushButton::clicked, this, [this] {
        m_form.accept();
        refresh();
        applyFocus();
    });
    connect(m_close, &QPushButton::clicked, this, &HorseFormWindow::reject);
    m_accept->setDefault(true);
    m_fields->leaveFreelyTo(m_cancel);
    m_fields->leaveFreelyTo(m_close);
    m_edit->setVisible(m_form.isShown(FormCommand::Edit));
    m_insert->setVisible(m_form.isShown(FormCommand::Insert));
    m_delete->setVisible(m_form.isShown(FormCommand::Delete));

    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {m_insert, m_edit, m_delete, m_accept, m_cancel})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(m_close);

    // The tab order follows the layout: boxes, navigation, commands.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(navigation);
    layout->addLayout(commands);

    EnterNavigation::install(this);
    refresh();
    boxlook::sizeBoxesForFields(this);
}

QPushButton *HorseFormWindow::addButton(const QString &text, void (HorseForm::*command)())
{
    auto *b = new QPushButton(text, this);
    b->setAutoDefault(false);
    if (command)
        connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
    return b;
}

void HorseFormWindow::run(void (HorseForm::*command)())
{
    (m_form.*command)();
    refresh();
    applyFocus();
}

void HorseFormWindow::refresh()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        QLineEdit *edit = it.value();
        const QString text = m_form.text(it.key());
        if (edit->text() != text)
            edit->setText(text);
        if (it.key() == F::HorseIndex)
            boxlook::fitText(edit);
        else
            edit->setEnabled(m_form.isEditable(it.key()));
    }
    const HorseForm::Commands c = m_form.enabled();
    for (QPushButton *b : m_navigation)
        b->setEnabled(c.navigation);
    m_insert->setEnabled(c.insert);
    m_edit->setEnabled(c.edit);
    m_delete->setEnabled(c.deleteHorse);
    m_accept->setEnabled(c.accept);
    m_cancel->setEnabled(c.cancel);
}

void HorseFormWindow::applyFocus()
{
    if (const auto field = m_form.focus()) {
        if (QLineEdit *edit = m_edits.value(*field))
            edit->setFocus(Qt::OtherFocusReason);
    } else if (!focusWidget() || !focusWidget()->isEnabled()) {
        // The box or button that had the cursor is shut now: Accept while
        // editing, else Insert for the next new row.
        QPushButton *next = m_form.isEditing() ? m_accept : m_insert;
        (next->isEnabled() && next->isVisible() ? next : m_close)->setFocus(Qt::OtherFocusReason);
    }
}

void HorseFormWindow::focusEmptyName()
{
    QLineEdit *name = m_edits.value(F::HorseName);
    if (name->isEnabled() && name->text().isEmpty())
        name->setFocus(Qt::OtherFocusReason);
}

void HorseFormWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, &HorseFormWindow::focusEmptyName);
}

void HorseFormWindow::reject()
{
    if (m_form.closing() == HorseForm::Closing::Close) {
        QDialog::reject();
        return;
    }
    refresh();
    applyFocus();
}

FieldFilter *HorseFormWindow::makeFieldFilter()
{
    FieldFilter::Rules rules;
    rules.active = [this](QLineEdit *) { return m_form.isEditing(); };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
    rules.type = [this](QLineEdit *box, const QString &replacement) {
        box->insert(replacement);
        m_form.setText(m_fieldOf.value(box), box->text());
    };
    rules.leaving = [this](QLineEdit *box) {
        const HorseField field = m_fieldOf.value(box);
        m_form.setText(field, box->text());
        const bool mayLeave = m_form.leaving(field);
        if (!m_form.isEditing()) // the user cancelled the insert or change
            QTimer::singleShot(0, this, [this] {
                refresh();
                applyFocus();
            });
        return mayLeave;
    };
    return new FieldFilter(this, rules);
}

} // namespace rw
