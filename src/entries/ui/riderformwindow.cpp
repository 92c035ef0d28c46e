/*
 * Lays out one rider's fields as line edits in two columns and a group combo box, with a row of
 * command buttons, all driven by a RiderForm that holds the data and the rules. Each button runs a
 * RiderForm command, then refresh copies the form's texts and enabled states back into the
 * widgets, and applyFocus puts the cursor on something usable. The RegisterFormBoxes is handed the
 * same refresh-and-focus pair as its callback. Closing asks RiderForm::closing, which can keep the
 * window open.
 */
#include "riderformwindow.h"

#include "boxlook.h"
#include "enternavigation.h"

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

// m_boxes takes a reference to m_form, so m_form must stay declared before m_boxes in the class,
// because members are built in declaration order.
RiderFormWindow::RiderFormWindow(DataStore &store, const RiderFormOptions &options, QWidget *parent)
    : QDialog(parent), m_form(store, options), m_boxes(this, m_form, [this] {
          refresh();
          applyFocus();
      })
{
    setWindowTitle(m_form.caption());

    // Boxes before buttons: the tab order follows the layout.
    QWidget *boxes = buildBoxes();
    // Insert needs an argument and Accept is wired by hand below, so both pass no command here.
    // Both still follow it with refresh and applyFocus, as run does.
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
    m_boxes.filter()->leaveFreelyTo(m_cancel);
    m_boxes.filter()->leaveFreelyTo(m_close);

    // Visibility is fixed once from the options, and refresh later only enables or disables the
    // buttons.
    m_prior->setVisible(m_form.isShown(FormCommand::Navigation));
    m_next->setVisible(m_form.isShown(FormCommand::Navigation));
    m_edit->setVisible(m_form.isShown(FormCommand::Edit));
    m_insert->setVisible(m_form.isShown(FormCommand::Insert));
    m_delete->setVisible(m_form.isShown(FormCommand::Delete));

    auto *buttons = new QHBoxLayout;
    // Close is added after the stretch, so it sits apart at the right end.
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

// A null command leaves the button unconnected, for the constructor to wire itself.
QPushButton *RiderFormWindow::addButton(const QString &text, void (RiderForm::*command)())
{
    QPushButton *b = RegisterFormButtons::make(text, this);
    if (command)
        connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
    return b;
}

// refresh runs before applyFocus, so the enabled states that applyFocus checks are already the
// form's new ones.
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

// Group becomes a combo box whose every text change is pushed into the form. Every other field
// becomes a line edit named after its column and registered with m_boxes together with its
// read-only flag and width.
void RiderFormWindow::addBox(RiderField field, QFormLayout *layout)
{
    const forms::Field<RiderField> &info = riderfields::info(field);
    auto *label = new QLabel(info.label, this);
    QWidget *box = nullptr;
    if (field == F::Group) {
        m_group = new QComboBox(this);
        // The items run from "0" up to kHighestGroup inclusive, so an item's index equals its
        // group number.
        for (int group = 0; group <= riderfields::kHighestGroup; ++group)
            m_group->addItem(QString::number(group));
        m_group->setToolTip(info.hint);
        connect(m_group, &QComboBox::currentTextChanged, this,
                [this](const QString &text) { m_form.setText(F::Group, text); });
        box = m_group;
    } else {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(info.column);
        const bool readOnly = info.kind == forms::FieldKind::ReadOnly;
        // Longer texts are typed and refused at Accept with the number of
        // characters too many; the RDA grade, never checked there, stops at
        // its field's width.
        if (field == F::RdaGrade)
            edit->setMaxLength(info.width);
        m_boxes.add(field, edit, readOnly, info.width);
        box = edit;
    }
    label->setBuddy(box);
    layout->addRow(label, box);
}

void RiderFormWindow::refresh()
{
    m_boxes.refresh();
    {
        // The blocker keeps setCurrentIndex from firing currentTextChanged, which would write the
        // shown value back into the form.
        const QSignalBlocker block(m_group);
        const int index = m_group->findText(m_form.text(F::Group));
        // A form text that matches no item shows group 0. For example an empty text gives findText
        // -1, so index 0 is chosen.
        m_group->setCurrentIndex(index < 0 ? 0 : index);
    }
    m_group->setEnabled(m_form.isEditable(F::Group));

    const RiderForm::Commands c = m_form.enabled();
    RegisterFormButtons buttons{m_insert, m_edit, m_delete, m_accept, m_cancel, {m_next, m_prior}};
    // The flags go over in the same order as the buttons were listed above.
    buttons.apply({c.insert, c.edit, c.deleteRider, c.accept, c.cancel, c.next});
}

void RiderFormWindow::applyFocus()
{
    // Only when m_boxes placed no focus, and focus is gone or sits on a disabled widget, is a
    // button chosen.
    if (m_boxes.applyFocus())
        return;
    if (!focusWidget() || !focusWidget()->isEnabled()) {
        // The box or button that had the cursor is shut now: Accept while
        // editing, else Insert for the next new row.
        QPushButton *next = m_form.isEditing() ? m_accept : m_insert;
        (next->isEnabled() && next->isVisible() ? next : m_close)->setFocus(Qt::OtherFocusReason);
    }
}

void RiderFormWindow::focusEmptySurname()
{
    QLineEdit *surname = m_boxes.edit(F::Surname);
    // Only an enabled, empty Surname is focused, so opening on an existing rider leaves the cursor
    // where it is.
    if (surname->isEnabled() && surname->text().isEmpty())
        surname->setFocus(Qt::OtherFocusReason);
}

void RiderFormWindow::showEvent(QShowEvent *event)
{
    // The zero-delay timer runs after showing has finished, so this focus is set after the
    // dialog's own first focus.
    QDialog::showEvent(event);
    // Opening on a new row puts the cursor into the empty Surname box.
    QTimer::singleShot(0, this, &RiderFormWindow::focusEmptySurname);
}

void RiderFormWindow::reject()
{
    // Any answer but Close keeps the window open and refreshes it to show the form's state after
    // the question.
    if (m_form.closing() == RiderForm::Closing::Close) {
        QDialog::reject();
        return;
    }
    refresh();
}

} // namespace rw
