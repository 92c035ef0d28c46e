/*
 * Runs SQLite's integrity_check and sorts each reported line: it is an index problem when it names
 * an index (whose table is noted), and a page problem otherwise. Once the check has completed, the
 * database is compared with the description. CheckResult then tells whether everything found could
 * be rebuilt from the rows.
 */
#include "databasecheck.h"

#include "sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace rw::indexmend {

bool CheckResult::indexesOnly() const
{
    // With no findings, all_of is true, so a result without page damage counts as indexes-only.
    return !pageDamage()
        && std::all_of(findings.cbegin(), findings.cend(), [](const schemacheck::Finding &f) { return f.repairable(); });
}

QStringList CheckResult::lines() const
{
    // Lines come in a fixed order: page problems, then index problems, then findings.
    QStringList out = pageProblems + indexProblems;
    for (const schemacheck::Finding &f : findings)
        out << f.detail;
    return out;
}

namespace {

// The table an index belongs to, or an empty text when the name is not an
// index of this file.
QString tableOfIndex(const QSqlDatabase &db, const QString &index)
{
    return sql::scalar(db, QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"), {index})
        .toString();
}

QString tableOfIndexRoot(const QSqlDatabase &db, qint64 rootPage)
{
    return sql::scalar(db, QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND rootpage = ?"),
                       {rootPage})
        .toString();
}

// Sorts one line of the integrity check: about an index (the table it
// belongs to) or anything else.
QString indexTableOf(const QSqlDatabase &db, const QString &line)
{
    // byName takes the index name from the wording integrity_check uses, and byTree takes a b-tree
    // root page number.
    static const QRegularExpression byName(
        QStringLiteral("(?:missing from index|entries in index|entry in UNIQUE index) (\\S+)"));
    static const QRegularExpression byTree(QStringLiteral("^Tree (\\d+) page"));
    // A failing catalogue query, or a name or page that is not an index, gives an empty text, so
    // the line counts as page damage.
    try {
        const auto name = byName.match(line);
        if (name.hasMatch())
            return tableOfIndex(db, name.captured(1));
        const auto tree = byTree.match(line);
        if (tree.hasMatch())
            return tableOfIndexRoot(db, tree.captured(1).toLongLong());
    } catch (const sql::SqlError &) {
    }
    return {};
}

} // namespace

CheckResult checkDatabase(const QSqlDatabase &db, const Target &target)
{
    CheckResult r;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // An error from the check itself means pages it could not read.
    if (!q.exec(QStringLiteral("PRAGMA integrity_check(1000)"))) {
        r.pageProblems << QStringLiteral("The check stopped: ") + q.lastError().databaseText();
        return r;
    }
    while (q.next()) {
        for (const QString &line : q.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // "ok" means nothing was wrong, and "*** in database" lines are only headings.
            if (line == QLatin1String("ok") || line.startsWith(QLatin1String("*** in database")))
                continue;
            const QString table = indexTableOf(db, line);
            if (table.isEmpty()) {
                r.pageProblems << line;
            } else {
                r.indexProblems << line;
                r.tablesWithIndexProblems.insert(table);
            }
        }
    }
    // An error while stepping through the rows stops the check, and the comparison is skipped.
    if (q.lastError().isValid()) {
        r.pageProblems << QStringLiteral("The check stopped: ") + q.lastError().databaseText();
        return r;
    }
    try {
        schemacheck::Options options;
        options.allowMissingUpgradeFields = true;
        r.findings = schemacheck::compare(db, target.tables, target.views, options);
    } catch (const sql::SqlError &e) {
        r.pageProblems << QStringLiteral("The comparison with the description stopped: ") + e.text();
    }
    return r;
}

} // namespace rw::indexmend
