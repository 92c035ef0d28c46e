/*
 * Lists the classes of a show that the entry's bridle number is not in yet, and enters the entry
 * into the ones chosen. reload refills the TextGridModel from classchooser::classesLeft. It runs
 * after each entering and after a new class is inserted, so classes already entered drop out of
 * the list. enterClasses gathers the selected keys, or falls back to the current row, and hands
 * them to classchooser::enter with a callback that asks each class's section. The count returned
 * by enter builds up in m_made. An event filter on the grid turns Return and Enter into
 * enterClasses.
 */
#include "classchooserdialog.h"

#include "classchooser.h"
#include "datastore.h"
#include "entrygrids.h"
#include "gridview.h"
#include "newclasswindow.h"
#include "sectiondialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

ClassChooserDialog::ClassChooserDialog(DataStore &store, const ShowEntry &entry, TestChooser &chooser, QWidget *parent)
    : QDialog(parent), m_store(store), m_entry(entry), m_chooser(chooser)
{
    setWindowTitle(classchooser::captionFor(entry));
    m_model = new TextGridModel(entrygrids::chooserHeadings(), this);
    m_list = gridview::make(m_model, QAbstractItemView::ExtendedSelection, this);
    // Key presses on the grid pass through eventFilter first, where Return and Enter are taken.
    m_list->installEventFilter(this);
    connect(m_list, &QTableView::doubleClicked, this, &ClassChooserDialog::enterClasses);

    auto *single = new QLabel(classchooser::kSingleNote, this);
    single->setBuddy(m_list);
    auto *multiple = new QLabel(classchooser::kMultipleNote, this);
    multiple->setWordWrap(true);
    m_enter = new QPushButton(tr("Enter"), this);
    auto *insert = new QPushButton(QStringLiteral("&Insert New Class"), this);
    auto *close = new QPushButton(tr("Clo&se"), this);
    // No button is auto-default, so Enter does not press whichever button happens to have the
    // focus.
    for (QPushButton *b : {m_enter, insert, close})
        b->setAutoDefault(false);
    connect(m_enter, &QPushButton::clicked, this, &ClassChooserDialog::enterClasses);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(insert, &QPushButton::clicked, this, [this] {
        // The show index is narrowed to int for the new-class window. The reload afterwards lists
        // the new class, since the entry cannot be in it yet.
        NewClassWindow window(m_store, int(m_entry.entry.show), newclass::Mode::Ordinary, this);
        window.exec();
        reload();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_enter);
    buttons->addWidget(insert);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(single);
    layout->addWidget(multiple);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(900, 420);
    reload();
    // An entry already in every class opens on an empty, disabled list after the message.
    if (m_model->rowCount() == 0)
        m_store.prompts().information(classchooser::kNoneLeft);
    m_list->setFocus();
}

void ClassChooserDialog::reload()
{
    m_model->setRows(entrygrids::chooserRows(
        classchooser::classesLeft(m_store.db(), m_entry.entry.show, m_entry.entry.bridleNumber)));
    const bool any = m_model->rowCount() > 0;
    m_list->setEnabled(any);
    m_enter->setEnabled(any);
    // The first row becomes current only when there is no valid current index, so an existing
    // position is kept.
    if (any && !m_list->currentIndex().isValid())
        m_list->setCurrentIndex(m_model->index(0, 0));
}

void ClassChooserDialog::enterClasses()
{
    if (m_model->rowCount() == 0)
        return;
    QList<qint64> chosen = gridview::selectedKeys(m_list);
    // With no selection, only the current row is entered. key() returns 0 for a row out of range.
    if (chosen.isEmpty() && m_list->currentIndex().isValid())
        chosen << m_model->key(m_list->currentIndex().row());
    // shown carries the bridle number, rider and horse shared by every class. The callback copies
    // it, adds the class identifier, and asks the section starting from that class's default.
    const SectionDialogEntry shown{{}, QString::number(m_entry.bridleNumber()), m_entry.riderName(), m_entry.horseName};
    m_made += classchooser::enter(m_store, m_entry, chosen, m_chooser, [&](const ClassRow &cls) {
        SectionDialogEntry e = shown;
        e.classIdentifier = cls.identifier;
        return SectionDialog::ask(m_store.prompts(), cls.sectionDefault, {}, e, this);
    });
    m_list->clearSelection();
    reload();
}

bool ClassChooserDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterClasses();
            // Returning true stops the key from reaching the table view.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rw
