#pragma once

#include "folderimport.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace rw {

class DataStore;

// File > "Import Existing Data Folder…": the user names an old data folder,
// the import runs with a progress bar, and the summary (rows per table, the
// first problems) stays in the window until it is closed.
class FolderImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit FolderImportWindow(DataStore &store, QWidget *parent = nullptr);

    // Opens the window for the store's database; a database that already
    // holds data is refused with a message instead.
    static void run(DataStore &store, QWidget *parent);
    // The start's import of the data folder's own older tables, taken up at
    // once; the summary stays until the window is closed.
    static void importAtStart(DataStore &store, const QString &folder);

    QLineEdit *folderEdit() const { return m_folder; }
    QPushButton *importButton() const { return m_import; }
    QProgressBar *progressBar() const { return m_progress; }
    QPlainTextEdit *summaryView() const { return m_summary; }
    const imports::FolderImportResult &result() const { return m_result; }

public slots:
    void startImport();

private:
    void browse();

    DataStore &m_store;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_step = nullptr;
    QProgressBar *m_progress = nullptr;
    QPlainTextEdit *m_summary = nullptr;
    imports::FolderImportResult m_result;
};

} // namespace rw
