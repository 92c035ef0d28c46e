/*
 * Builds the "Publish Show Details" dialog: organisation details taken from preferences, a shows
 * grid above a grid of the selected show's classes, and buttons that make a web page or a
 * spreadsheet. Scheduled shows read from the store go into m_shows and the show model, and each
 * change of the current show row refills the class model from m_shows. After any edit, readRows
 * reads the store again and reselects the edited show and class by their keys. createWebPage
 * builds a page and hands it to the TransferPanel, whose transferring signal turns every control
 * but Abort off; createSpreadsheet writes an xlsx to the path given by askFileName.
 */
#include "showspublishwindow.h"

#include "boxlook.h"
#include "datastore.h"
#include "enternavigation.h"
#include "exportfiledialog.h"
#include "exportfilenames.h"
#include "outputfont.h"
#include "pagefiles.h"
#include "preferences.h"
#include "prompts.h"
#include "publishpages.h"
#include "rowenterfilter.h"
#include "rowgrid.h"
#include "scheduledshowsmodels.h"
#include "showeditwindow.h"
#include "transferpanel.h"
#include "xlsxfile.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw::publishing {

namespace {

// The page is set at this size; the font dialog offers no other.
constexpr int kOutputPointSize = 12;

// Starting output font; changeOutputFont replaces it for this window only.
const QString kDefaultOutputFont = QStringLiteral("Times New Roman");

QTableView *newGrid(QAbstractItemModel *model, QWidget *parent)
{
    // The last column stretches to fill the grid's width.
    QTableView *grid = newRowGrid(model, parent);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Makes `row` the grid's current, selected row (the first when out of range).
void selectRow(QTableView *grid, int row)
{
    // With no rows nothing is selected, the current index stays invalid, and
    // selectedShow/selectedClass then return 0.
    const int rows = grid->model()->rowCount();
    if (rows == 0)
        return;
    // With 3 rows, a row of -1 (key not found) selects row 0, and a row of 2 selects row 2.
    grid->selectRow(row >= 0 && row < rows ? row : 0);
}

} // namespace

ShowsPublishWindow::ShowsPublishWindow(DataStore &store, qint64 chosenShow, ClassEditorHooks classEditors,
                                       TestChooser *chooser, QWidget *parent)
    : QDialog(parent), m_store(store), m_chosen(chosenShow), m_classEditors(std::move(classEditors)),
      m_chooser(chooser), m_fontName(kDefaultOutputFont)
{
    setWindowTitle(QStringLiteral("Publish Show Details"));
    auto *layout = new QVBoxLayout(this);

    // The organisation's details: read-only until "Change Details".
    auto *details = new QGroupBox(tr("Organisation"), this);
    auto *detailsRow = new QHBoxLayout(details);
    auto *form = new QFormLayout;
    // The boxes start with the preference values and are read back only by organisation(), so
    // edits made after "Change Details" reach this window's output alone.
    const Organisation org = Organisation::fromPreferences(store.preferences());
    const QStringList labels{tr("&Name:"), tr("&Contact:"), tr("P&hone:"), tr("&E-mail:"), tr("Web S&ite:")};
    const QStringList values{org.name, org.contact, org.phone, org.email, org.website};
    // organisation() reads m_organisationBoxes by the field constants, so labels and values must
    // keep this same order.
    for (int f = 0; f < OrganisationFieldCount; ++f) {
        auto *box = new QLineEdit(values.at(f), details);
        boxlook::showReadOnly(box, true);
        auto *label = new QLabel(labels.at(f), details);
        label->setBuddy(box);
        form->addRow(label, box);
        m_organisationBoxes << box;
    }
    detailsRow->addLayout(form, 1);
    auto *detailButtons = new QVBoxLayout;
    m_changeDetails = new QPushButton(tr("Change &Details"), details);
    m_font = new QPushButton(tr("Change Output &Font"), details);
    m_fontLabel = new QLabel(details);
    detailButtons->addWidget(m_changeDetails);
    detailButtons->addWidget(m_font);
    detailButtons->addWidget(m_fontLabel);
    detailButtons->addStretch();
    detailsRow->addLayout(detailButtons);
    layout->addWidget(details);

    m_showsModel = new ScheduledShowsModel(this);
    m_classesModel = new ScheduledClassesModel(this);
    m_showGrid = newGrid(m_showsModel, this);
    m_classGrid = newGrid(m_classesModel, this);
    auto *showsLabel = new QLabel(tr("&Shows"), this);
    showsLabel->setBuddy(m_showGrid);
    auto *classesLabel = new QLabel(tr("C&lasses"), this);
    classesLabel->setBuddy(m_classGrid);
    layout->addWidget(showsLabel);
    layout->addWidget(m_showGrid, 1);
    layout->addWidget(classesLabel);
    // Stretch factors 1 and 2 give the classes grid twice the spare height of the shows grid.
    layout->addWidget(m_classGrid, 2);
    layout->addWidget(new QLabel(
        QStringLiteral("Coloured cells indicate missing descriptions and/or tests. Double click on a row to make changes."),
        this));

    m_transfer = new TransferPanel(this);
    layout->addWidget(m_transfer);

    auto *buttons = new QHBoxLayout;
    m_webPage = new QPushButton(QStringLiteral("Create &Webpage"), this);
    m_spreadsheet = new QPushButton(QStringLiteral("Create S&preadsheet"), this);
    m_abort = new QPushButton(QStringLiteral("&Abort Upload"), this);
    m_close = new QPushButton(tr("Cl&ose"), this);
    // Abort is enabled only while a transfer runs, through setTransferring.
    m_abort->setEnabled(false);
    for (QPushButton *b : {m_changeDetails, m_font, m_webPage, m_spreadsheet, m_abort, m_close})
        b->setAutoDefault(false); // Enter on a grid row edits it
    buttons->addWidget(m_webPage);
    buttons->addWidget(m_spreadsheet);
    buttons->addStretch();
    buttons->addWidget(m_abort);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_changeDetails, &QPushButton::clicked, this, &ShowsPublishWindow::changeDetails);
    connect(m_font, &QPushButton::clicked, this, &ShowsPublishWindow::changeOutputFont);
    connect(m_webPage, &QPushButton::clicked, this, &ShowsPublishWindow::createWebPage);
    connect(m_spreadsheet, &QPushButton::clicked, this, &ShowsPublishWindow::createSpreadsheet);
    // Abort goes straight to the panel; the window learns that the transfer ended through
    // transferring(false).
    connect(m_abort, &QPushButton::clicked, m_transfer, &TransferPanel::requestAbort);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_transfer, &TransferPanel::transferring, this, &ShowsPublishWindow::setTransferring);

    connect(m_showGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { editShowAt(i.row()); });
    connect(m_classGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { editClassAt(i.row()); });
    // Enter on a grid row edits that row, the same as a double-click.
    m_showGrid->installEventFilter(new RowEnterFilter([this] { editShowAt(m_showGrid->currentIndex().row()); }, this));
    m_classGrid->installEventFilter(
        new RowEnterFilter([this] { editClassAt(m_classGrid->currentIndex().row()); }, this));
    // Passes 0 as the class to keep, so after a show change the class grid normally lands on its
    // first row.
    connect(m_showGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showClassesOfSelectedShow(0); });

    askFileName = [this](const QString &proposed) {
        // The dialog's defaults are built from the output folder and the proposed name.
        return askExportFileName(this, exportfiles::workbookDefaults(m_store.paths().output, proposed));
    };
    chooseFont = [this](const QString &current) {
        return workbooks::chooseOutputFont(this, current, kOutputPointSize);
    };

    // Shows the default font before any change is made.
    m_fontLabel->setText(tr("Output font: %1, %2").arg(m_fontName).arg(kOutputPointSize));
    // Enter on a focused button presses it; in a box it moves on.
    EnterNavigation::install(this);
    resize(1000, 680);
    // With nothing to publish, m_hasRows stays false and the grids are never filled.
    if (!hasClassesToPublish(store, chosenShow))
        return;
    m_hasRows = true;
    // Opens on the chosen show, with no particular class kept.
    readRows(chosenShow, 0);
    m_showGrid->setFocus();
}

