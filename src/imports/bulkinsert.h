#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace rw::imports {

// One value of a row to insert, kept without QVariant: a million rows of a
// dozen values each would otherwise spend more on wrapping and unwrapping
// than on the insert itself.
struct BoundValue {
    enum Kind : quint8 { Null, Integer, Real, Text };
    Kind kind = Null;
    int textSize = 0;  // Text: bytes of UTF-8
    qint64 number = 0; // Integer: the value; Text: where its bytes start
    double real = 0;

    // Appends `value` (null, an integer, a double or anything else as text)
    // to `out`, its text to `text`.
    static void append(const QVariant &value, std::vector<BoundValue> &out, std::string &text);
};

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

    // Inserts one row of `count` values, in the statement's order; texts lie
    // in `text`. On failure returns false with the engine's message;
    // *keyClash tells a row whose key is already used.
    bool insert(const BoundValue *values, int count, const std::string &text, QString *error, bool *keyClash);

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_error;
};

} // namespace rw::imports
