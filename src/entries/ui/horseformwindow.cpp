/*
 * Presents a HorseForm as a dialog: one line edit per horse field, a row of navigation buttons and
 * a row of command buttons. Each button calls a HorseForm member, then refresh re-reads the boxes
 * and the enabled commands from the form, and applyFocus moves the cursor off any widget the new
 * state has disabled. Insert and Accept are connected by lambdas rather than command pointers, but
 * follow the same call, refresh and focus sequence. Close, Escape and the title bar go through
 * reject, which lets the form decide whether the dialog may close.
 */
#include "horseformwindow.h"

#include "boxlook.h"
#include "enternavigation.h"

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
    : QDialog(parent), m_form(store, options), m_boxes(this, m_form, [this] {
          refresh();
          applyFocus();
      })
{
    setWindowTitle(m_form.caption());

    auto *boxes = new QFormLayout;
    // One labelled row per entry of horsefields::all, in its order; each edit is named after its
    // column, and ReadOnly fields are made read-only.
    for (const forms::Field<HorseField> &info : horsefields::all()) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(info.column);
        // A name or number too long for its field is refused at Accept.
        m_boxes.add(info.id, edit, info.kind == forms::FieldKind::ReadOnly, info.width);
        auto *label = new QLabel(info.label, this);
        label->setBuddy(edit);
        boxes->addRow(label, edit);
    }

    auto *navigation = new QHBoxLayout;
    m_navigation = {addButton(tr("First"), &HorseForm::first), addButton(tr("Prior"), &HorseForm::prior),
                    addButton(tr("Next"), &HorseForm::next), addButton(tr("Last"), &HorseForm::last)};
    for (QPushButton *b : m_navigation) {
        // The options can hide the navigation buttons as a group; whether they are enabled is set
        // later by refresh.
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
    m_boxes.filter()->leaveFreelyTo(m_cancel);
    m_boxes.filter()->leaveFreelyTo(m_close);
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
    // refresh runs before sizing, so the boxes hold the form's first texts and states when they
    // are sized.
    refresh();
    boxlook::sizeBoxesForFields(this);
}

QPushButton *HorseFormWindow::addButton(const QString &text, void (HorseForm::*command)())
{
    QPushButton *b = RegisterFormButtons::make(text, this);
    // A null command leaves the button for the caller to connect, as Insert, Accept and Close are.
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
    m_boxes.refresh();
    const HorseForm::Commands c = m_form.enabled();
    RegisterFormButtons buttons{m_insert, m_edit, m_delete, m_accept, m_cancel, m_navigation};
    // The flags are passed in the same order as the buttons: insert, edit, delete, accept, cancel,
    // navigation.
    buttons.apply({c.insert, c.edit, c.deleteHorse, c.accept, c.cancel, c.navigation});
}

void HorseFormWindow::applyFocus()
{
    // When the boxes place the focus themselves, nothing more is done; otherwise only a missing or
    // disabled focus widget is moved.
    if (m_boxes.applyFocus())
        return;
    if (!focusWidget() || !focusWidget()->isEnabled()) {
        // The box or button that had the cursor is shut now: Accept while
        // editing, else Insert for the next new row.
        QPushButton *next = m_form.isEditing() ? m_accept : m_insert;
        (next->isEnabled() && next->isVisible() ? next : m_close)->setFocus(Qt::OtherFocusReason);
    }
}

void HorseFormWindow::focusEmptyName()
{
    QLineEdit *name = m_boxes.edit(F::HorseName);
    // Only an enabled, empty name takes the focus, so a shown record or a read-only name leaves
    // the focus where it is.
    if (name->isEnabled() && name->text().isEmpty())
        name->setFocus(Qt::OtherFocusReason);
}

void HorseFormWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The zero timer runs after Qt has given the newly shown dialog its initial focus, which would
    // otherwise override this.
    QTimer::singleShot(0, this, &HorseFormWindow::focusEmptyName);
}

void HorseFormWindow::reject()
{
    // When the form refuses to close, closing() may still have changed its state, so the window is
    // redrawn and stays open.
    if (m_form.closing() == HorseForm::Closing::Close) {
        QDialog::reject();
        return;
    }
    refresh();
    applyFocus();
}

} // namespace rw