QString ShowsPublishWindow::statusText() const
{
    return m_transfer->statusText();
}

Organisation ShowsPublishWindow::organisation() const
{
    Organisation o;
    o.name = m_organisationBoxes.at(Name)->text();
    o.contact = m_organisationBoxes.at(Contact)->text();
    o.phone = m_organisationBoxes.at(Phone)->text();
    o.email = m_organisationBoxes.at(Email)->text();
    o.website = m_organisationBoxes.at(Website)->text();
    return o;
}

// The web page and the spreadsheet share the font, but widthScale comes from fontFactor for that
// font at 12 points.
ShowsPageLayout ShowsPublishWindow::pageLayout(bool forWebPage) const
{
    ShowsPageLayout layout;
    layout.forWebPage = forWebPage;
    layout.fontName = m_fontName;
    layout.fontSize = kOutputPointSize;
    layout.widthScale = workbooks::fontFactor(m_fontName, kOutputPointSize);
    return layout;
}

void ShowsPublishWindow::readRows(qint64 keepShow, qint64 keepClass)
{
    // Reads the store again each time so that changes made in the editors appear; m_shows is kept
    // because the class lists come from it.
    m_shows = readScheduledShows(m_store, m_chosen);
    m_showsModel->setShows(m_shows);
    m_showGrid->resizeColumnsToContents();
    // After the reset, selecting a row fires currentRowChanged, which fills the classes with
    // keepClass 0; the explicit call below must follow so that keepClass wins.
    selectRow(m_showGrid, m_showsModel->rowOfShow(keepShow));
    showClassesOfSelectedShow(keepClass);
}

void ShowsPublishWindow::showClassesOfSelectedShow(qint64 keepClass)
{
    const int row = m_showGrid->currentIndex().row();
    // With no current show row, the class grid is emptied.
    m_classesModel->setClasses(row >= 0 && row < m_shows.size() ? m_shows.at(row).classes : QList<ClassRow>());
    m_classGrid->resizeColumnsToContents();
    selectRow(m_classGrid, m_classesModel->rowOfClass(keepClass));
}

