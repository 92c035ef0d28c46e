/*
 * Shows the test library as a sortable list that allows several selected rows, and shows one
 * test's details and movements on a second page of a stacked widget. A double click, Enter or
 * Preview reads that test from the library and switches to the panel, and the panel's Return
 * switches back to page 0. Print turns the selected entries into a test book, and List Tests turns
 * all entries into a list report. Both reports reach the user through m_showReport, which defaults
 * to the modal report preview and can be replaced with setReportShower. Preview is enabled only
 * while the current line holds a test.
 */
#include "testpreviewwindow.h"

#include "datastore.h"
#include "reportpreviewwindow.h"
#include "testlibrarycompanion.h"
#include "testmovementsmodel.h"
#include "testmovementspanel.h"
#include "testprinting.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// The list with the title of the sorted column in bold.
class BoldSortTitleModel : public TestPreviewListModel {
public:
    using TestPreviewListModel::TestPreviewListModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the font of the sort column's horizontal title is overridden, and every other
        // request goes to the base model, so the bold title follows sortColumn after each
        // sortByColumn.
        if (role == Qt::FontRole && orientation == Qt::Horizontal && section == sortColumn()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return TestPreviewListModel::headerData(section, orientation, role);
    }
};

} // namespace

void showReportPreview(DataStore &store, reports::PagedReport report, QWidget *parent)
{
    reports::ReportPreviewWindow preview(std::move(report), store.prompts(), store.paths(), parent);
    // exec blocks until the preview closes, so the report only has to live for this call.
    preview.exec();
}

void runTestPreview(DataStore &store, QWidget *parent, int height)
{
    TestPreviewWindow window(store, parent);
    // Keeps the window's own width and takes the requested height unless it is below the minimum
    // size hint. For example, a height of 300 with a hint of 480 gives 480.
    window.resize(window.width(), std::max(height, window.minimumSizeHint().height()));
    window.exec();
}

void previewWholeTestBook(DataStore &store, QWidget *parent)
{
    showReportPreview(store, wholeLibraryTestBook(testLibraryOf(store)), parent);
}

TestPreviewWindow::TestPreviewWindow(DataStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setWindowTitle(QStringLiteral("Test Preview"));
    setProperty("helpTopic", kHelpTopic);
    // The default shower parents the report preview on this window.
    m_showReport = [this](reports::PagedReport report) { showReportPreview(m_store, std::move(report), this); };

    m_pages = new QStackedWidget(this);
    // The list page must be index 0, because returnToList switches back by index. The panel is
    // index 1.
    m_pages->addWidget(buildListPage());
    m_panel = new TestMovementsPanel(this);
    m_pages->addWidget(m_panel);
    connect(m_panel, &TestMovementsPanel::returnRequested, this, &TestPreviewWindow::returnToList);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    // Entries can only be loaded after buildListPage, because m_model and m_view exist only from
    // then.
    m_model->setEntries(readTestList(testLibraryOf(m_store)));
    m_view->resizeColumnsToContents();
    // The first line is current, but nothing is selected for printing yet.
    if (m_model->rowCount() > 0)
        m_view->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
    // Called directly so that Preview starts in the right state even when the list is empty and no
    // current-row signal fires.
    currentRowChanged();
    resize(1000, 640);
}

