/*
 * Shows a bridle-number lookup dialog. The number box's key rule turns the move-on key into
 * findNumber, which asks bridlelookup::lookUp for a competitor and fills twelve read-only detail
 * boxes through show. m_found holds the competitor on display and m_result what the dialog hands
 * back. Only accept copies m_found into m_result; noNumber and reject leave it empty. Closing with
 * nothing found goes through noNumber, so the manual-input message comes before the dialog
 * rejects. The constructor ends with reEntry, so the dialog opens blank with the focus in the
 * number box.
 */
#include "bridlelookupdialog.h"

#include "boxlook.h"
#include "datastore.h"
#include "fieldfilter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

BridleLookupDialog::BridleLookupDialog(DataStore &store, qint64 showIndex, qint64 classFcc, QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex), m_class(classFcc)
{
    setWindowTitle(bridlelookup::kCaption);
    m_number = new QLineEdit(this);
    m_number->setMaxLength(4);
    FieldFilter::Rules rules;
    // Each key is first judged by bridlelookup::keyTyped. A MoveNext verdict runs the lookup
    // instead and is turned into Drop, so the key is not passed on as a move to the next box.
    rules.keyTyped = [this](QLineEdit *, const QString &key) {
        const forms::KeyResult r = bridlelookup::keyTyped(key, m_store.prompts());
        if (r.action == forms::KeyAction::MoveNext) {
            findNumber();
            return forms::KeyResult{forms::KeyAction::Drop, {}};
        }
        return r;
    };
    m_fields = new FieldFilter(this, rules);
    m_fields->watch(m_number);

    auto *form = new QFormLayout;
    auto *numberLabel = new QLabel(tr("&Bridle Number"), this);
    numberLabel->setBuddy(m_number);
    form->addRow(numberLabel, m_number);
    // These labels must stay in the same order as the texts list built in show, which fills the
    // boxes by index.
    for (const QString &label : {QStringLiteral("Bridle No."), QStringLiteral("Surname"), QStringLiteral("First Name"),
                                 QStringLiteral("Horse"), QStringLiteral("Section"), QStringLiteral("BD Horse"),
                                 QStringLiteral("BD Rider"), QStringLiteral("Start Time"), QStringLiteral("Extra Info"),
                                 QStringLiteral("RC Number"), QStringLiteral("TB Number"), QStringLiteral("Club/Group")}) {
        auto *e = new QLineEdit(this);
        boxlook::showReadOnly(e, true);
        e->setFocusPolicy(Qt::NoFocus);
        auto *l = new QLabel(label, this);
        l->setBuddy(e);
        form->addRow(l, e);
        m_details << e;
    }
    m_accept = new QPushButton(tr("Accept"), this);
    m_reEntry = new QPushButton(tr("Re-Entry"), this);
    m_noNumber = new QPushButton(tr("No Bridle Number"), this);
    m_manualNote = new QLabel(bridlelookup::kManualNote, this);
    m_manualNote->setWordWrap(true);
    // Enter in the number box looks the number up (the key rule takes it);
    // on a button, Enter presses that button: Accept has the focus once a
    // competitor is found.
    for (QPushButton *b : {m_accept, m_reEntry, m_noNumber})
        b->setAutoDefault(true);
    m_fields->leaveFreelyTo(m_noNumber);
    connect(m_accept, &QPushButton::clicked, this, &BridleLookupDialog::accept);
    connect(m_reEntry, &QPushButton::clicked, this, &BridleLookupDialog::reEntry);
    connect(m_noNumber, &QPushButton::clicked, this, &BridleLookupDialog::noNumber);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addWidget(m_reEntry);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_manualNote);
    layout->addWidget(m_noNumber);
    setMinimumWidth(520); // room for a riding club name
    // Starting through reEntry shows an empty competitor, which also sets the first enabled and
    // visible states of the buttons and the manual note.
    reEntry();
}

bridlelookup::Competitor BridleLookupDialog::lookUp(DataStore &store, qint64 showIndex, qint64 classFcc, QWidget *parent)
{
    // Runs the dialog modally. The result is whatever m_result holds when exec returns, which is
    // empty unless accept ran with a found competitor.
    BridleLookupDialog dialog(store, showIndex, classFcc, parent);
    dialog.exec();
    return dialog.result();
}

void BridleLookupDialog::show(const bridlelookup::Competitor &c)
{
    // The bridle number box stays blank unless a competitor was found. texts.value(i) gives an
    // empty string for any box past the end of the list.
    const QStringList texts{c.found() ? QString::number(c.bridleNumber) : QString(),
                            c.riderSurname, c.riderFirstName, c.horseName, c.section, c.horseBDNumber, c.riderBDNumber,
                            c.startTime, c.info, c.rcNumber, c.tbNumber, c.ridingClub};
    for (int i = 0; i < m_details.size(); ++i) {
        m_details[i]->setText(texts.value(i));
        boxlook::fitText(m_details[i]);
    }
    // adjustSize runs after fitText so the dialog follows the boxes' new widths.
    adjustSize();
    // Accept and Re-Entry work only on a found competitor. The No Bridle Number button and its
    // note appear only when none is shown.
    m_accept->setEnabled(c.found());
    m_reEntry->setEnabled(c.found());
    m_noNumber->setVisible(!c.found());
    m_manualNote->setVisible(!c.found());
}

void BridleLookupDialog::findNumber()
{
    m_found = bridlelookup::lookUp(m_store, m_show, m_class, m_number->text());
    // A failed lookup clears the box so the next number can be typed straight away; show then
    // blanks the details.
    if (!m_found.found())
        m_number->clear();
    show(m_found);
    // Accept is auto-default, so once it has the focus a second Enter accepts the competitor.
    if (m_found.found())
        m_accept->setFocus();
}

void BridleLookupDialog::reEntry()
{
    // Going back to an empty competitor makes accept refuse until a new lookup succeeds.
    m_found = {};
    m_number->clear();
    show(m_found);
    m_number->setFocus();
}

void BridleLookupDialog::noNumber()
{
    // The base class's reject is called directly here, so this class's reject does not run again.
    m_store.prompts().information(bridlelookup::kManualInput);
    m_result = {};
    QDialog::reject();
}

void BridleLookupDialog::accept()
{
    // Accept is ignored while nothing is found, so an empty competitor is never handed back
    // through this path.
    if (!m_found.found())
        return;
    m_result = m_found;
    QDialog::accept();
}

void BridleLookupDialog::reject()
{
    // Escape or closing the window with no competitor found goes through noNumber, so the
    // manual-input message is shown. With a competitor on display the dialog just rejects with an
    // empty result.
    if (!m_found.found()) {
        noNumber();
        return;
    }
    m_result = {};
    QDialog::reject();
}

} // namespace rw
