/*
 * Shows the candidate entries for a withdrawn slot in a single-selection grid and hands the chosen
 * one to entryselection::fill. The constructor loads the candidates once into m_entries, in the
 * same order as the grid rows, so choose maps the current row straight to an entry. A double click
 * and Return on the grid both run choose. The dialog closes accepted only when fill reports Done,
 * and fillSlot reads filled() after exec returns.
 */
#include "entryselectiondialog.h"

#include "datastore.h"
#include "entrygrids.h"
#include "gridview.h"
#include "sectiondialog.h"
#include "sectionchoice.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

EntrySelectionDialog::EntrySelectionDialog(DataStore &store, const entryselection::Slot &slot, QWidget *parent)
    : QDialog(parent), m_store(store), m_slot(slot)
{
    setWindowTitle(entryselection::kCaption);
    m_entries = entryselection::candidates(store.db(), slot.showIndex, slot.classFcc);
    m_model = new TextGridModel(entrygrids::candidateHeadings(), this);
    m_model->setRows(entrygrids::candidateRows(m_entries));
    m_list = gridview::make(m_model, QAbstractItemView::SingleSelection, this);
    connect(m_list, &QTableView::doubleClicked, this, &EntrySelectionDialog::choose);
    // The shortcut is bound to the grid alone and Close is not auto-default, so Return on the grid
    // means choose rather than close.
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, &EntrySelectionDialog::choose);
    auto *note = new QLabel(entryselection::kNote, this);
    note->setBuddy(m_list);
    auto *close = new QPushButton(tr("Clo&se"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_list);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 450);
    // Selecting row 0 lets Return choose at once; with no candidates the index stays invalid and
    // choose returns early.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
    m_list->setFocus();
}

bool EntrySelectionDialog::fillSlot(DataStore &store, const entryselection::Slot &slot, QWidget *parent)
{
    EntrySelectionDialog dialog(store, slot, parent);
    dialog.exec();
    return dialog.filled();
}

void EntrySelectionDialog::choose()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    const ShowEntry &entry = m_entries.at(current.row());
    // fill may call this lambda to ask for a section, offering defaultSection. Any outcome other
    // than Done leaves the dialog open, so another entry can be tried.
    const Outcome o = entryselection::fill(m_store, m_slot, entry, [&](const QString &defaultSection) {
        return SectionDialog::ask(m_store.prompts(), defaultSection, sectionchoice::kModeEntrySelect, {}, this);
    });
    if (o == Outcome::Done) {
        m_filled = true;
        QDialog::accept();
    }
}

} // namespace rw
