#pragma once

#include "paths.h"
#include "scriptedprompts.h"
#include "testdatafolder.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace rw::test {

// A small data folder written by the data store and closed again, with
// riders, horses and judges enough to fill several pages, and the ways the
// tests damage it.
class DamagedFolder {
public:
    DamagedFolder();

    DataPaths paths() const { return m_folder.paths; }
    QString database() const { return m_folder.paths.showDatabaseFile(); }
    QString dataFolder() const { return m_folder.paths.dataFolder; }

    // Every row of every table of the file, in key order, as text.
    static QMap<QString, QStringList> rows(const QString &file);
    static QByteArray hash(const QString &file);
    // Runs a statement on the closed file with a connection of its own.
    void run(const QString &statement) const;
    QVariant value(const QString &statement) const;

    struct Page {
        int number = 0;
        int cells = 0;
    };
    // The leaf pages of a table or index in key order.
    QList<Page> leafPages(const QString &name) const;
    void zeroPage(int number) const;
    void cutTo(qint64 size) const;
    qint64 fileSize() const;
    int pageSize() const;
    // Changes the first rider surname found on the page, so that the index
    // entry no longer matches its row.
    bool alterIndexEntry(int page) const;

    // Files of the data folder whose name starts with `prefix`.
    QStringList filesStartingWith(const QString &prefix) const;

private:
    static void fill(const QSqlDatabase &db);
    TestDataFolder m_folder;
};

} // namespace rw::test
