/*
 * Asks for a number of minutes in a one-line box. Each typed key is checked with the given key
 * rule, and pasted text is cleaned with the same rule. The whole text is checked with the problem
 * function before OK closes the dialog. ask builds the dialog, runs it modally and gives the
 * minutes, or nothing when cancelled.
 */
#include "minutesdialog.h"

#include "fieldfilter.h"
#include "prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

MinutesDialog::MinutesDialog(Prompts &prompts, const QString &caption, const QString &label, int initial,
                             KeyRule keyRule, Problem problem, QWidget *parent)
    : QDialog(parent), m_prompts(prompts), m_keyRule(std::move(keyRule)), m_problem(std::move(problem))
{
    setWindowTitle(caption);
    auto *text = new QLabel(label, this);
    m_box = new QLineEdit(QString::number(initial), this);
    m_box->setMaxLength(6);
    // The whole initial number is selected, so the first typed digit replaces it.
    m_box->selectAll();
    text->setBuddy(m_box);

    FieldFilter::Rules rules;
    rules.keyTyped = [this](QLineEdit *, const QString &key) { return m_keyRule(key, m_prompts); };
    (new FieldFilter(this, rules))->watch(m_box);
    // Typed keys have passed the rule already; what else arrives here was
    // pasted or dropped in.
    connect(m_box, &QLineEdit::textEdited, this, &MinutesDialog::filterPasted);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &MinutesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &MinutesDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_box);
    layout->addWidget(buttons);
    setMinimumWidth(std::max(320, text->sizeHint().width() + 40));
    m_box->setFocus();
}

std::optional<int> MinutesDialog::ask(Prompts &prompts, const QString &caption, const QString &label, int initial,
                                      KeyRule keyRule, Problem problem, QWidget *parent)
{
    MinutesDialog dialog(prompts, caption, label, initial, std::move(keyRule), std::move(problem), parent);
    // Cancel or Escape gives nothing, not the initial value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.minutes();
}

void MinutesDialog::filterPasted(const QString &text)
{
    // Each character goes through the key rule; only the first refusal is
    // shown, the rest of a refused paste is dropped quietly.
    DefaultAnswerPrompts quiet;
    bool refused = false;
    QString kept;
    for (const QChar c : text) {
        const forms::KeyResult r = m_keyRule(QString(c), refused ? static_cast<Prompts &>(quiet) : m_prompts);
        if (r.action == forms::KeyAction::Accept)
            kept += r.replacement.isEmpty() ? QString(c) : r.replacement;
        else
            refused = true;
    }
    // Example: if a paste leaves the box reading 12a3 with the cursor at 4, the kept text is 123
    // and the cursor is clamped to 3. setText does not raise textEdited, so this does not run
    // again.
    if (kept != text) {
        const int cursor = std::min(m_box->cursorPosition(), int(kept.size()));
        m_box->setText(kept);
        m_box->setCursorPosition(cursor);
    }
}

void MinutesDialog::accept()
{
    const QString text = m_box->text();
    // A refused text keeps the dialog open with the whole text selected for retyping.
    if (const std::optional<QString> refusal = m_problem(text)) {
        m_prompts.error(*refusal);
        m_box->setFocus();
        m_box->selectAll();
        return;
    }
    // Surrounding spaces are dropped before the number is read.
    m_minutes = text.trimmed().toInt();
    QDialog::accept();
}

} // namespace rw
