#pragma once

#include <QSqlDatabase>

namespace rw {

// Lays down every permanent table, index and view of a new show database,
// with one Preferences row at the current data version, in one transaction.
void layDownNewDatabase(const QSqlDatabase &db);

// Creates the lookup views that are missing.
void ensureLookupViews(const QSqlDatabase &db);

// (Re)creates a work table from its definition: drops it when present, then
// creates it empty with its indexes. Used by the windows that own them.
void recreateWorkTable(const QSqlDatabase &db, const QString &table);

} // namespace rw
