/*
 * Shows a posted ride's figures as read-only boxes beside editable competitor boxes, all backed by
 * a resultinsertion::Form that the constructor opens and that holds the Editing/Accepted state.
 * Each competitor box writes its text into the form on every change. A FieldFilter asks the form
 * about each key, but only while the form is Editing. The buttons call the form's accept, reEdit,
 * cancel and confirmClose, and showState then mirrors the state onto the buttons and boxes. done
 * is overridden so Escape and the window's close are refused until the form allows closing; only
 * Cancel and Close set m_closing to bypass that check.
 */
#include "resultinsertiondialog.h"

#include "boxlook.h"
#include "classcolourui.h"
#include "datastore.h"
#include "enternavigation.h"
#include "fieldfilter.h"
#include "formats.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

using resultinsertion::Field;

namespace {

// Always two decimals: 7 becomes "7.00" and 65.456 becomes "65.46".
QString fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

ResultInsertionDialog::ResultInsertionDialog(DataStore &store, const ScoreHandover &handover, QWidget *parent)
    : QDialog(parent), m_form(store, handover)
{
    setWindowTitle(resultinsertion::kCaption);
    // The form is opened before its handover, text, typed fields or first focus are read below.
    m_form.open();
    const ScoreHandover &h = m_form.handover();

    auto *panel = new QGroupBox(this);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    // The panel and every box on it are drawn in the class's colour.
    pal.setColor(QPalette::Window, classcolourui::background(h.colour));
    pal.setColor(QPalette::WindowText, classcolourui::foreground(h.colour));
    panel->setPalette(pal);

    // The ride: shown only.
    auto *shown = new QFormLayout;
    auto addShown = [&](const QString &label, const QString &value) {
        auto *box = new QLineEdit(value, panel);
        boxlook::showReadOnly(box, true);
        box->setFocusPolicy(Qt::NoFocus);
        shown->addRow(label, box);
    };
    // Uses the handover's own date text when it has one, and otherwise formats classDate.
    addShown(QStringLiteral("Class Date"), h.classDateText.isEmpty() ? formats::date(h.classDate) : h.classDateText);
    addShown(QStringLiteral("Class Identifier"), h.classIdentifier);
    addShown(QStringLiteral("Test Standard"), h.standard);
    addShown(QStringLiteral("Test Identifier"), h.testIdentifier);
    addShown(QStringLiteral("Test Release Year"), QString::number(h.releaseYear));
    addShown(QStringLiteral("Total Points"), fixed2(h.total));
    addShown(QStringLiteral("Collective Points"), fixed2(h.collective));
    addShown(QStringLiteral("Penalty Points"), fixed2(h.penalty));
    addShown(QStringLiteral("Percentage"), fixed2(h.percentage));
    addShown(QStringLiteral("SortPoints"), fixed2(h.sortPoints));
    // The start time comes from the form's typed fields but is shown read-only here.
    addShown(QStringLiteral("Start Time"), m_form.typed().startTime);

    // The competitor: typed or corrected.
    auto *typed = new QFormLayout;
    // This one table sets the creation order, labels and maximum lengths of the competitor boxes,
    // and later the tab order.
    const struct {
        Field field;
        const char *label;
        int width;
    } boxes[] = {
        {Field::BridleNumber, "Bridle Number", 6},        {Field::RiderSurname, "Rider's Surname", 36},
        {Field::RiderFirstName, "Rider's First Name", 25}, {Field::HorseName, "Horse's Name", 36},
        {Field::RiderNumber, "Rider's BD Number", 18},     {Field::HorseNumber, "Horse's BD Number", 18},
        {Field::Section, "Section", 1},                   {Field::Info, "Extra Info", 12},
        {Field::RcNumber, "Riding Club Number", 18},       {Field::TbNumber, "Trailblazer Number", 18},
    };
    FieldFilter::Rules rules;
    // The filter's key rule applies only while the form is Editing.
    rules.active = [this](QLineEdit *) { return m_form.state() == resultinsertion::Form::State::Editing; };
    rules.keyTyped = [this](QLineEdit *box, const QString &key) {
        const Field f = m_boxes.key(box);
        // No text copy is needed before this call, because each box's textChanged keeps the form
        // in step.
        const forms::KeyResult r = m_form.keyTyped(f, key);
        if (f == Field::Section && r.action == forms::KeyAction::Drop)
            box->setText(m_form.text(Field::Section));
        return r;
    };
    auto *filter = new FieldFilter(this, rules);
    for (const auto &b : boxes) {
        // Each box starts with the form's text for its field.
        auto *box = new QLineEdit(m_form.text(b.field), panel);
        box->setMaxLength(b.width);
        m_boxes.insert(b.field, box);
        filter->watch(box);
        // Fires for code changes as well as typing, so the Section reset in the key rule also
        // reaches the form.
        connect(box, &QLineEdit::textChanged, this, [this, f = b.field](const QString &t) { m_form.setText(f, t); });
        const QString label = QString::fromLatin1(b.label);
        // Section gets an extra caption row above it and is capped at 40 px wide.
        if (b.field == Field::Section) {
            auto *line = new QLabel(resultinsertion::sectionCaption(), panel);
            typed->addRow(QString(), line);
            box->setMaximumWidth(40);
        }
        auto *title = new QLabel(label, panel);
        title->setBuddy(box);
        typed->addRow(title, box);
        if (b.field == Field::Info)
            box->setPlaceholderText(resultinsertion::kInfoHint);
    }

    auto *columns = new QHBoxLayout(panel);
    columns->addLayout(shown);
    columns->addSpacing(16);
    columns->addLayout(typed);

    m_accept = new QPushButton(QStringLiteral("&Accept"), this);
    m_reEdit = new QPushButton(QStringLiteral("Re-&Edit"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    // Auto-default lets Enter press whichever button has the focus; Accept is the default button
    // otherwise.
    for (QPushButton *b : {m_accept, m_reEdit, m_cancel, m_close})
        b->setAutoDefault(true);
    m_accept->setDefault(true);
    connect(m_accept, &QPushButton::clicked, this, &ResultInsertionDialog::acceptRow);
    connect(m_reEdit, &QPushButton::clicked, this, &ResultInsertionDialog::reEdit);
    connect(m_cancel, &QPushButton::clicked, this, &ResultInsertionDialog::cancelRow);
    connect(m_close, &QPushButton::clicked, this, &ResultInsertionDialog::closeClicked);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_accept, m_reEdit, m_cancel, m_close})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    // Tab goes through the competitor's boxes, then the buttons.
    QWidget *previous = nullptr;
    // The tab chain runs through the boxes in table order, then through the four buttons in order.
    for (const auto &b : boxes) {
        if (previous)
            setTabOrder(previous, m_boxes.value(b.field));
        previous = m_boxes.value(b.field);
    }
    for (QPushButton *b : {m_accept, m_reEdit, m_cancel, m_close}) {
        setTabOrder(previous, b);
        previous = b;
    }
    // Navigation and box sizing run last, once every box exists.
    EnterNavigation::install(this);
    showState();
    boxlook::sizeBoxesForFields(this);
}

// Initial focus is set on the first show only; m_opened keeps a later show from moving it. Focus
// goes to the form's first field if it names one, otherwise to Accept.
void ResultInsertionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    const auto first = m_form.firstFocus();
    if (first)
        m_boxes.value(*first)->setFocus();
    else
        m_accept->setFocus();
}

