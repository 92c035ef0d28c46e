/*
 * Builds the two re-entry dialogs a score sheet opens when a keyed value has to be given again:
 * one for a movement's mark and one for the penalty. Both use buildEntry's layout and route
 * keystrokes through a FieldFilter. Its rule turns a MoveNext result into accept() and drops the
 * key. accept checks the text and closes the dialog only on a valid value, which it stores for
 * value(); reject does nothing, so the dialog cannot be dismissed without one.
 */
#include "sheetentrydialogs.h"

#include "fieldfilter.h"
#include "markentry.h"
#include "prompts.h"
#include "scoresheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

namespace {

// Label, box and "&OK" under each other; Enter in the box closes through
// accept(), which checks the value.
QLineEdit *buildEntry(QDialog *dialog, const QString &prompt, const QString &label, QPushButton **ok)
{
    auto *layout = new QVBoxLayout(dialog);
    if (!prompt.isEmpty())
        layout->addWidget(new QLabel(prompt, dialog));
    auto *field = new QLineEdit(dialog);
    // Five characters for a mark; the penalty dialog shortens this to 2 after building.
    field->setMaxLength(5);
    auto *fieldLabel = new QLabel(label, dialog);
    fieldLabel->setBuddy(field);
    layout->addWidget(fieldLabel);
    layout->addWidget(field);
    *ok = new QPushButton(QObject::tr("&OK"), dialog);
    (*ok)->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(*ok);
    layout->addLayout(buttons);
    QObject::connect(*ok, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->setMinimumWidth(340);
    return field;
}

} // namespace

MarkEntryDialog::MarkEntryDialog(const LibraryMovement &movement, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_movement(movement), m_prompts(prompts)
{
    setWindowTitle(markentry::caption());
    m_field = buildEntry(this, markentry::prompt(movement.movementNumber), markentry::fieldLabel(), &m_ok);
    FieldFilter::Rules rules;
    // Keys are judged with the movement's allowed decimal places. A key that would move on instead
    // triggers accept, and the key is dropped so it never reaches the field.
    rules.keyTyped = [this](QLineEdit *, const QString &key) {
        const forms::KeyResult r = markentry::keyTyped(key, m_movement.decimalPlaces, m_prompts);
        if (r.action == forms::KeyAction::MoveNext) {
            accept();
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        return r;
    };
    auto *filter = new FieldFilter(this, rules);
    filter->watch(m_field);
    m_field->setFocus();
}

void MarkEntryDialog::accept()
{
    const std::optional<double> v = markentry::checked(m_field->text(), m_movement.maxMarks, m_prompts);
    if (!v) {
        // An invalid mark stays selected so the next key overwrites it, and the dialog stays open.
        m_field->selectAll();
        m_field->setFocus();
        return;
    }
    m_value = *v;
    QDialog::accept();
}

PenaltyEntryDialog::PenaltyEntryDialog(Prompts &prompts, QWidget *parent) : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(penaltyentry::caption());
    m_field = buildEntry(this, {}, penaltyentry::fieldLabel(), &m_ok);
    m_field->setMaxLength(2);
    FieldFilter::Rules rules;
    rules.keyTyped = [this](QLineEdit *, const QString &key) {
        // The penalty keys follow the same rule the score sheet applies to its own penalty field.
        const forms::KeyResult r = ScoreSheet::penaltyKey(key, m_prompts);
        if (r.action == forms::KeyAction::MoveNext) {
            accept();
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        return r;
    };
    auto *filter = new FieldFilter(this, rules);
    filter->watch(m_field);
    m_field->setFocus();
}

void PenaltyEntryDialog::accept()
{
    const std::optional<double> v = penaltyentry::checked(m_field->text(), m_prompts);
    if (!v) {
        // An invalid penalty is cleared rather than selected, and the dialog stays open.
        m_field->clear();
        m_field->setFocus();
        return;
    }
    m_value = *v;
    QDialog::accept();
}

} // namespace rw
