#pragma once

#include "target.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

namespace rw::indexmend {

// Rows that break a unique index of the description: all but the first
// (lowest rowid) of each group of equal keys.
struct Breakers {
    QHash<QString, QList<qint64>> rowids; // table -> rowids
    QStringList lines;                    // for the log
    int count() const;
};

// Reads the tables themselves, never the (possibly damaged) indexes.
Breakers findBreakers(const QSqlDatabase &db, const Target &target);

// Copies the rows into a new file `setAsideFile` (owner-only), one table of
// the same name per table, and commits it. The rows stay in `db`: the caller
// deletes them in its own transaction (deleteBreakers), so that a failure
// leaves them in both places rather than in neither. Throws sql::SqlError.
void copyBreakers(const QSqlDatabase &db, const Breakers &breakers, const QString &setAsideFile);
void deleteBreakers(const QSqlDatabase &db, const Breakers &breakers);

} // namespace rw::indexmend
