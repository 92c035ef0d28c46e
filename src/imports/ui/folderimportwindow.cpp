/*
 * Runs a one-time import of an existing data folder into an empty database. The user names a
 * folder, and startImport checks it and locks the controls. It then hands the work to
 * imports::importDataFolder, with a BarProgress reporting into the bar and step label, and shows
 * the result's summary lines. m_result is state shared between the slots: once its imported flag
 * is set, the folder field, Browse and Import stay disabled, so this window cannot start a second
 * import. run refuses a database that already holds data; importAtStart fills in the folder and
 * queues startImport.
 */
#include "folderimportwindow.h"

#include "datastore.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

// Moves the bar as the rows come in and keeps the window painted.
class BarProgress : public imports::ImportProgress {
public:
    // Neither pointer is owned; the object lives on the stack only for the importDataFolder call
    // in startImport, while the window's bar and label exist.
    BarProgress(QProgressBar *bar, QLabel *step) : m_bar(bar), m_step(step) {}
    void tableStarted(const QString &table, qint64 rows) override
    {
        m_step->setText(QObject::tr("Reading %1 (%2 rows)…").arg(table).arg(rows));
        // processEvents repaints the label while the import runs on this thread; user input is
        // excluded, so clicks and keys are not handled in the middle of the import.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void rowsDone(qint64 done, qint64 total) override
    {
        // The bar shows a percentage: 250 of 1000 rows gives 250 * 100 / 1000 = 25, and a total of
        // 0 shows a full bar instead of dividing by zero.
        m_bar->setValue(total > 0 ? int(done * 100 / total) : 100);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressBar *m_bar;
    QLabel *m_step;
};

} // namespace

FolderImportWindow::FolderImportWindow(DataStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setWindowTitle(tr("Import Existing Data Folder"));
    auto *intro = new QLabel(tr("The shows, classes, entries, results, riders, horses, owners, judges, teams and "
                                "preferences of an existing data folder are brought into this new database, once. "
                                "Name the folder that holds Shows.DB, Riders.DB and the other tables (or the "
                                "folder above its DressTests folder)."),
                             this);
    intro->setWordWrap(true);

    auto *folderLabel = new QLabel(tr("&Data folder:"), this);
    m_folder = new QLineEdit(this);
    folderLabel->setBuddy(m_folder);
    m_browse = new QPushButton(tr("&Browse…"), this);
    m_browse->setAutoDefault(false);

    m_step = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto *summaryLabel = new QLabel(tr("&Summary:"), this);
    m_summary = new QPlainTextEdit(this);
    m_summary->setReadOnly(true);
    m_summary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    summaryLabel->setBuddy(m_summary);

    m_import = new QPushButton(tr("&Import"), this);
    m_import->setDefault(true);
    m_close = new QPushButton(tr("&Close"), this);
    m_close->setAutoDefault(false);
    m_close->setObjectName(QStringLiteral("close"));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_import);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(folderRow);
    layout->addWidget(m_step);
    layout->addWidget(m_progress);
    layout->addWidget(summaryLabel);
    layout->addWidget(m_summary, 1);
    layout->addLayout(buttons);

    setTabOrder(m_folder, m_browse);
    setTabOrder(m_browse, m_import);
    setTabOrder(m_import, m_close);
    setTabOrder(m_close, m_summary);

    connect(m_browse, &QPushButton::clicked, this, &FolderImportWindow::browse);
    connect(m_import, &QPushButton::clicked, this, &FolderImportWindow::startImport);
    connect(m_close, &QPushButton::clicked, this, &FolderImportWindow::accept);
    connect(m_folder, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Import is enabled only for a folder that is not blank, and only until an import has
        // succeeded.
        m_import->setEnabled(!text.trimmed().isEmpty() && !m_result.imported);
    });
    // Nothing has set the field's text yet, so textChanged has not fired, and the button is
    // disabled by hand.
    m_import->setEnabled(false);
    resize(760, 520);
}

void FolderImportWindow::run(DataStore &store, QWidget *parent)
{
    // The check comes before any window is built, so a database that holds data never sees the
    // dialog.
    if (!imports::showDatabaseIsEmpty(store.db())) {
        store.prompts().error(
            tr("This database already holds shows, entries or registers. An existing data folder can only be "
               "imported into a new, empty database: start Ringwell on a new documents folder to import it."));
        return;
    }
    FolderImportWindow window(store, parent);
    window.exec();
}

void FolderImportWindow::importAtStart(DataStore &store, const QString &folder)
{
    FolderImportWindow window(store);
    window.m_folder->setText(QDir::toNativeSeparators(folder));
    // A zero timer fires once the event loop of exec runs, so the import starts with the window
    // already shown and its progress visible; a direct call would finish before the window
    // appeared.
    QTimer::singleShot(0, &window, &FolderImportWindow::startImport);
    window.exec();
}

void FolderImportWindow::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Existing Data Folder"), m_folder->text());
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

void FolderImportWindow::startImport()
{
    // The field shows native separators, while the import is given forward slashes.
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    // A blank folder or an import that already succeeded does nothing; this also covers the call
    // queued by importAtStart.
    if (folder.isEmpty() || m_result.imported)
        return;
    // A folder without the tables gives a message and gets focus back before anything touches the
    // database.
    if (!imports::legacyFolderPresent(folder)) {
        m_store.prompts().error(tr("No tables of a data folder were found in %1.").arg(QDir::toNativeSeparators(folder)));
        m_folder->setFocus();
        return;
    }
    // Every control, Close included, is disabled for the run, so the window shows them as locked
    // while processEvents repaints it.
    for (QWidget *w : {static_cast<QWidget *>(m_folder), static_cast<QWidget *>(m_browse),
                       static_cast<QWidget *>(m_import), static_cast<QWidget *>(m_close)})
        w->setEnabled(false);
    m_summary->clear();
    m_progress->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BarProgress progress(m_progress, m_step);
    m_result = imports::importDataFolder(m_store, folder, &progress);
    QApplication::restoreOverrideCursor();

    m_step->setText(m_result.imported ? tr("The data folder has been imported.") : tr("Nothing was imported."));
    // A failed import leaves the bar where the last progress report put it.
    if (m_result.imported)
        m_progress->setValue(100);
    m_summary->setPlainText(m_result.summaryLines().join(QLatin1Char('\n')));
    m_close->setEnabled(true);
    // After a success the folder controls stay locked; after a failure they open again for another
    // try.
    m_folder->setEnabled(!m_result.imported);
    m_browse->setEnabled(!m_result.imported);
    m_import->setEnabled(!m_result.imported);
    // Close becomes the default button, so Enter closes the window once the summary has been read.
    m_close->setDefault(true);
    m_close->setFocus();
}

} // namespace rw
