#pragma once

#include <QSqlDatabase>
#include <QString>

// The two SQL engines the show database can live in, and the few places
// where their SQL differs. Statements are written once, in the common SQL of
// both; sql.* hands every statement for a PostgreSQL connection through
// `forServer` first.
namespace rw::dialect {

enum class Dialect { SQLite, PostgreSQL };

Dialect of(const QSqlDatabase &db);
inline bool isServer(const QSqlDatabase &db) { return of(db) == Dialect::PostgreSQL; }

// The Qt driver of each engine.
inline const QString kSqliteDriver = QStringLiteral("QSQLITE");
inline const QString kServerDriver = QStringLiteral("QPSQL");

// The statement as PostgreSQL must read it. Our table, view and field names
// keep their capitals there, so a bare name of the schema ("Shows",
// "LastBridleNumber", in any case) becomes its quoted spelling; a bare
// `rowid` (the order in which rows were written) becomes the row's physical
// address `ctid`; text in quotes and comments is left alone. Cached: each
// distinct statement is read once.
QString forServer(const QString &statement);

// The case-insensitive collation of PostgreSQL that the SQL text names as
// `COLLATE NOCASE` (an identifier PostgreSQL folds to `nocase`): ICU's
// comparison at the secondary strength, which ignores case and keeps accents.
QString createCaseInsensitiveCollationSql();

} // namespace rw::dialect
