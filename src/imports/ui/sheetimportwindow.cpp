/*
 * Drives a workbook import of riders or horses through fixed steps, each a button that makes one
 * SheetImport call, refreshes grids and status, and unlocks the next button. The order is Get
 * Input XLS, Select Fields, choosing columns, Process Fields, Validate, Process and Update Data.
 * The input and match grids hold TextGridModel copies of the import's data that are rebuilt on
 * change, while the process grid edits the import's rows in place. A replaceable chooser stands
 * before the file dialog, and closing after fields were processed offers a log of the comments.
 */
#include "sheetimportwindow.h"

#include "datastore.h"
#include "importlog.h"
#include "processgridmodel.h"
#include "reportpreviewwindow.h"
#include "textgridmodel.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

using imports::Register;
using imports::SheetImport;

namespace {

SheetImportWindow::WorkbookChooser &chooserOverride()
{
    // A function-local static holds the replacement chooser, so it is shared by every window and
    // stays set until setWorkbookChooser is given another one.
    static SheetImportWindow::WorkbookChooser c;
    return c;
}

QString chooseWorkbook(QWidget *parent, const QString &folder)
{
    // An empty chooser falls through to the file dialog, whose filter lists several letter cases
    // of both extensions.
    if (chooserOverride())
        return chooserOverride()(parent, folder);
    return QFileDialog::getOpenFileName(parent, QObject::tr("Open"), folder,
                                        QStringLiteral("XLS files (*.xls *.XLS *.xlsx *.XLSX *.Xls *.Xlsx)"));
}

QTableView *makeGrid(QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    // Row height is the font's height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Columns are fitted to the first rows only, so a long sheet opens at once.
    grid->horizontalHeader()->setResizeContentsPrecision(200);
    return grid;
}

QLabel *gridLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

void SheetImportWindow::setWorkbookChooser(WorkbookChooser c)
{
    chooserOverride() = std::move(c);
}

SheetImportWindow::SheetImportWindow(DataStore &store, Register kind, QWidget *parent)
    : QDialog(parent), m_store(store), m_import(store, kind)
{
    const bool riders = kind == Register::Riders;
    setWindowTitle(riders ? QStringLiteral("Import Date") : QStringLiteral("Import Data"));

    // The input model starts with no headings; getInput replaces it on every load.
    m_inputModel = new TextGridModel({}, this);
    m_inputGrid = makeGrid(m_inputModel, this);
    m_inputGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stretching is turned off again for the input grid alone, so its columns keep their fitted
    // widths.
    m_inputGrid->horizontalHeader()->setStretchLastSection(false);
    // The filter turns Enter on the input grid into a column choice; see eventFilter.
    m_inputGrid->installEventFilter(this);
    // With tab key navigation off, Tab leaves the grid for the next widget instead of moving
    // between cells.
    m_inputGrid->setTabKeyNavigation(false);
    connect(m_inputGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { chooseColumn(i.column()); });

    m_matchModel = new TextGridModel({riders ? QStringLiteral("Ringwell Fields") : QStringLiteral("Ringwell Field"),
                                      QStringLiteral("Input Column Name"), QStringLiteral("Input Index")},
                                     this);
    m_matchGrid = makeGrid(m_matchModel, this);
    m_matchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matchGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_matchGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_matchGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The match grid stays disabled until Select Fields, and chooseColumn does nothing while it
    // is.
    m_matchGrid->setEnabled(false);
    m_matchGrid->setTabKeyNavigation(false);

    m_processModel = new ProcessGridModel(m_import, this);
    m_processGrid = makeGrid(m_processModel, this);
    m_processGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_processGrid->horizontalHeader()->setDefaultSectionSize(170);
    m_status = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setVisible(false);
    // SheetImport reports progress through this callback: the bar appears on the first call, is
    // scaled to the total, and is repainted without handling user input; updateData hides it
    // again.
    m_import.setProgress([this](int done, int total) {
        m_progress->setVisible(true);
        m_progress->setMaximum(total);
        m_progress->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    m_getInput = new QPushButton(QStringLiteral("Get Input XLS"), this);
    m_selectFields = new QPushButton(QStringLiteral("Select Fields"), this);
    m_processFields = new QPushButton(QStringLiteral("Process Fields"), this);
    m_validate = new QPushButton(QStringLiteral("Validate"), this);
    m_process = new QPushButton(riders ? QStringLiteral("Process Riders") : QStringLiteral("Process Horses"), this);
    m_update = new QPushButton(QStringLiteral("Update Data"), this);
    m_close = new QPushButton(tr("Close"), this);
    // Only Get Input XLS and Close start enabled; the step buttons are unlocked one by one.
    for (QPushButton *b : {m_selectFields, m_processFields, m_validate, m_process, m_update})
        b->setEnabled(false);
    // No button becomes the default when it takes focus, so Enter is left to the focused widget.
    for (QPushButton *b : {m_getInput, m_selectFields, m_processFields, m_validate, m_process, m_update, m_close})
        b->setAutoDefault(false);
    connect(m_getInput, &QPushButton::clicked, this, &SheetImportWindow::getInput);
    connect(m_selectFields, &QPushButton::clicked, this, &SheetImportWindow::selectFields);
    connect(m_processFields, &QPushButton::clicked, this, &SheetImportWindow::processFields);
    connect(m_validate, &QPushButton::clicked, this, &SheetImportWindow::validate);
    connect(m_process, &QPushButton::clicked, this, &SheetImportWindow::process);
    connect(m_update, &QPushButton::clicked, this, &SheetImportWindow::updateData);
    // Close rejects the dialog, which still goes through done and its log question.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *grids = new QGridLayout;
    grids->addWidget(gridLabel(tr("&Input sheet (double click or Enter on a column to match it)"), m_inputGrid, this), 0, 0);
    grids->addWidget(gridLabel(tr("&Match fields"), m_matchGrid, this), 0, 1);
    grids->addWidget(m_inputGrid, 1, 0);
    grids->addWidget(m_matchGrid, 1, 1);
    grids->setColumnStretch(0, 3);
    grids->setColumnStretch(1, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_getInput, m_selectFields, m_processFields, m_validate, m_process, m_update})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grids, 2);
    layout->addWidget(gridLabel(tr("&Process rows"), m_processGrid, this));
    layout->addWidget(m_status);
    layout->addWidget(m_processGrid, 3);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    QWidget::setTabOrder(m_getInput, m_selectFields);
    QWidget::setTabOrder(m_selectFields, m_processFields);
    QWidget::setTabOrder(m_processFields, m_validate);
    QWidget::setTabOrder(m_validate, m_process);
    QWidget::setTabOrder(m_process, m_update);
    QWidget::setTabOrder(m_update, m_close);
    QWidget::setTabOrder(m_close, m_matchGrid);
    QWidget::setTabOrder(m_matchGrid, m_inputGrid);
    QWidget::setTabOrder(m_inputGrid, m_processGrid);
    resize(1100, 660);
    // Fills the match grid at once, so the field names show before any file is loaded.
    showMatches();
    m_getInput->setFocus();
}

void SheetImportWindow::run(DataStore &store, Register kind, QWidget *parent)
{
    SheetImportWindow window(store, kind, parent);
    window.exec();
}

void SheetImportWindow::getInput()
{
    const QString path = chooseWorkbook(this, m_store.paths().input);
    if (path.isEmpty()) {
        // A cancelled dialog is reported to the import and leaves the grids as they were.
        m_import.openCancelled();
        return;
    }
    // A failed load still rebuilds the input grid with no headings or rows, and it leaves Select
    // Fields disabled.
    const bool loaded = m_import.load(path);
    QStringList headings;
    QList<TextGridModel::Row> rows;
    if (loaded) {
        // Headings are column letters from imports::columnLetters, one for each input column.
        for (int c = 0; c < m_import.input().columnCount(); ++c)
            headings << imports::columnLetters(c);
        for (const QStringList &cells : m_import.input().rows)
            rows.append({0, cells, {}, -1});
    }
    // A new model replaces the old one; deleteLater defers its deletion until after the view has
    // been switched to the new model.
    m_inputModel->deleteLater();
    m_inputModel = new TextGridModel(headings, this);
    m_inputModel->setRows(rows);
    m_inputGrid->setModel(m_inputModel);
    m_inputGrid->resizeColumnsToContents();
    m_processModel->reload();
    showMatches();
    m_selectFields->setEnabled(loaded);
    // Process Fields stays off until columns are chosen again for the new input.
    m_processFields->setEnabled(false);
    if (loaded)
        m_selectFields->setFocus();
}

void SheetImportWindow::selectFields()
{
    m_matchGrid->setEnabled(true);
    m_matchGrid->setFocus();
    showStatus();
}

void SheetImportWindow::chooseColumn(int column)
{
    if (!m_matchGrid->isEnabled())
        return;
    const QModelIndexList chosen = m_matchGrid->selectionModel()->selectedRows();
    // With no field row selected, the field is -1, which is still passed to
    // SheetImport::chooseColumn; the match grid is refilled only when that call reports a change.
    const int field = chosen.isEmpty() ? -1 : chosen.first().row();
    if (m_import.chooseColumn(field, column))
        showMatches();
    // Keeps the chosen field row selected after the match grid is refilled.
    if (field >= 0)
        m_matchGrid->selectRow(field);
    // Process Fields follows canProcessFields after every choice, whether it matched or not.
    m_processFields->setEnabled(m_import.canProcessFields());
}

void SheetImportWindow::showMatches()
{
    QList<TextGridModel::Row> rows;
    const QStringList fields = SheetImport::fieldNames(m_import.kind());
    for (int f = 0; f < fields.size(); ++f) {
        const SheetImport::Match &m = m_import.matches().at(f);
        // Each row holds the field name, the matched column's name and its index; an unmatched
        // field has column -1 and shows an empty index.
        rows.append({f, {fields.at(f), m.columnName, m.column >= 0 ? QString::number(m.column) : QString()}, {}, -1});
    }
    m_matchModel->setRows(rows);
}

void SheetImportWindow::processFields()
{
    m_import.processFields();
    m_processModel->reload();
    // Once fields are processed, the input and matching steps are locked, so this window cannot
    // process the rows twice.
    m_getInput->setEnabled(false);
    m_selectFields->setEnabled(false);
    m_processFields->setEnabled(false);
    m_matchGrid->setEnabled(false);
    m_validate->setEnabled(true);
    m_validate->setFocus();
    showStatus();
}

void SheetImportWindow::validate()
{
    m_import.validate();
    m_processModel->reload();
    m_validate->setEnabled(false);
    m_process->setEnabled(true);
    m_process->setFocus();
    showStatus();
}

void SheetImportWindow::process()
{
    const Outcome outcome = m_import.propose();
    m_processModel->reload();
    showStatus();
    // Unless propose returns Done, Process stays enabled and Update stays off, so the step can be
    // run again after edits in the process grid.
    if (outcome != Outcome::Done)
        return;
    m_process->setEnabled(false);
    m_update->setEnabled(true);
    m_update->setFocus();
}

void SheetImportWindow::updateData()
{
    const Outcome outcome = m_import.update();
    // The bar shown by the progress callback is hidden once update returns, whatever the outcome.
    m_progress->setVisible(false);
    m_processModel->reload();
    showStatus();
    if (outcome == Outcome::Failed)
        return; // nothing written: the proposals stand, to be tried again
    // Any outcome but Failed disables Update Data.
    m_update->setEnabled(false);
    m_close->setFocus();
}

void SheetImportWindow::showStatus()
{
    m_status->setText(m_import.statusLabel());
}

bool SheetImportWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the input grid matches the current column, as a double click does.
    if (watched == m_inputGrid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter is consumed only when the grid has a current cell; otherwise the key goes on to
        // the dialog.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_inputGrid->currentIndex().isValid()) {
            chooseColumn(m_inputGrid->currentIndex().column());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SheetImportWindow::done(int result)
{
    // m_closing is set before asking, so a later call to done closes without asking again; the
    // question comes only once fields have been processed.
    if (!m_closing && m_import.fieldsProcessed()) {
        m_closing = true;
        const Answer a = m_store.prompts().ask(
            {MessageKind::Confirmation, {}, QStringLiteral("Do you want to print a log of the comments?"), Button::Yes | Button::No});
        if (a == Button::Yes) {
            // The preview is modal over this window and shows the comments log built from the
            // import.
            reports::ReportPreviewWindow preview(imports::commentsLog(m_import), m_store.prompts(), m_store.paths(), this);
            preview.exec();
        }
    }
    QDialog::done(result);
}

} // namespace rw
