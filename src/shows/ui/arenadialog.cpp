/*
 * Asks for the arena and default section of a new class in a small modal dialog. The arena box is
 * editable and offers the preferred arena names. The section box lists the fixed section set.
 * Callers read arena() and section() after exec(). The close box behaves like OK, so both return
 * what the boxes show.
 */
#include "arenadialog.h"

#include "boxlook.h"
#include "newclass.h"
#include "preferences.h"
#include "validation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

ArenaDialog::ArenaDialog(const PreferenceValues &prefs, const QString &arena, const QString &section, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(newclass::kArenaCaption);
    m_arena = new QComboBox(this);
    m_arena->setEditable(true);
    m_arena->setInsertPolicy(QComboBox::NoInsert);
    m_arena->addItems(newclass::arenaChoices(prefs));
    // The typed arena is limited to the arena slot width; arena() also trims and cuts to that
    // width, so text set by code fits the slot too.
    m_arena->lineEdit()->setMaxLength(preferences::kArenaSlotWidth);
    m_arena->setToolTip(newclass::kArenaHint);
    m_arena->setCurrentText(arena);

    m_section = new QComboBox(this);
    m_section->addItems(validation::sectionSet());
    m_section->setToolTip(newclass::sectionHint());
    // findText gives -1 for an empty or unknown section, which leaves no item selected; section()
    // then returns an empty string.
    m_section->setCurrentIndex(m_section->findText(section.trimmed()));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Arena Name"), m_arena);
    form->addRow(QStringLiteral("Default Section"), m_section);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
    boxlook::sizeBoxesForFields(this);
}

QString ArenaDialog::arena() const
{
    return m_arena->currentText().trimmed().left(preferences::kArenaSlotWidth);
}

QString ArenaDialog::section() const
{
    return m_section->currentIndex() < 0 ? QString() : m_section->currentText();
}

void ArenaDialog::reject()
{
    // Closing with the close box or Escape goes through reject(), which ends the dialog as
    // Accepted.
    QDialog::accept();
}

} // namespace rw
