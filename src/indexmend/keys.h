#pragma once

#include "target.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>

namespace rw::indexmend {

// The highest key each AutoInc table has ever given: in the table, in the
// key sequence, and (for the tables named) in the entries of its indexes,
// which may still hold keys of rows the table has lost.
QHash<QString, qint64> keyFloors(const QSqlDatabase &db, const Target &target, const QSet<QString> &scanIndexesOf);

// The rowids held by every index of the table; indexes that cannot be read
// to the end give what they could. Used to count rows a table has lost.
QSet<qint64> rowidsInIndexes(const QSqlDatabase &db, const QString &table, qint64 *highest = nullptr);

// Raises each AutoInc sequence to at least its floor, so no key is given
// twice. The caller holds the transaction.
void raiseSequences(const QSqlDatabase &db, const QHash<QString, qint64> &floors);

} // namespace rw::indexmend
