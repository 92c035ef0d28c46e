/*
 * Shows a PreferencesForm as a dialog: one line edit per box plus a section drop-down, with the
 * form as the source of every text and state. Typed text goes into the form, and a field filter
 * passes key, entering and leaving events to the form's rules. After each action refresh copies
 * back the texts, read-only states, failure colours and button states. Each button calls its form
 * method and then refreshes; Close goes through reject, which the form may refuse.
 */
#include "preferenceswindow.h"

#include "boxlook.h"
#include "datastore.h"
#include "datebox.h"
#include "enternavigation.h"
#include "fieldfilter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace rw {

namespace {

using F = PrefField;
using K = forms::FieldKind;

const QString kFailedLabelStyle = QStringLiteral("color: red;");
const QString kFailedBoxStyle = QStringLiteral("background-color: #ff8080; color: black;");

} // namespace

PreferencesWindow::PreferencesWindow(DataStore &store, QWidget *parent)
    : QDialog(parent), m_form(store)
{
    // Enter moves to the next box; the boxes' own key rules see it first
    // (a minute box answers it with its hint), and it never runs Accept.
    m_enter = new EnterNavigation(this);
    // Both this filter and Enter navigation must exist before the build methods run, because
    // addEdit registers each box with both.
    m_fields = makeFieldFilter();
    setWindowTitle(QStringLiteral("Preferences"));
    setProperty("helpTopic", kHelpTopic);

    auto *columns = new QHBoxLayout;
    columns->addWidget(buildUserInformation(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(buildDefaultValues());
    right->addWidget(buildDonation());
    right->addStretch();
    columns->addLayout(right, 1);

    m_enable = new QPushButton(QStringLiteral("&Enable Changes"), this);
    m_accept = new QPushButton(QStringLiteral("&Accept Changes"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel Changes"), this);
    m_reset = new QPushButton(QStringLiteral("&Reset Default Values"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    // Only Accept keeps auto-default and is made the default button.
    for (QPushButton *b : {m_enable, m_cancel, m_reset, m_close})
        b->setAutoDefault(false);
    // "Cancel Changes" abandons the typing: going to it is not leaving a box.
    m_fields->leaveFreelyTo(m_cancel);
    m_accept->setDefault(true);
    connect(m_enable, &QPushButton::clicked, this, &PreferencesWindow::enableChanges);
    connect(m_accept, &QPushButton::clicked, this, &PreferencesWindow::acceptChanges);
    connect(m_cancel, &QPushButton::clicked, this, &PreferencesWindow::cancelChanges);
    connect(m_reset, &QPushButton::clicked, this, &PreferencesWindow::resetDefaults);
    // Close goes through the overridden reject, so the Escape key meets the same refusal while
    // editing.
    connect(m_close, &QPushButton::clicked, this, &PreferencesWindow::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_enable, m_accept, m_cancel, m_reset})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The texts are loaded and shown before the boxes are sized.
    m_form.load();
    refresh();
    boxlook::sizeBoxesForFields(this);
    // Wide enough for the organisation's details; fits a 1366x768 screen.
    resize(sizeHint().expandedTo(QSize(860, 0)));
}

// Each box's limits come from its field's kind. Only textEdited, the user's own typing, is copied
// into the form, so refresh's setText never writes back into it.
QLineEdit *PreferencesWindow::addEdit(PrefField field)
{
    const forms::Field<PrefField> &info = preferencefields::info(field);
    // The donation date is typed into the program's date box.
    QLineEdit *edit = field == F::DonationDate ? new DateBox(this) : new QLineEdit(this);
    // Named from the enum's numeric value: Venue becomes "edit_0".
    edit->setObjectName(QStringLiteral("edit_") + QString::number(int(field)));
    edit->setToolTip(info.hint);
    switch (info.kind) {
    case K::Time:
        // Two digits, a colon, then two digits, with underscores marking blank places.
        edit->setInputMask(QStringLiteral("99:99;_"));
        break;
    case K::Minutes:
        edit->setMaxLength(4);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        break;
    case K::Count:
        edit->setMaxLength(2);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        break;
    case K::Amount:
        edit->setMaxLength(5);
        // Up to five digits can be typed; larger values are left to Accept's check against 32767.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        break;
    case K::YesNo:
        edit->setMaxLength(1);
        break;
    case K::Arena:
        edit->setMaxLength(preferences::kArenaSlotWidth);
        break;
    case K::Reference:
        edit->setMaxLength(60);
        break;
    case K::Date:
        break; // the date box's mask sets its length
    default:
        if (const int width = info.width) // the box holds what its field holds
            edit->setMaxLength(width);
        break;
    }
    m_enter->watch(edit);
    m_fields->watch(edit); // after Enter navigation, so that its rules come first
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) { m_form.setText(field, text); });
    // Both maps are kept: refresh walks the boxes by field, and the filter's rules look up a box's
    // field.
    m_edits.insert(field, edit);
    m_fieldOf.insert(edit, field);
    return edit;
}

QWidget *PreferencesWindow::buildUserInformation()
{
    auto *group = new QGroupBox(QStringLiteral("User Information:"), this);
    auto *form = new QFormLayout(group);
    for (F field : {F::Venue, F::Name, F::AddressLine1, F::AddressLine2, F::AddressLine3, F::PostTown, F::County,
                    F::PostCode, F::Country, F::Phone, F::Mobile, F::Fax, F::Email, F::WebSite, F::ContactForename,
                    F::ContactSurname}) {
        // Each label is its box's buddy, so its mnemonic focuses the box; refresh colours the
        // label when the field fails.
        auto *label = new QLabel(preferencefields::info(field).label, group);
        label->setBuddy(addEdit(field));
        m_labels.insert(field, label);
        form->addRow(label, m_edits.value(field));
    }
    return group;
}

QWidget *PreferencesWindow::buildDefaultValues()
{
    auto *group = new QGroupBox(QStringLiteral("Default Values:"), this);
    auto *form = new QFormLayout(group);
    for (F field : {F::ShowStartTime, F::ClassInterval, F::TestLength, F::JudgingTime, F::TeaBreak, F::LunchBreak,
                    F::RiderConflict, F::HorseConflict, F::NotTogether, F::QuillbrookeFormat, F::QuillbrookeNumbers,
                    F::BridleNumberEndOfSet, F::ShowFinishTime}) {
        auto *label = new QLabel(preferencefields::info(field).label, group);
        label->setBuddy(addEdit(field));
        m_labels.insert(field, label);
        form->addRow(label, m_edits.value(field));
    }

    // Not a line edit, so it is absent from m_edits and gets no filter rules; only Enter
    // navigation watches it, and its changes go straight to the form.
    m_section = new QComboBox(group);
    m_section->setToolTip(preferencefields::info(F::Section).hint);
    m_section->addItems(m_form.sectionItems());
    m_enter->watch(m_section);
    connect(m_section, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { m_form.setText(F::Section, text); });
    auto *sectionLabel = new QLabel(QStringLiteral("Section"), group);
    sectionLabel->setBuddy(m_section);
    m_labels.insert(F::Section, sectionLabel);
    form->addRow(sectionLabel, m_section);

    auto *arenas = new QWidget(group);
    auto *grid = new QGridLayout(arenas);
    grid->setContentsMargins(0, 0, 0, 0);
    const QList<F> arenaFields = {F::Arena1, F::Arena2, F::Arena3, F::Arena4, F::Arena5};
    for (int i = 0; i < arenaFields.size(); ++i) {
        QLineEdit *edit = addEdit(arenaFields.at(i));
        edit->setAccessibleName(preferencefields::info(arenaFields.at(i)).label);
        // Room for a whole 12-character arena name.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 14);
        // Two per row: Arena1 and Arena2 on row 0, Arena3 and Arena4 on row 1, and Arena5 alone on
        // row 2.
        grid->addWidget(edit, i / 2, i % 2);
    }
    auto *arenaLabel = new QLabel(QStringLiteral("Arenas"), group);
    arenaLabel->setBuddy(m_edits.value(F::Arena1));
    form->addRow(arenaLabel, arenas);
    return group;
}

QWidget *PreferencesWindow::buildDonation()
{
    auto *group = new QGroupBox(QStringLiteral("Donation Information"), this);
    auto *form = new QFormLayout(group);
    for (F field : {F::DonationAmount, F::DonationReference, F::DonationDate}) {
        auto *label = new QLabel(preferencefields::info(field).label, group);
        label->setBuddy(addEdit(field));
        m_labels.insert(field, label);
        form->addRow(label, m_edits.value(field));
    }
    return group;
}

// A text is set only when it differs from the form's. Boxes are read-only while browsing, and a
// hidden donation date is also cleared. Arena boxes have no labels of their own, so a failed arena
// colours the box itself.
void PreferencesWindow::refresh()
{
    const bool editing = m_form.isEditing();
    const QList<PrefField> &failed = m_form.failedFields();
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        QLineEdit *edit = it.value();
        const PrefField field = it.key();
        if (edit->text() != m_form.text(field))
            edit->setText(m_form.text(field));
        const bool dateHidden = field == F::DonationDate && !m_form.donationDateShown();
        boxlook::showReadOnly(edit, !editing || dateHidden);
        if (dateHidden)
            edit->clear();
        if (preferencefields::info(field).kind == K::Arena)
            edit->setStyleSheet(failed.contains(field) ? kFailedBoxStyle : QString());
    }
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        it.value()->setStyleSheet(failed.contains(it.key()) ? kFailedLabelStyle : QString());

    {
        // Blocked so that selecting an item does not write back into the form; a text not in the
        // list selects the blank item.
        const QSignalBlocker block(m_section);
        const int index = m_section->findText(m_form.text(F::Section));
        m_section->setCurrentIndex(index < 0 ? 0 : index);
    }
    m_section->setEnabled(editing);

    const PreferencesForm::Buttons b = m_form.buttons();
    m_enable->setEnabled(b.enableChanges);
    m_accept->setEnabled(b.acceptChanges);
    m_cancel->setEnabled(b.cancelChanges);
    m_reset->setEnabled(b.resetDefaults);
    m_close->setEnabled(b.close);
}

void PreferencesWindow::enableChanges()
{
    m_form.enableChanges();
    refresh();
    m_edits.value(F::Venue)->setFocus();
}

void PreferencesWindow::acceptChanges()
{
    // The box being left has its rule applied first (as when tabbing out).
    const PreferencesForm::AcceptResult result = m_form.acceptChanges();
    refresh();
    // Focus goes to the first failed box, or to the drop-down for Section. A stored change moves
    // focus to Enable; a failed write has neither, so focus stays where it is.
    if (result.firstFailure) {
        if (QLineEdit *edit = m_edits.value(*result.firstFailure))
            edit->setFocus();
        else if (*result.firstFailure == F::Section)
            m_section->setFocus();
    } else if (result.stored) {
        m_enable->setFocus();
    }
}

void PreferencesWindow::cancelChanges()
{
    m_form.cancelChanges();
    refresh();
    m_enable->setFocus();
}

void PreferencesWindow::resetDefaults()
{
    // Refreshes whatever the answer, since a reset may also have cancelled typed changes.
    m_form.resetDefaults();
    refresh();
}

void PreferencesWindow::reject()
{
    // While editing the form refuses, and focus moves to Cancel Changes.
    if (!m_form.close()) {
        m_cancel->setFocus();
        return;
    }
    QDialog::reject();
}

FieldFilter *PreferencesWindow::makeFieldFilter()
{
    FieldFilter::Rules rules;
    // The rules apply only while editing.
    rules.active = [this](QLineEdit *) { return m_form.isEditing(); };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
    // Used when a key rule replaces the key, such as "y" with "Y": the replacement is inserted at
    // the cursor and the whole text is copied to the form.
    rules.type = [this](QLineEdit *box, const QString &replacement) {
        box->insert(replacement);
        m_form.setText(m_fieldOf.value(box), box->text());
    };
    rules.entering = [this](QLineEdit *box) {
        const PrefField field = m_fieldOf.value(box);
        const QString shown = m_form.entering(field);
        if (shown != box->text()) {
            box->setText(shown);
            m_form.setText(field, shown);
        }
    };
    // The box's text reaches the form before the rule runs, and refresh then shows any correction,
    // such as an amount set to 0 or today's date.
    rules.leaving = [this](QLineEdit *box) {
        const PrefField field = m_fieldOf.value(box);
        m_form.setText(field, box->text());
        const bool mayLeave = m_form.leaving(field);
        refresh();
        return mayLeave;
    };
    return new FieldFilter(this, rules);
}

} // namespace rw
