/*
 * Edits a list of labelled text values and hands them back only after a check supplied by the
 * caller finds no problems. The constructor builds one box per label and remembers the starting
 * values, so Cancel can restore them and a close can tell whether anything changed. Every close
 * passes through done(), which asks before unsaved changes are thrown away.
 */
#include "changedetailsdialog.h"

#include "enternavigation.h"
#include "manualscoring.h"
#include "prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

ChangeDetailsDialog::ChangeDetailsDialog(const QString &caption, const QStringList &labels, const QStringList &values,
                                         Check check, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_shown(values), m_check(std::move(check)), m_prompts(prompts)
{
    setWindowTitle(caption);
    auto *form = new QFormLayout;
    auto *navigation = EnterNavigation::install(this);
    for (int i = 0; i < labels.size(); ++i) {
        // values.value(i) is empty when fewer values than labels are passed, so the extra boxes
        // start blank.
        auto *box = new QLineEdit(values.value(i), this);
        box->setMinimumWidth(fontMetrics().averageCharWidth() * 38);
        auto *label = new QLabel(labels[i], this);
        label->setBuddy(box);
        form->addRow(label, box);
        navigation->watch(box);
        m_boxes << box;
    }
    auto *updateButton = new QPushButton(tr("&Update and Close"), this);
    auto *cancel = new QPushButton(tr("C&ancel"), this);
    auto *close = new QPushButton(tr("&Close"), this);
    // No button is auto-default, so pressing Enter never presses a button.
    for (QPushButton *b : {updateButton, cancel, close})
        b->setAutoDefault(false);
    connect(updateButton, &QPushButton::clicked, this, &ChangeDetailsDialog::update);
    connect(cancel, &QPushButton::clicked, this, &ChangeDetailsDialog::restore);
    connect(close, &QPushButton::clicked, this, &ChangeDetailsDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(updateButton);
    buttons->addWidget(cancel);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QStringList ChangeDetailsDialog::values() const
{
    QStringList v;
    for (QLineEdit *b : m_boxes)
        v << b->text().trimmed();
    return v;
}

void ChangeDetailsDialog::update()
{
    const QStringList problems = m_check(values());
    for (const QString &p : problems)
        m_prompts.error(p);
    if (!problems.isEmpty())
        return;
    // Set before accept() so that done() does not ask about unsaved changes.
    m_updating = true;
    accept();
}

void ChangeDetailsDialog::restore()
{
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(m_shown.value(i));
}

void ChangeDetailsDialog::done(int result)
{
    if (!m_updating && values() != m_shown
        && m_prompts.confirm(manualscoring::kCloseWithoutUpdate, Button::Ok | Button::Cancel) != Button::Ok)
        return;
    QDialog::done(result);
}

} // namespace rw
