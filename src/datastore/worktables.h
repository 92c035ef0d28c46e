#pragma once

#include <QString>
#include <QVariantMap>

namespace rw {

class DataStore;

// Maintenance of tables that needs the table to itself. While another
// program holds the database, the user is asked whether to try again
// (caption "Open Error", OK/Cancel); Cancel gives up and returns false.
namespace worktables {

// CreateTable: the work table dropped when present and created afresh, empty.
bool createTable(DataStore &store, const QString &table);

// A work table dropped when its window closes; false on a database error
// (shown).
bool dropTable(DataStore &store, const QString &table);

// RegenIndexes: every index of the table rebuilt.
bool regenIndexes(DataStore &store, const QString &table);

// CopyARecord: a row appended to the target table with every field of the
// source that the target has by the same name. Returns the new rowid.
qint64 copyRecord(DataStore &store, const QVariantMap &source, const QString &targetTable);

} // namespace worktables
} // namespace rw
