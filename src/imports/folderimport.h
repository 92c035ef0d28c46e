#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace rw {
class DataStore;
}

namespace rw::imports {

// A value of the old tables that the show database refuses.
struct ImportProblem {
    QString table;  // "Riders"
    QString key;    // "RiderIndex 5", or the key fields of a table without an AutoInc key
    QString field;
    QString reason;

    QString text() const; // "Riders, RiderIndex 5, Surname: ..."
};

struct TableCount {
    QString table;
    qint64 read = 0;   // rows in the old table
    qint64 stored = 0; // rows now in the show database
};

struct FolderImportResult {
    bool imported = false;
    QString message;            // why nothing was imported; empty when imported
    QList<TableCount> tables;   // rows per table, in import order
    QList<ImportProblem> problems;
    QString reportFile;         // the full list of problems, when rows were left out

    // The summary for the window and standard error: rows per table, then
    // the first few problems.
    QStringList summaryLines(int problemLines = 10) const;
};

// Told about the import's progress; the window moves its progress bar, the
// command line prints a line per table.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual void tableStarted(const QString & /*table*/, qint64 /*rows*/) {}
    virtual void rowsDone(qint64 /*done*/, qint64 /*total*/) {}
};

// The folder that holds the old tables: `folder` itself, or its DressTests
// folder when the tables are there.
QString legacyTablesFolder(const QString &folder);

// True when the folder (or its DressTests folder) holds tables of an old data
// folder. The start-up asks this of the data folder before it offers the
// import.
bool legacyFolderPresent(const QString &folder);

// True when no permanent table holds a row (beyond the one Preferences row a
// new database is laid down with): the only kind of database an old folder is
// imported into.
bool showDatabaseIsEmpty(const QSqlDatabase &db);

// Brings the tables of an old data folder into the (empty) show database of
// the open data store, all or nothing: keys are kept, the AutoInc sequences
// continue past the highest key, and the data-version conversions and schema
// upgrade of a start are run on the imported rows. Values the database refuses
// are listed; the user is asked (through the store's prompts) whether to stop
// or to store the other rows and write the list to a file in the Output folder.
FolderImportResult importDataFolder(DataStore &store, const QString &folder, ImportProgress *progress = nullptr);

} // namespace rw::imports
