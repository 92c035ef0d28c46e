#pragma once

#include "schemacheck.h"
#include "target.h"

#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

namespace rw::indexmend {

// What a full check of a database found: page-level problems, problems of
// index entries, and differences from the description.
struct CheckResult {
    QStringList pageProblems;  // damage of table pages or the catalogue, or the check itself failing
    QStringList indexProblems; // entries of an index out of line with its table
    QSet<QString> tablesWithIndexProblems;
    QList<schemacheck::Finding> findings;

    bool sound() const { return pageProblems.isEmpty() && indexProblems.isEmpty() && findings.isEmpty(); }
    bool pageDamage() const { return !pageProblems.isEmpty(); }
    // Every finding is about an index or a view, which can be rebuilt from
    // the rows.
    bool indexesOnly() const;
    QStringList lines() const;
};

// PRAGMA integrity_check over every page, then the comparison with the
// description. An older file lacking the upgrade fields is not damaged:
// its indexes are checked as of its own version.
CheckResult checkDatabase(const QSqlDatabase &db, const Target &target);

} // namespace rw::indexmend
