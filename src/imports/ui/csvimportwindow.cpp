/*
 * A modal dialog around CsvRegisterImport. It shows instructions with the expected columns and
 * their widths, lets the user open the import file once, and shows its rows read-only. Yes runs
 * the import, and the dialog closes only when that returns Done. The import's progress callback
 * drives a bar and processes pending events except user input, so the window repaints during the
 * import without taking clicks.
 */
#include "csvimportwindow.h"

#include "datastore.h"
#include "schema.h"
#include "textgridmodel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

using imports::Register;

namespace {

QString instructionsText(const DataStore &store, Register kind)
{
    // The column limits come from the schema widths, so the text follows the database. TBNumber
    // and RCNumber are stated with BDNumber's width.
    const auto width = [](const char *table, const char *field) {
        return schema::tableRef(QLatin1String(table)).width(QLatin1String(field));
    };
    const QString file = imports::CsvRegisterImport::fileName(kind);
    QString columns;
    if (kind == Register::Riders) {
        columns = QObject::tr("Surname (1 to %1 letters), FirstName (1 to %2 letters), BDNumber, TBNumber and "
                              "RCNumber (up to %3 letters each, may be blank)")
                      .arg(width("Riders", "Surname"))
                      .arg(width("Riders", "FirstName"))
                      .arg(width("Riders", "BDNumber"));
    } else {
        columns = QObject::tr("HorseName (1 to %1 letters), HorseBDNumber (up to %2 letters, may be blank) and "
                              "Passport (up to %3 letters, may be blank)")
                      .arg(width("Horses", "HorseName"))
                      .arg(width("Horses", "HorseBDNumber"))
                      .arg(width("Horses", "HorsePassportNumber"));
    }
    return QObject::tr("Put the file %1 in the folder %2. Its first line names the columns, in this order: %3. "
                       "Save it from a spreadsheet as CSV; values with commas go in double quotes.\n\n"
                       "Importing can damage the database if the file is wrong: make a backup of the data "
                       "folder before you import.")
        .arg(file, store.paths().input, columns);
}

} // namespace

CsvImportWindow::CsvImportWindow(DataStore &store, Register kind, QWidget *parent)
    : QDialog(parent), m_import(store, kind)
{
    const bool riders = kind == Register::Riders;
    setWindowTitle(riders ? QStringLiteral("Rider Import") : QStringLiteral("Horses Import"));
    m_instructions = new QLabel(instructionsText(store, kind), this);
    m_instructions->setWordWrap(true);

    m_model = new TextGridModel(imports::CsvRegisterImport::columnNames(kind), this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    // The grid is read-only with whole-row selection, and Tab leaves the grid instead of moving
    // between cells.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setTabKeyNavigation(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Each row is the font's height plus 6 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

    m_progress = new QProgressBar(this);
    m_progress->setVisible(false);

    m_open = new QPushButton(riders ? QStringLiteral("Open ImportRiders.CSV") : QStringLiteral("Open ImportHorses.CSV"),
                             this);
    m_yes = new QPushButton(QStringLiteral("Yes"), this);
    m_no = new QPushButton(QStringLiteral("No"), this);
    // Yes stays disabled until a file has been opened.
    m_yes->setEnabled(false);
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, &CsvImportWindow::openFile);
    connect(m_yes, &QPushButton::clicked, this, &CsvImportWindow::importRows);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_open);
    buttons->addStretch();
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_instructions);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    setTabOrder(m_open, m_yes);
    setTabOrder(m_yes, m_no);
    setTabOrder(m_no, m_grid);
    resize(760, 480);
    m_open->setFocus();

    m_import.setProgress([this](int done, int total) {
        m_progress->setVisible(true);
        m_progress->setMaximum(total);
        m_progress->setValue(done);
        // ExcludeUserInputEvents lets the bar repaint while leaving the buttons' clicks unhandled
        // until the import returns.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void CsvImportWindow::run(DataStore &store, Register kind, QWidget *parent)
{
    // The window lives on the stack, and the import object inside it lives exactly as long as the
    // modal run.
    CsvImportWindow window(store, kind, parent);
    window.exec();
}

void CsvImportWindow::openFile()
{
    // On failure nothing changes, so Open can be pressed again.
    if (!m_import.open())
        return;
    QList<TextGridModel::Row> rows;
    rows.reserve(m_import.rows().size());
    for (const QStringList &values : m_import.rows())
        rows.append({0, values, {}, -1});
    m_model->setRows(rows);
    // After a successful open, Open is disabled so the rows cannot be loaded twice, and No becomes
    // the default button with focus, so Enter closes the dialog rather than importing.
    m_yes->setEnabled(true);
    m_open->setEnabled(false);
    m_open->setDefault(false);
    m_no->setDefault(true);
    m_no->setFocus();
}

void CsvImportWindow::importRows()
{
    const Outcome outcome = m_import.importRows();
    // The bar is hidden whatever the outcome. Any outcome but Done keeps the dialog open with its
    // rows.
    m_progress->setVisible(false);
    if (outcome == Outcome::Done)
        accept();
}

} // namespace rw