qint64 ShowsPublishWindow::selectedShow() const
{
    const int row = m_showGrid->currentIndex().row();
    return row >= 0 && row < m_showsModel->rowCount() ? m_showsModel->showAt(row).showIndex : 0;
}

qint64 ShowsPublishWindow::selectedClass() const
{
    const int row = m_classGrid->currentIndex().row();
    return row >= 0 && row < m_classesModel->rowCount() ? m_classesModel->classAt(row).classFcc : 0;
}

void ShowsPublishWindow::editShowAt(int row)
{
    if (row < 0 || row >= m_showsModel->rowCount())
        return;
    const qint64 show = m_showsModel->showAt(row).showIndex;
    // The editor opens only if the show is still found, but readRows runs either way to refresh
    // the grids.
    if (showToEditFound(m_store, show))
        ShowEditWindow::editShow(m_store, int(show), {}, this);
    // selectedClass is read before readRows, because the reset clears the class selection.
    readRows(show, selectedClass());
    m_showGrid->setFocus();
}

void ShowsPublishWindow::editClassAt(int row)
{
    if (row < 0 || row >= m_classesModel->rowCount())
        return;
    const ClassRow c = m_classesModel->classAt(row);
    // A grouping class is only explained by the editor.
    if (classToEditFound(m_store, c.show, c.classFcc))
        ClassDetailsDialog::editClass(m_store, c.classFcc, ClassEditorKind::ClassDetails, m_chooser, m_classEditors,
                                      this);
    // The show is taken from the current selection before the refresh; the class is kept by its
    // classFcc.
    readRows(selectedShow(), c.classFcc);
    m_classGrid->setFocus();
}

void ShowsPublishWindow::changeDetails()
{
    // This only informs the user; the boxes become editable afterwards.
    m_store.prompts().information(
        QStringLiteral("This only changes Organisation details for this process.\n\r\n\rPermenant changes to "
                       "Preferences can be made from the File menu on the main screen."));
    for (QLineEdit *box : std::as_const(m_organisationBoxes))
        boxlook::showReadOnly(box, false);
    m_organisationBoxes.at(Name)->setFocus();
    m_organisationBoxes.at(Name)->selectAll();
}

void ShowsPublishWindow::changeOutputFont()
{
    // An empty name means the dialog was cancelled, so the font stays as it was.
    const QString chosen = chooseFont(m_fontName);
    if (chosen.isEmpty())
        return;
    m_fontName = chosen;
    m_fontLabel->setText(tr("Output font: %1, %2").arg(m_fontName).arg(kOutputPointSize));
}

void ShowsPublishWindow::setTransferring(bool on)
{
    // The grids are disabled too, so no edit can start mid-transfer; Abort takes focus so that
    // Enter presses it.
    for (QWidget *w : std::initializer_list<QWidget *>{m_webPage, m_spreadsheet, m_close, m_changeDetails, m_font,
                                                       m_showGrid, m_classGrid})
        w->setEnabled(!on);
    m_abort->setEnabled(on);
    if (on)
        m_abort->setFocus();
}

void ShowsPublishWindow::createWebPage()
{
    PageRequest request;
    request.kind = PageKind::Shows;
    request.show = m_chosen;
    request.showsLayout = pageLayout(true);
    request.organisation = organisation();
    const QString path = buildPage(m_store, request);
    // An empty path means no page was built, so there is nothing to publish.
    if (path.isEmpty())
        return;
    // Publishing needs an explicit Yes; any other answer leaves the created page on disk.
    if (m_store.prompts().confirm(QDir::toNativeSeparators(path) + kLfCr + QStringLiteral(" webpage created") + kLfCr
                                      + kLfCr
                                      + QStringLiteral("Do you want to publish this webpage on the Ringwell website?"),
                                  Button::Yes | Button::No)
        != Button::Yes)
        return;
    m_transfer->publishPage(m_store, path, PageKind::Shows);
}

void ShowsPublishWindow::createSpreadsheet()
{
    Prompts &prompts = m_store.prompts();
    // The show's start date is needed for the proposed file name; if the show cannot be read,
    // nothing happens and no message is shown.
    const std::optional<ShowRow> show = ShowRow::read(m_store.db(), m_chosen);
    if (!show)
        return;
    const workbooks::Workbook book =
        showsWorkbook(organisation(), readScheduledShows(m_store, m_chosen), pageLayout(false));
    const QString proposed = QDir(m_store.paths().output)
                                 .filePath(proposedCopyName(pageNameOf(PageKind::Shows), show->startDate) + kCopyExtension);
    const std::optional<QString> path = askFileName(proposed);
    // A cancelled save dialog gets the same warning as a failed write.
    if (!path) {
        prompts.warning(QStringLiteral("Workbook NOT created"));
        return;
    }
    QString error;
    if (workbooks::writeXlsx(book, *path, &error))
        prompts.information(QDir::toNativeSeparators(*path) + kLfCr + QStringLiteral(" workbook created"));
    else
        prompts.warning(QStringLiteral("Workbook NOT created"));
}

} // namespace rw::publishing
