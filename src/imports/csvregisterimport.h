#pragma once

#include "rowrules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace rw {

class DataStore;

namespace imports {

enum class Register { Riders, Horses };

// "Rider Import" and "Horses Import": riders or horses from a comma-separated
// file in the Input folder into the register. Every row is checked before
// anything is written; then each row that is not already in the register (by
// its values, or by a number another row holds) is inserted, all in one
// transaction. Messages go through the store's prompts.
class CsvRegisterImport {
public:
    CsvRegisterImport(DataStore &store, Register kind);

    static QString fileName(Register kind);       // "ImportRiders.csv"
    static QStringList columnNames(Register kind); // the header names, in order
    static int helpTopic(Register kind);

    Register kind() const { return m_kind; }
    // The file in the Input folder, whatever the case of its name.
    QString inputPath() const;

    // Reads the file. False after telling the user (missing file, a file
    // that cannot be read).
    bool open(const QString &path);
    bool open() { return open(inputPath()); }
    bool isOpen() const { return m_open; }
    // The data rows, the columns in the order of columnNames().
    const QList<QStringList> &rows() const { return m_rows; }

    // "Yes": Refused when the file has no row or a row breaks a limit
    // (nothing written); Failed when the database refused a row (nothing
    // written); Done after "Import Completed".
    Outcome importRows();
    int insertedCount() const { return m_inserted; }

    // Told how many of the rows to insert are written, now and then.
    using Progress = std::function<void(int done, int total)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

private:
    bool validRiders();
    bool validHorses();
    QList<int> plannedRiders();
    QList<int> plannedHorses();
    void error(const QString &text);

    DataStore &m_store;
    Register m_kind;
    bool m_open = false;
    QList<QStringList> m_rows;
    int m_inserted = 0;
    Progress m_progress;
};

} // namespace imports
} // namespace rw
