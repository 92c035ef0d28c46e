#pragma once

#include <QSqlDatabase>
#include <QString>

// The starter test library compiled into the program: sample organisations,
// standards and tests written for Ringwell, so that a new installation can
// run a show on its first day.
namespace rw::starterlibrary {

// The resource that holds the starter tests.
QString resourcePath();

// Adds the starter organisations, standards, tests and movements to an
// empty library. The caller holds the transaction. Throws sql::SqlError for
// a database failure and std::runtime_error for a malformed data file.
void write(const QSqlDatabase &db);

} // namespace rw::starterlibrary
