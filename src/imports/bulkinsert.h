#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace rw::imports {

// One INSERT run for many rows straight on the show database's SQLite
// connection. Qt's bound values cost more than the insert itself when a
// folder of a million rows comes in; the values are still bound, never
// pasted into the statement.
class BulkInsert {
public:
    BulkInsert(const QSqlDatabase &db, const QString &statement);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    bool isValid() const { return m_statement != nullptr; }
    QString prepareError() const { return m_error; }

    // Inserts one row; a QByteArray value is UTF-8 text. On failure returns false with the engine's message;
    // *keyClash tells a row whose key is already used.
    bool insert(const QVariantList &values, QString *error, bool *keyClash);

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_error;
};

} // namespace rw::imports
