/*
 * Implements the Section Starters dialog and a Prompts wrapper around it. The dialog shows the
 * question without its last Starters line, and takes at most six characters through a FieldFilter
 * that passes each key to startersKeyTyped. OK is refused while the box is blank, and Cancel marks
 * the dialog cancelled. The wrapper sends only questions with the Section Starters caption to this
 * dialog, and passes every other question unchanged to the inner prompts.
 */
#include "sectionstartersdialog.h"

#include "fieldfilter.h"
#include "sectionstarters.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

SectionStartersDialog::SectionStartersDialog(Prompts &prompts, const QString &question, QWidget *parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(exports::kSectionStartersCaption);
    auto *layout = new QVBoxLayout(this);
    // The question's last line names the box, which has its own label here.
    QString shown = question;
    const QString boxLine = kCrLf + QStringLiteral("Starters");
    // A question ending in kCrLf followed by "Starters" loses that final line, since the line edit
    // carries its own label. Any remaining kCrLf becomes a newline for the QLabel.
    if (shown.endsWith(boxLine))
        shown.chop(boxLine.size());
    auto *text = new QLabel(shown.replace(kCrLf, QStringLiteral("\n")), this);
    text->setWordWrap(true);
    text->setMinimumWidth(420);
    layout->addWidget(text);

    auto *form = new QFormLayout;
    m_starters = new QLineEdit(this);
    m_starters->setMaxLength(6);
    auto *label = new QLabel(tr("&Starters"), this);
    label->setBuddy(m_starters);
    form->addRow(label, m_starters);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    FieldFilter::Rules rules;
    rules.keyTyped = [this](QLineEdit *, const QString &key) { return exports::startersKeyTyped(m_prompts, key); };
    auto *filter = new FieldFilter(this, rules);
    filter->watch(m_starters);
    m_starters->setFocus();
}

QString SectionStartersDialog::starters() const
{
    // A cancelled dialog reports kNoStarters. Otherwise it reports the text with surrounding
    // whitespace removed.
    return m_cancelled ? exports::kNoStarters : m_starters->text().trimmed();
}

void SectionStartersDialog::accept()
{
    // A box holding only spaces counts as empty. The dialog stays open with focus back in the box.
    if (m_starters->text().trimmed().isEmpty()) {
        m_prompts.error(exports::kStartersRequired, 0, exports::kSectionStartersCaption);
        m_starters->setFocus();
        return;
    }
    QDialog::accept();
}

void SectionStartersDialog::reject()
{
    // The flag is set before the base reject, so starters() already reports kNoStarters when exec
    // returns.
    m_cancelled = true;
    QDialog::reject();
}

std::optional<QString> StartersDialogPrompts::askText(const QString &caption, const QString &label,
                                                      const QString &initial)
{
    if (caption != exports::kSectionStartersCaption)
        return m_inner.askText(caption, label, initial);
    SectionStartersDialog dialog(m_inner, label, m_parent);
    dialog.startersBox()->setText(initial);
    // Any result other than Accepted, Cancel included, answers nullopt here. So kNoStarters from
    // starters() is never returned by this method.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.starters();
}

} // namespace rw
