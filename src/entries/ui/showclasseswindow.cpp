/*
 * Shows three grids: the show's single row, its classes in their colours, and the entries of the
 * current class. reload rereads the classes, restores the current row and refreshes the entries,
 * and it runs at start, on window activation and after either editing dialog closes. The class
 * grid's currentRowChanged keeps the entries following the cursor. m_quillbrooke, read once from
 * the show, chooses the class headings and rows.
 */
#include "showclasseswindow.h"

#include "activationreload.h"
#include "classcolourui.h"
#include "datastore.h"
#include "entrygrids.h"
#include "gridview.h"
#include "newclasswindow.h"
#include "showclasses.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// The legend label uses the same background and foreground as the grid colour it names.
QLabel *legend(const QString &text, const QString &colour, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, classcolourui::background(colour));
    p.setColor(QPalette::WindowText, classcolourui::foreground(colour));
    l->setPalette(p);
    l->setMargin(3);
    return l;
}

} // namespace

ShowClassesWindow::ShowClassesWindow(DataStore &store, int showIndex, TestChooser &chooser, ClassEditorHooks hooks,
                                     QWidget *parent)
    : QDialog(parent), m_store(store), m_show(showIndex), m_chooser(chooser), m_hooks(std::move(hooks))
{
    setWindowTitle(showclasses::kCaption);
    const auto show = ShowRow::read(store.db(), showIndex);
    // Only "Y" counts, and a show that cannot be read counts as not.
    m_quillbrooke = show && show->quillbrookeFormat == QLatin1String("Y");

    m_showModel = new TextGridModel(entrygrids::showHeadings(), this);
    auto *showGrid = gridview::make(m_showModel, QAbstractItemView::NoSelection, this);
    // No focus keeps Tab off the show grid.
    showGrid->setFocusPolicy(Qt::NoFocus);
    // The height fits the heading plus exactly one row.
    showGrid->setFixedHeight(showGrid->horizontalHeader()->sizeHint().height()
                             + showGrid->verticalHeader()->defaultSectionSize() + 4);
    m_classModel = new TextGridModel(entrygrids::classHeadings(m_quillbrooke), this);
    gridview::paintColours(m_classModel);
    m_classes = gridview::make(m_classModel, QAbstractItemView::SingleSelection, this);
    m_classEntryModel = new TextGridModel(entrygrids::classEntryHeadings(), this);
    gridview::paintColours(m_classEntryModel);
    m_classEntries = gridview::make(m_classEntryModel, QAbstractItemView::SingleSelection, this);
    // A double click does the same as Change Details.
    connect(m_classes, &QTableView::doubleClicked, this, &ShowClassesWindow::changeDetails);

    auto *change = new QPushButton(QStringLiteral("&Change Details"), this);
    auto *insert = new QPushButton(QStringLiteral("&Insert Class"), this);
    auto *close = new QPushButton(tr("Clo&se"), this);
    for (QPushButton *b : {change, insert, close})
        b->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, &ShowClassesWindow::changeDetails);
    connect(insert, &QPushButton::clicked, this, &ShowClassesWindow::insertClass);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *classLabel = new QLabel(tr("Class &Details"), this);
    classLabel->setBuddy(m_classes);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(change);
    buttons->addWidget(insert);
    buttons->addStretch();
    buttons->addWidget(close);

    m_entriesPanel = new QWidget(this);
    auto *entries = new QVBoxLayout(m_entriesPanel);
    entries->setContentsMargins(0, 0, 0, 0);
    auto *legends = new QHBoxLayout;
    auto *entriesLabel = new QLabel(tr("Class &Entries"), m_entriesPanel);
    entriesLabel->setBuddy(m_classEntries);
    legends->addWidget(entriesLabel);
    legends->addStretch();
    legends->addWidget(legend(showclasses::kLegendWithdrawn, entrygrids::kWithdrawnColour, m_entriesPanel));
    legends->addWidget(legend(showclasses::kLegendTea, entrygrids::kTeaColour, m_entriesPanel));
    legends->addWidget(legend(showclasses::kLegendLunch, entrygrids::kLunchColour, m_entriesPanel));
    entries->addLayout(legends);
    entries->addWidget(m_classEntries);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(showGrid);
    layout->addWidget(classLabel);
    layout->addWidget(m_classes, 2);
    layout->addLayout(buttons);
    layout->addWidget(m_entriesPanel, 3);
    resize(1300, 700);
    // A show that cannot be read leaves the show grid empty.
    if (show)
        m_showModel->setRows(entrygrids::showRows(*show));
    // Another desk may change the classes: read again on activation.
    new ActivationReload(this, [this] { reload(); }, {m_classes, m_classEntries});
    // reload fills the entries itself, because the first current row is set before the
    // currentRowChanged connection exists. Later reloads that keep the same row fire no change
    // either, so they rely on this too.
    reload();
    connect(m_classes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ShowClassesWindow::showClassEntries);
    // With no classes the entries panel is already hidden, and only this message follows.
    if (m_classModel->rowCount() == 0)
        m_store.prompts().information(showclasses::kNoClasses);
    m_classes->setFocus();
}

void ShowClassesWindow::reload(qint64 keepClass)
{
    QList<ClassRow> classes = ClassRow::ofShow(m_store.db(), m_show);
    m_classModel->setRows(entrygrids::classRows(classes, m_quillbrooke));
    const bool any = m_classModel->rowCount() > 0;
    m_entriesPanel->setVisible(any);
    if (any) {
        // A kept class that is gone gives rowOfKey -1, which qMax turns into row 0. For example,
        // reload(42) after class 42 was deleted lands on the first row.
        const int row = keepClass > 0 ? m_classModel->rowOfKey(keepClass) : 0;
        m_classes->setCurrentIndex(m_classModel->index(qMax(row, 0), 0));
    }
    showClassEntries();
}

void ShowClassesWindow::showClassEntries()
{
    const QModelIndex current = m_classes->currentIndex();
    // With no current row the key is 0, and the entries grid is emptied.
    const qint64 cls = current.isValid() ? m_classModel->key(current.row()) : 0;
    m_classEntryModel->setRows(cls > 0 ? entrygrids::classEntryRows(m_store.db(), cls) : entrygrids::Rows{});
}

void ShowClassesWindow::changeDetails()
{
    const QModelIndex current = m_classes->currentIndex();
    if (!current.isValid())
        return;
    const qint64 cls = m_classModel->key(current.row());
    // reload(cls) keeps the edited class current after its row is rebuilt.
    ClassDetailsDialog::editClass(m_store, cls, ClassEditorKind::ClassDetails, &m_chooser, m_hooks, this);
    reload(cls);
}

void ShowClassesWindow::insertClass()
{
    const auto mode = showclasses::insertMode(m_store, m_show);
    // An empty mode means inserting is refused, and no window opens.
    if (!mode)
        return;
    NewClassWindow window(m_store, m_show, *mode, this);
    window.exec();
    // Reloading without a key puts the cursor on the first class.
    reload();
}

} // namespace rw
