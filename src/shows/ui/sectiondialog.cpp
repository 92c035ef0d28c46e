/*
 * Asks for the section of one class entry in a modal dialog. The caller sets a default section, a
 * mode that lasts one showing and the entry, then ask() runs prepare(). prepare() hides the entry
 * panel in the entry-select mode, then either preselects the default and focuses OK, or leaves the
 * list blank, focused and set to drop down. Keystrokes in the list go through the event filter to
 * the section key rules. Both OK and closing pass the current choice through the section
 * confirmation rules before leaving, and only OK stores a result in m_chosen.
 */
#include "sectiondialog.h"

#include "boxlook.h"
#include "prompts.h"
#include "sectionchoice.h"
#include "validation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

SectionDialog::SectionDialog(Prompts &prompts, QWidget *parent) : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(sectionchoice::kCaption);

    m_panel = new QWidget(this);
    auto *panel = new QFormLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    // The entry boxes are display only, with a read-only look and no focus, so Tab moves only
    // between the section list and OK.
    auto addReadOnly = [&](const QString &label) {
        auto *edit = new QLineEdit(m_panel);
        boxlook::showReadOnly(edit, true);
        edit->setFocusPolicy(Qt::NoFocus);
        panel->addRow(label, edit);
        return edit;
    };
    m_class = addReadOnly(QStringLiteral("Class"));
    m_bridle = addReadOnly(QStringLiteral("Bridle Number"));
    m_rider = addReadOnly(QStringLiteral("Rider"));
    m_horse = addReadOnly(QStringLiteral("Horse"));

    m_list = new QComboBox(this);
    m_list->addItems(validation::sectionSet());
    m_list->setMaxVisibleItems(sectionchoice::kListLines);
    m_list->setToolTip(sectionchoice::listHint());
    m_list->installEventFilter(this);
    auto *label = new QLabel(QStringLiteral("Section"), this);
    label->setToolTip(sectionchoice::kLabelHint);
    label->setBuddy(m_list);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &SectionDialog::confirm);

    auto *row = new QFormLayout;
    row->addRow(label, m_list);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(row);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
}

void SectionDialog::setEntry(const SectionDialogEntry &entry)
{
    m_class->setText(entry.classIdentifier);
    m_bridle->setText(entry.bridleNumber);
    m_rider->setText(entry.rider);
    m_horse->setText(entry.horse);
    boxlook::sizeBoxesForFields(this);
}

void SectionDialog::prepare()
{
    m_chosen.reset();
    // Visibility is decided from the mode before the mode is cleared on the next line. A later
    // showing without a new setMode() therefore shows the panel.
    m_panel->setVisible(m_mode != sectionchoice::kModeEntrySelect);
    m_mode.clear(); // one showing only
    // A preselected default leaves nothing to choose, so OK takes focus. Otherwise the list starts
    // blank at index -1 and is marked to open its popup.
    if (sectionchoice::preselects(m_default)) {
        m_list->setCurrentIndex(m_list->findText(m_default.trimmed()));
        m_ok->setFocus();
        m_dropsDown = false;
    } else {
        m_list->setCurrentIndex(-1);
        m_list->setFocus();
        m_dropsDown = true;
    }
}

std::optional<QString> SectionDialog::ask()
{
    prepare();
    if (m_dropsDown)
        QTimer::singleShot(0, m_list, [this] { m_list->showPopup(); });
    exec();
    // Empty unless confirm() stored a section; prepare() resets it, so an answer from an earlier
    // showing is not returned again.
    return m_chosen;
}

std::optional<QString> SectionDialog::ask(Prompts &prompts, const QString &defaultSection, const QString &mode,
                                          const SectionDialogEntry &entry, QWidget *parent)
{
    SectionDialog dialog(prompts, parent);
    dialog.setDefaultSection(defaultSection);
    dialog.setMode(mode);
    dialog.setEntry(entry);
    return dialog.ask();
}

void SectionDialog::confirm()
{
    // Index -1 means nothing is chosen and gives an empty string, which the confirmation rules
    // then judge.
    const QString section = m_list->currentIndex() < 0 ? QString() : m_list->currentText();
    // A refused section blanks the list and returns focus to it, and the dialog stays open.
    if (!sectionchoice::confirm(section, m_prompts)) {
        m_list->setCurrentIndex(-1);
        m_list->setFocus();
        return;
    }
    m_chosen = section;
    QDialog::accept();
}

void SectionDialog::reject()
{
    // Uses the same check as confirm(), so closing is refused unless the rules accept the current
    // section; only then does the dialog close, with no result.
    const QString section = m_list->currentIndex() < 0 ? QString() : m_list->currentText();
    if (!sectionchoice::confirm(section, m_prompts)) {
        m_list->setCurrentIndex(-1);
        m_list->setFocus();
        return;
    }
    m_chosen.reset(); // closing leaves the entry's section as it was
    QDialog::reject();
}

bool SectionDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace)
            return true; // the focus stays in the list
        // Keys without text, such as arrows, and the dialog keys are passed on unfiltered, so
        // arrows still move through the list and Return presses the default OK.
        if (key->text().isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Escape)
            return QDialog::eventFilter(watched, event);
        // Every other typed character is consumed. When the key rules accept it and name a
        // section, that section is selected by its text and focus moves to OK, so Return accepts
        // it.
        const keyrules::KeyResult r = sectionchoice::keyTyped(key->text(), m_prompts);
        if (r.action == keyrules::KeyAction::Accept && !r.replacement.isEmpty()) {
            m_list->setCurrentIndex(m_list->findText(r.replacement));
            m_ok->setFocus();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rw