QWidget *TestPreviewWindow::buildListPage()
{
    auto *page = new QWidget(this);
    auto *guidance = new QLabel(tr("Click a line to select a test; hold Ctrl and click to add or remove a test, "
                                   "or hold Shift and click to select every line between two tests. "
                                   "\"Print\" prints the selected tests.")
                                    + QLatin1Char('\n') + QStringLiteral("Double click on a test to preview all movements"),
                                page);
    guidance->setWordWrap(true);

    m_model = new BoldSortTitleModel(this);
    m_view = new QTableView(page);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection gives the Ctrl-click and Shift-click behaviour that the guidance text
    // describes.
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionsClickable(true);
    // The sort arrow is hidden, and the bold column title takes its place.
    m_view->horizontalHeader()->setSortIndicatorShown(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // The filter sees Enter before the view does (see eventFilter).
    m_view->installEventFilter(this);
    auto *listLabel = new QLabel(tr("&Tests"), page);
    listLabel->setBuddy(m_view);

    // A click on a column title sorts through the model itself, not through QTableView's own
    // sorting.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, m_model,
            &TestPreviewListModel::sortByColumn);
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { previewRow(index.row()); });
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection made earlier would be left on the old one.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TestPreviewWindow::currentRowChanged);

    m_preview = new QPushButton(QStringLiteral("Preview"), page);
    auto *print = new QPushButton(QStringLiteral("Print"), page);
    auto *list = new QPushButton(QStringLiteral("List Tests"), page);
    auto *close = new QPushButton(QStringLiteral("Close"), page);
    for (QPushButton *b : {m_preview, print, list, close})
        b->setAutoDefault(false);
    connect(m_preview, &QPushButton::clicked, this, &TestPreviewWindow::previewCurrent);
    connect(print, &QPushButton::clicked, this, &TestPreviewWindow::printSelected);
    connect(list, &QPushButton::clicked, this, &TestPreviewWindow::listTests);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_preview);
    buttons->addWidget(print);
    buttons->addWidget(list);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(guidance);
    layout->addWidget(listLabel);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    return page;
}

bool TestPreviewWindow::panelShown() const
{
    return m_pages->currentWidget() == m_panel;
}

QList<TestListEntry> TestPreviewWindow::selectedEntries() const
{
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // selectedRows comes in the order rows were picked; for example, row 5 then row 2. Sorting
    // gives 2 then 5, so the book follows the list's order.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<TestListEntry> entries;
    for (const QModelIndex &i : rows)
        entries.append(m_model->entry(i.row()));
    return entries;
}

void TestPreviewWindow::currentRowChanged()
{
    const QModelIndex current = m_view->currentIndex();
    // Preview is disabled when there is no current line or when the current entry has no test.
    m_preview->setEnabled(current.isValid() && m_model->entry(current.row()).hasTest());
}

void TestPreviewWindow::previewCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        previewRow(current.row());
}

void TestPreviewWindow::previewRow(int row)
{
    // This one check covers the double-click, Enter and Preview paths. An out-of-range row or an
    // entry without a test leaves the list showing.
    if (row < 0 || row >= m_model->rowCount() || !m_model->entry(row).hasTest())
        return;
    const std::optional<TestDetails> details = readTestDetails(testLibraryOf(m_store), m_model->entry(row).testNumber);
    // If the library gives no details for that test number, nothing changes.
    if (!details)
        return;
    m_panel->setTest(*details);
    m_pages->setCurrentWidget(m_panel);
    // Focus moves to Return so the keyboard can go straight back to the list.
    m_panel->returnButton()->setFocus();
}

void TestPreviewWindow::returnToList()
{
    // Index 0 is the list page added first in the constructor.
    m_pages->setCurrentIndex(0);
    m_view->setFocus();
}

void TestPreviewWindow::printSelected()
{
    std::optional<reports::PagedReport> book = selectedTestsBook(m_store, selectedEntries());
    // If selectedTestsBook gives no book, nothing is shown and the selection is kept.
    if (!book)
        return;
    m_showReport(std::move(*book));
    // The selection is cleared only after the shower returns, which with the default modal preview
    // means after that preview has closed.
    m_view->clearSelection();
}

void TestPreviewWindow::listTests()
{
    // The report covers every entry in the model, not only the selected ones.
    m_showReport(testListReport(m_model->entries()));
}

bool TestPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a line previews it, as a double click does.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both the main Return key and the keypad Enter key are handled. Returning true keeps the
        // key from reaching the view and the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            previewCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace rw
