/*
 * Asks for a new starting number and an end-of-set number, then lets the renumbering rules check
 * them, ask for confirmation and renumber the show's bridle numbers. Typing in both boxes goes
 * through a FieldFilter whose key rule hands each key to renumbering::keyTyped. start() keeps the
 * window open only when the numbers are refused. Otherwise it closes it with accept, and
 * renumbered() turns true only when the renumbering reports Done.
 */
#include "renumberwindow.h"

#include "datastore.h"
#include "fieldfilter.h"
#include "renumbering.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

RenumberWindow::RenumberWindow(DataStore &store, int showIndex, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex)
{
    setWindowTitle(renumbering::kCaption);
    m_start = new QLineEdit(this);
    m_endOfSet = new QLineEdit(QStringLiteral("999"), this);
    m_endOfSet->setToolTip(renumbering::kEndOfSetHint);
    m_go = new QPushButton(tr("Start"), this);
    auto *close = new QPushButton(tr("Clo&se"), this);
    // Start is the default button, and Close is not auto-default, so focusing Close does not take
    // the default away from Start.
    m_go->setDefault(true);
    close->setAutoDefault(false);

    FieldFilter::Rules rules;
    rules.keyTyped = [this](QLineEdit *box, const QString &key) {
        // With text selected, an empty current text is passed, because the typed key replaces the
        // selection rather than adding to it.
        const forms::KeyResult r = renumbering::keyTyped(box->hasSelectedText() ? QString() : box->text(), key,
                                                         m_store.prompts());
        // In the end box a MoveNext is answered with Drop once focus is on Start, so the filter
        // does not also move on by itself.
        if (r.action == forms::KeyAction::MoveNext && box == m_endOfSet) {
            m_go->setFocus(); // Enter moves to "Start"
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        return r;
    };
    m_fields = new FieldFilter(this, rules);
    m_fields->watch(m_start);
    m_fields->watch(m_endOfSet);
    m_fields->leaveFreelyTo(close);
    connect(m_go, &QPushButton::clicked, this, &RenumberWindow::start);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *explanation = new QLabel(renumbering::kExplanation, this);
    explanation->setWordWrap(true);
    auto *warning = new QLabel(renumbering::kWarning, this);
    warning->setWordWrap(true);
    auto *form = new QFormLayout;
    auto *startLabel = new QLabel(tr("Enter &New Starting Number"), this);
    startLabel->setBuddy(m_start);
    auto *endLabel = new QLabel(tr("&End of Bridle Number Set"), this);
    endLabel->setBuddy(m_endOfSet);
    form->addRow(startLabel, m_start);
    form->addRow(endLabel, m_endOfSet);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_go);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(warning);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    m_start->setFocus();
}

void RenumberWindow::start()
{
    // An empty result means the numbers were refused, and the window stays open for correcting
    // them.
    const auto numbers = renumbering::checkNumbers(m_start->text(), m_endOfSet->text(), m_store.prompts());
    if (!numbers)
        return;
    if (renumbering::confirm(m_store.prompts()))
        m_done = renumbering::renumber(m_store, m_show, *numbers) == Outcome::Done;
    QDialog::accept(); // any answer but going on closes the window unchanged
}

} // namespace rw
