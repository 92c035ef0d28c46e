#pragma once

#include "setaside.h"
#include "target.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace rw::indexmend {

struct TableRecovery {
    QString table;
    qint64 read = 0;
    qint64 lost = 0;        // rows the indexes name that the table could not give, else
                            // the keys skipped over unreadable pages
    bool lostByIndexes = false;
    int unreadableRuns = 0; // stretches of keys skipped over unreadable pages
    qint64 keysSkipped = 0; // keys between the last row read and the next, over those stretches
    bool skippedToEnd = false; // the last stretch ran to the end of the table
    qint64 lastKeyRead = 0;
};

struct RecoveryResult {
    bool ok = false;
    QString reason; // why no new file was made
    QList<TableRecovery> tables;
    Breakers setAside;
    QString setAsideFile;
    qint64 lost() const;
    QStringList logLines() const;
};

// Reads every table of the damaged database `source` (opened read-only,
// with writable_schema on) in key order, stepping past pages that cannot be
// read, into the new file `newFile`: the file's own table definitions, the
// described indexes and views, its own triggers, key sequences that never
// give a key again, WAL, readable by the owner only. Rows breaking a unique
// index go to the file that `setAsideName()` names. On failure the new file
// is removed.
RecoveryResult recoverInto(const QSqlDatabase &source, const Target &target, const QString &newFile,
                           const std::function<QString()> &setAsideName);

} // namespace rw::indexmend
