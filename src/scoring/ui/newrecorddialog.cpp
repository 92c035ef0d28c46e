/*
 * Builds a modal form with one line edit per newrecord::Field, laid out as label/box column pairs,
 * and passes each typed key and the final accept to the newrecord::Form held in m_form. A
 * FieldFilter's keyTyped rule copies a box's text into the form before asking the form what to do
 * with the key. Accept copies every box into the form and asks it to build the record against the
 * grid and prompts. It then paints invalid fields red and either closes the dialog or focuses the
 * first bad field. Cancel and Escape must be confirmed.
 */
#include "newrecorddialog.h"

#include "enternavigation.h"
#include "fieldfilter.h"
#include "manualscoring.h"
#include "prompts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

using newrecord::Field;

NewRecordDialog::NewRecordDialog(manualscoring::ManualScoring &grid, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_grid(grid), m_prompts(prompts)
{
    setWindowTitle(newrecord::kCaption);
    auto *form = new QGridLayout;
    auto *navigation = EnterNavigation::install(this);
    auto *filter = new FieldFilter(
        this, {.active = {},
               .keyTyped =
                   [this](QLineEdit *box, const QString &key) {
                       // m_boxes.key is a reverse lookup. Each box is inserted into m_boxes before
                       // the filter watches it, so every box reaching this rule has a field.
                       const Field f = m_boxes.key(box);
                       // The form judges the key against the text as it stands before that key
                       // lands.
                       m_form.setText(f, box->text());
                       const forms::KeyResult r = m_form.keyTyped(f, key, m_prompts);
                       // On a dropped Section key, the box is rewritten with the form's text for
                       // that field, so the box shows what the form holds.
                       if (f == Field::Section && r.action == forms::KeyAction::Drop)
                           box->setText(m_form.text(f));
                       return r;
                   },
               .type = {},
               .entering = {},
               .leaving = {}});
    const int count = int(Field::Count);
    // The first column gets half the fields, rounded up. For example, 9 fields give perColumn 5:
    // fields 0–4 fill the first column pair and fields 5–8 the second.
    const int perColumn = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
        const auto f = Field(i);
        auto *box = new QLineEdit(this);
        // A field whose limit is zero or less keeps QLineEdit's default maximum length.
        if (newrecord::maxLength(f) > 0)
            box->setMaxLength(f == Field::HorseName || f == Field::RiderSurname || f == Field::RiderFirstName
                                  ? 60 // longer names are refused with their own message
                                  : newrecord::maxLength(f));
        const bool name = f == Field::HorseName || f == Field::RiderSurname || f == Field::RiderFirstName;
        // For example, an average character width of 7 px gives 7*36+12 = 264 px for a name box
        // and 7*20+12 = 152 px for the others.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (name ? 36 : 20) + 12);
        if (f == Field::BridleNumber) {
            box->setToolTip(newrecord::kBridleHint);
            box->setPlaceholderText(newrecord::kBridleHint);
        }
        auto *label = new QLabel(newrecord::caption(f), this);
        label->setBuddy(box);
        // Labels sit in even grid columns and boxes in the odd column beside them. For example, i
        // = 6 with perColumn 5 goes to row 1, with the label in column 2 and the box in column 3.
        form->addWidget(label, i % perColumn, (i / perColumn) * 2);
        form->addWidget(box, i % perColumn, (i / perColumn) * 2 + 1);
        m_boxes.insert(f, box);
        filter->watch(box);
        navigation->watch(box);
    }
    m_accept = new QPushButton(tr("Accept"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    // With auto-default off, the dialog does not treat Enter in a box as a click on either button.
    m_accept->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(m_accept, &QPushButton::clicked, this, &NewRecordDialog::acceptRecord);
    connect(cancel, &QPushButton::clicked, this, &NewRecordDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    m_boxes.value(Field::BridleNumber)->setFocus();
}

void NewRecordDialog::showInvalid()
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setStyleSheet(m_form.invalid().contains(it.key())
                                      ? QStringLiteral("QLineEdit { background-color: red; }")
                                      : QString());
}

void NewRecordDialog::acceptRecord()
{
    // keyTyped copies only the text from before each key, so the latest edits may not be in the
    // form yet; every box is copied here first.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        m_form.setText(it.key(), it.value()->text());
    // An empty result means the form refused the record; invalid() then names the refused fields.
    m_record = m_form.accept(m_grid, m_prompts);
    showInvalid();
    if (m_record) {
        QDialog::accept();
        return;
    }
    // Walks the fields in enum order rather than hash order, so focus lands on the earliest
    // invalid field.
    for (int i = 0; i < int(Field::Count); ++i) {
        if (m_form.invalid().contains(Field(i))) {
            m_boxes.value(Field(i))->setFocus();
            break;
        }
    }
}

// Overrides reject, so the Cancel button and Escape both reach this question; only a Yes answer
// closes the dialog.
void NewRecordDialog::reject()
{
    if (m_prompts.confirm(newrecord::kCancelQuestion, Button::Yes | Button::No) == Button::Yes)
        QDialog::reject();
}

} // namespace rw
