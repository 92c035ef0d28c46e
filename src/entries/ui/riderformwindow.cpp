#include "riderformwindow.h"

#include "boxlook.h"
#include "enternavigation.h"
#include "fieldfilter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

using F = RiderField;

// The boxes of the left column (the rider and the address) and of the
// right one (club, group and contact numbers, then what is only shown).
const QList<F> kLeftColumn{F::Surname,      F::FirstName,    F::BDNumber, F::TBNumber, F::RCNumber, F::AddressLine1,
                           F::AddressLine2, F::AddressLine3, F::PostTown, F::County,   F::PostCode, F::Country};
const QList<F> kRightColumn{F::RidingClub, F::Group, F::RdaGrade, F::Email,    F::Mobile,
                            F::Phone,      F::Fax,   F::LastShow, F::RiderIndex};

} // namespace

RiderFormWindow::RiderFormWindow(DataStore &store, const RiderFormOptions &options, QWidget *parent)
    : QDialog(parent), m_form(store, options)
{
    setWindowTitle(m_form.caption());
    m_fields = makeFieldFilter();

    // Boxes before buttons: the tab order follows the layout.
    QWidget *boxes = buildBoxes();
    m_insert = addButton(QStringLiteral("&Insert"), nullptr);
    m_edit = addButton(QStringLiteral("&Edit"), &RiderForm::edit);
    m_delete = addButton(QStringLiteral("&Delete"), &RiderForm::deleteRider);
    m_accept = addButton(QStringLiteral("&Accept"), nullptr);
    m_cancel = addButton(QStringLiteral("&Cancel"), &RiderForm::cancel);
    m_prior = addButton(QStringLiteral("Prior"), &RiderForm::prior);
    m_next = addButton(QStringLiteral("Next"), &RiderForm::next);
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
    connect(m_close, &QPushButton::clicked, this, &RiderFormWindow::reject);
    m_accept->setDefault(true);
    // Cancel and Close abandon the typing: going to them is not leaving a box.
    m_fields->leaveFreelyTo(m_cancel);
    m_fields->leaveFreelyTo(m_close);

    m_prior->setVisible(m_form.isShown(FormCommand::Navigation));
    m_next->setVisible(m_form.isShown(FormCommand::Navigation));
    m_edit->setVisible(m_form.isShown(FormCommand::Edit));
    m_insert->setVisible(m_form.isShown(FormCommand::Insert));
    m_delete->setVisible(m_form.isShown(FormCommand::Delete));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_insert, m_edit, m_delete, m_accept, m_cancel, m_prior, m_next})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxes);
    layout->addLayout(buttons);

    EnterNavigation::install(this);
    refresh();
    boxlook::sizeBoxesForFields(this);
}

QPushButton *RiderFormWindow::addButton(const QString &text, void (RiderForm::*command)())
{
    auto *b = new QPushButton(text, this);
    b->setAutoDefault(false);
    if (command)
        connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
    return b;
}

void RiderFormWindow::run(void (RiderForm::*command)())
{
    (m_form.*command)();
    refresh();
    applyFocus();
}

QWidget *RiderFormWindow::buildBoxes()
{
    auto *boxes = new QWidget(this);
    auto *columns = new QHBoxLayout(boxes);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    for (F field : kLeftColumn)
        addBox(field, left);
    for (F field : kRightColumn)
        addBox(field, right);
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    return boxes;
}

void RiderFormWindow::addBox(RiderField field, QFormLayout *layout)
{
    const forms::Field<RiderField> &info = riderfields::info(field);
    auto *label = new QLabel(info.label, this);
    QWidget *box = nullptr;
    if (field == F::Group) {
        m_group = new QComboBox(this);
        for (int group = 0; group <= riderfields::kHighestGroup; ++group)
            m_group->addItem(QString::number(group));
        m_group->setToolTip(info.hint);
        connect(m_group, &QComboBox::currentTextChanged, this,
                [this](const QString &text) { m_form.setText(F::Group, text); });
        box = m_group;
    } else {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(info.column);
        if (info.kind == forms::FieldKind::ReadOnly) {
            boxlook::showReadOnly(edit, true);
            edit->setFocusPolicy(Qt::ClickFocus);
        } else {
            // Longer texts are typed and refused at Accept with the number of
            // characters too many; the RDA grade, never checked there, stops
            // at its field's width.
            if (field == F::RdaGrade)
                edit->setMaxLength(info.width);
            boxlook::sizeForField(edit, info.width);
            m_fields->watch(edit);
        }
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) { m_form.setText(field, text); });
        m_edits.insert(field, edit);
        m_fieldOf.insert(edit, field);
        box = edit;
    }
    label->setBuddy(box);
    layout->addRow(label, box);
}

void RiderFormWindow::refresh()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        QLineEdit *edit = it.value();
        const QString text = m_form.text(it.key());
        if (edit->text() != text)
            edit->setText(text);
        if (riderfields::info(it.key()).kind != forms::FieldKind::ReadOnly)
            edit->setEnabled(m_form.isEditable(it.key()));
        else
            boxlook::fitText(edit);
    }
    {
        const QSignalBlocker block(m_group);
        const int index = m_group->findText(m_form.text(F::Group));
        m_group->setCurrentIndex(index < 0 ? 0 : index);
    }
    m_group->setEnabled(m_form.isEditable(F::Group));

    const RiderForm::Commands c = m_form.enabled();
    m_insert->setEnabled(c.insert);
    m_edit->setEnabled(c.edit);
    m_delete->setEnabled(c.deleteRider);
    m_accept->setEnabled(c.accept);
    m_cancel->setEnabled(c.cancel);
    m_next->setEnabled(c.next);
    m_prior->setEnabled(c.prior);
}

void RiderFormWindow::applyFocus()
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

void RiderFormWindow::focusEmptySurname()
{
    QLineEdit *surname = m_edits.value(F::Surname);
    if (surname->isEnabled() && surname->text().isEmpty())
        surname->setFocus(Qt::OtherFocusReason);
}

void RiderFormWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Opening on a new row puts the cursor into the empty Surname box.
    QTimer::singleShot(0, this, &RiderFormWindow::focusEmptySurname);
}

void RiderFormWindow::reject()
{
    if (m_form.closing() == RiderForm::Closing::Close) {
        QDialog::reject();
        return;
    }
    refresh();
}

FieldFilter *RiderFormWindow::makeFieldFilter()
{
    FieldFilter::Rules rules;
    rules.active = [this](QLineEdit *) { return m_form.isEditing(); };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
    rules.type = [this](QLineEdit *box, const QString &replacement) {
        box->insert(replacement);
        m_form.setText(m_fieldOf.value(box), box->text());
    };
    rules.leaving = [this](QLineEdit *box) {
        const RiderField field = m_fieldOf.value(box);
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
