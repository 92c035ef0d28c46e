#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <stdexcept>

// Small helpers around Qt SQL: every statement binds its values, failures
// become SqlError, and Transaction rolls back whatever was not committed.
namespace rw::sql {

class SqlError : public std::runtime_error {
public:
    explicit SqlError(const QSqlError &error, const QString &statement = {});

    QSqlError error;
    QString statement;

    bool isConstraint() const;        // any constraint failure
    bool isUniqueViolation() const;   // a key clash ("Key violation.")
    bool isBusy() const;              // "database is locked"
    // A server's refusal that a retry of the whole transaction may cure: a
    // serialisation failure or a deadlock between two desks.
    bool isRetryable() const;
    bool isConnectionLost() const;    // the database server cannot be reached
    QString constraintName() const;   // e.g. width_HorseName, or the columns of a UNIQUE failure
    QString text() const;             // the engine's message
};

// The engine message of a text refused because it holds a NUL character.
inline const QString kNulRefused = QStringLiteral("A text holding a NUL character cannot be stored");

// Prepares, binds positionally and runs. Throws SqlError (also for a text
// value holding a NUL character).
QSqlQuery exec(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

// The same in two steps, for a statement that is run many times: prepare it
// once, then bind and run it each time. Both throw SqlError.
QSqlQuery prepare(const QSqlDatabase &db, const QString &statement);
void execPrepared(QSqlQuery &query, const QVariantList &values);
// The first column of the first row, or an invalid QVariant when there is none.
QVariant scalar(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

// Runs a statement with no bound values (DDL, pragmas). Throws SqlError.
void run(const QSqlDatabase &db, const QString &statement);

// Inserts a row; the column names must be fields of the table's schema (they
// are never taken from outside input). Returns the new rowid.
qint64 insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &values);

// Updates named fields of the rows that `where` selects. Field names must be
// fields of the table's schema; `where` is program text with `?` for
// `whereValues`, never outside input.
void update(const QSqlDatabase &db, const QString &table, const QVariantMap &changes, const QString &where,
            const QVariantList &whereValues = {});
// Updates named fields of the one row whose key field holds `key`.
void updateRow(const QSqlDatabase &db, const QString &table, const QString &keyField, const QVariant &key,
               const QVariantMap &changes);

// Writes whole-number fields of many rows, each found by its key: `rows`
// hold the key first, then one value per field. A few hundred rows go in one
// statement, so a server answers once per batch rather than once per row.
void updateIntegersByKey(const QSqlDatabase &db, const QString &table, const QString &keyField,
                         const QStringList &fields, const QList<QVariantList> &rows);

bool tableExists(const QSqlDatabase &db, const QString &table);
bool viewExists(const QSqlDatabase &db, const QString &view);
QStringList columnNames(const QSqlDatabase &db, const QString &table);

// A savepoint: nested use is allowed, so a service may call another service
// that has its own transaction. Anything not committed is rolled back when the
// object goes out of scope. On a server the outermost one is a transaction
// of its own (a server keeps savepoints only inside one).
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_open = true;
    bool m_outermost = false; // a server transaction rather than a savepoint
};

} // namespace rw::sql
