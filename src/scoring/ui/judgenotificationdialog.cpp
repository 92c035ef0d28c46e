/*
 * Asks which judge a sheet belongs to, either as a one-letter location typed in a box or through a
 * radio button per judge. Keys typed in the box pass through JudgeCollection::locationKey. Both
 * paths end in accept, which closes the dialog only when judgeAt resolves the location to a judge;
 * otherwise the box is cleared for another try. reject runs accept, so Escape and the window's
 * close cannot leave without a judge.
 */
#include "judgenotificationdialog.h"

#include "fieldfilter.h"
#include "judgecollection.h"
#include "prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rw {

JudgeNotificationDialog::JudgeNotificationDialog(JudgeCollection &judges, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_judges(judges), m_prompts(prompts)
{
    setWindowTitle(JudgeCollection::caption());
    auto *layout = new QVBoxLayout(this);

    auto *instruction = new QLabel(JudgeCollection::instruction(), this);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    auto *facts = new QFormLayout;
    facts->addRow(new QLabel(QStringLiteral("Total number of Judges:"), this),
                  new QLabel(QString::number(judges.numberOfJudges()), this));
    facts->addRow(new QLabel(QStringLiteral("Judges are known to be located at:"), this),
                  new QLabel(judges.knownLocations(), this));
    layout->addLayout(facts);

    m_location = new QLineEdit(this);
    m_location->setMaxLength(1);
    m_location->setMaximumWidth(60);
    auto *locationLabel = new QLabel(tr("&Location of this Judge:"), this);
    locationLabel->setBuddy(m_location);
    auto *locationRow = new QHBoxLayout;
    locationRow->addWidget(locationLabel);
    locationRow->addWidget(m_location);
    locationRow->addStretch();
    layout->addLayout(locationRow);
    layout->addWidget(new QLabel(JudgeCollection::markerHint(), this));

    // One button per judge, capped at kMaxJudges; each click passes its 0-based index to
    // chooseJudge.
    for (int k = 0; k < judges.numberOfJudges() && k < JudgeCollection::kMaxJudges; ++k) {
        auto *b = new QRadioButton(judges.buttonCaption(k), this);
        connect(b, &QRadioButton::clicked, this, [this, k] { chooseJudge(k); });
        layout->addWidget(b);
        m_buttons << b;
    }
    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &JudgeNotificationDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    FieldFilter::Rules rules;
    // Backspace clears the one-letter box. A key that locationKey answers with MoveNext tries to
    // accept. An Accept carrying a replacement overwrites the box rather than inserting the
    // letter. Any other result goes back to the filter unchanged.
    rules.keyTyped = [this](QLineEdit *, const QString &key) {
        if (key == QLatin1String("\b")) {
            m_location->clear();
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        const forms::KeyResult r = m_judges.locationKey(key, m_prompts);
        if (r.action == forms::KeyAction::MoveNext) {
            accept();
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        if (r.action == forms::KeyAction::Accept && !r.replacement.isEmpty()) {
            m_location->setText(r.replacement); // one letter: the new one replaces the old
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        return r;
    };
    auto *filter = new FieldFilter(this, rules);
    filter->watch(m_location);
    setMinimumWidth(520);
    m_location->setFocus();
}

// If the collection gives a location for the chosen judge, it is put in the box and accepted
// through the same judgeAt check; otherwise the box is cleared for typing.
void JudgeNotificationDialog::chooseJudge(int index)
{
    if (const std::optional<QString> at = m_judges.chooseJudge(index, m_prompts)) {
        m_location->setText(*at);
        accept();
        return;
    }
    m_location->clear();
    m_location->setFocus();
}

// An unresolved location clears the box and keeps the dialog open. Only a resolved judge is stored
// in m_judge before closing.
void JudgeNotificationDialog::accept()
{
    const std::optional<int> judge = m_judges.judgeAt(m_location->text(), m_prompts);
    if (!judge) {
        m_location->clear();
        m_location->setFocus();
        return;
    }
    m_judge = judge;
    QDialog::accept();
}

void JudgeNotificationDialog::reject()
{
    accept();
}

} // namespace rw
