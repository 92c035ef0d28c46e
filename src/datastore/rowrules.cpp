/*
 * Runs row rules under transaction and error handling. inTransaction and inBatchTransaction wrap a
 * rule in an sql::Transaction and commit it or not according to the rule's Outcome. guarded
 * catches sql::SqlError and returns whatever the ErrorReport gives. The DataStore overloads first
 * make sure a server connection is open, then report errors through reportDatabaseError. That
 * function either reopens a lost connection or shows describeConstraint's message.
 */
#include "rowrules.h"

#include "datastore.h"
#include "dialect.h"
#include "schema.h"
#include "sql.h"

#include <QSqlError>

namespace rw::rowrules {

// The constraint name's prefix gives the kind of check and its rest gives the field. For example,
// "width_Surname" becomes "Surname is too long for its field", and "required_Name" becomes "Name
// must contain a value".
QString describeConstraint(const sql::SqlError &error)
{
    const QString name = error.constraintName();
    const auto field = [&](const QString &prefix) { return name.mid(prefix.size()); };
    if (name.startsWith(QLatin1String("width_")))
        return QStringLiteral("%1 is too long for its field").arg(field(QStringLiteral("width_")));
    if (name.startsWith(QLatin1String("blank_")) || name.startsWith(QLatin1String("required_")))
        return QStringLiteral("%1 must contain a value")
            .arg(field(name.startsWith(QLatin1String("blank_")) ? QStringLiteral("blank_") : QStringLiteral("required_")));
    if (name.startsWith(QLatin1String("range_")))
        return QStringLiteral("%1 is out of range").arg(field(QStringLiteral("range_")));
    // With no named constraint, the engine text is cut after its last dot: "NOT NULL constraint
    // failed: Riders.Surname" gives "Surname must contain a value".
    if (error.text().startsWith(QLatin1String("NOT NULL constraint failed: ")))
        return QStringLiteral("%1 must contain a value").arg(error.text().section(QLatin1Char('.'), -1));
    if (error.isUniqueViolation())
        return kKeyViolation;
    return error.text();
}

Outcome inTransaction(const QSqlDatabase &db, const ErrorReport &report, const Rule &rule)
{
    return guarded(report, [&] {
        // A thrown SqlError destroys tx uncommitted before guarded's catch runs, so the report is
        // shown after the transaction has ended.
        sql::Transaction tx(db);
        const Outcome outcome = rule();
        if (outcome == Outcome::Done)
            tx.commit();
        return outcome;
    });
}

Outcome inBatchTransaction(const QSqlDatabase &db, const ErrorReport &report, const Rule &rule)
{
    return guarded(report, [&] {
        sql::Transaction tx(db);
        const Outcome outcome = rule();
        // Every outcome except Failed commits, including Refused, Abandoned and Cancelled. Rows a
        // batch changed before the user stopped it are therefore kept.
        if (outcome != Outcome::Failed)
            tx.commit();
        return outcome;
    });
}

Outcome guarded(const ErrorReport &report, const Rule &rule)
{
    try {
        return rule();
    } catch (const sql::SqlError &e) {
        return report(e);
    }
}

// A server connection closed by a lost server is opened again before the
// next rule runs; while the server stays away the rule is not started.
static bool reachable(DataStore &store)
{
    QSqlDatabase db = store.db();
    // Only a closed connection to a server database is reopened here; an open one, or a non-server
    // database, goes ahead without a check.
    if (db.isOpen() || !dialect::isServer(db))
        return true;
    if (db.open())
        return true;
    // Uses the driver's databaseText when it has one, otherwise the general error text.
    store.prompts().error(QStringLiteral("The database server cannot be reached: ")
                          + (db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText()).trimmed());
    return false;
}

Outcome inTransaction(DataStore &store, const Rule &rule)
{
    if (!reachable(store))
        return Outcome::Failed;
    return inTransaction(store.db(), [&](const sql::SqlError &e) { return reportDatabaseError(store, e); }, rule);
}

Outcome guarded(DataStore &store, const Rule &rule)
{
    if (!reachable(store))
        return Outcome::Failed;
    return guarded([&](const sql::SqlError &e) { return reportDatabaseError(store, e); }, rule);
}

Outcome reportDatabaseError(DataStore &store, const sql::SqlError &error)
{
    // A lost connection is reported by its own message, not passed through describeConstraint.
    if (error.isConnectionLost()) {
        // The server has undone the transaction. The connection is opened
        // again at once, so that the desk goes on once the server is back;
        // until then the next operation gives this message again.
        store.prompts().error(QStringLiteral("The database server cannot be reached: ") + error.text().trimmed());
        QSqlDatabase db = store.db();
        // The connection is closed and opened again at once. The result of open() is ignored: if
        // the server is still away, reachable() stops the next rule.
        db.close();
        db.open();
        return Outcome::Failed;
    }
    // Every other database error is shown as describeConstraint's message.
    store.prompts().error(describeConstraint(error));
    return Outcome::Failed;
}

} // namespace rw::rowrules