// When Accepted, Accept is disabled, Re-Edit and Close are enabled and the boxes look read-only;
// when Editing, the reverse. Cancel stays enabled in both states.
void ResultInsertionDialog::showState()
{
    const bool accepted = m_form.state() == resultinsertion::Form::State::Accepted;
    m_accept->setEnabled(!accepted);
    m_reEdit->setEnabled(accepted);
    m_close->setEnabled(accepted);
    for (QLineEdit *box : std::as_const(m_boxes))
        boxlook::showReadOnly(box, accepted);
}

void ResultInsertionDialog::acceptRow()
{
    // On Done the Close button takes focus; otherwise focus goes to the field the form reports, if
    // any.
    const Outcome outcome = m_form.accept();
    showState();
    if (outcome == Outcome::Done) {
        m_close->setFocus();
        return;
    }
    if (m_form.focus())
        m_boxes.value(*m_form.focus())->setFocus();
}

void ResultInsertionDialog::reEdit()
{
    // After re-editing, focus always returns to the rider's surname.
    m_form.reEdit();
    showState();
    m_boxes.value(Field::RiderSurname)->setFocus();
}

void ResultInsertionDialog::cancelRow()
{
    // The qualified QDialog::done call skips this class's override, so Cancel always closes, with
    // Rejected as the result.
    m_form.cancel();
    m_close->setEnabled(true);
    m_closing = true;
    QDialog::done(QDialog::Rejected);
}

void ResultInsertionDialog::closeClicked()
{
    // A refused confirmation leaves the dialog open.
    if (!m_form.confirmClose())
        return;
    m_closing = true;
    // The result follows the form state: Accepted only when the row was accepted.
    QDialog::done(m_form.state() == resultinsertion::Form::State::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

// Escape and the window's close arrive here with m_closing still false. They are refused, with
// focus on Accept, while mayClose is false. Once the form is Accepted, such a close is reported as
// Accepted whatever result was passed; for example, Escape after an accept returns Accepted.
void ResultInsertionDialog::done(int result)
{
    // Escape and the title bar's close: refused until accepted or cancelled.
    if (!m_closing && !m_form.mayClose()) {
        m_accept->setFocus();
        return;
    }
    if (!m_closing && m_form.state() == resultinsertion::Form::State::Accepted)
        result = QDialog::Accepted;
    QDialog::done(result);
}

} // namespace rw
