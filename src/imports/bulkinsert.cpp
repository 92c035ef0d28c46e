/*
 * Inserts many rows through one prepared SQLite statement taken from Qt's driver handle. A caller
 * builds each row with BoundValue::append into a vector of values and one shared byte string
 * holding all their texts, then passes both to insert. Text values record only an offset and a
 * length in that string, so the string must not change between appending and inserting. The
 * statement is prepared once in the constructor and finalized in the destructor. Each insert binds
 * every parameter, steps once and resets.
 */
#include "bulkinsert.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace rw::imports {

namespace {

// Records where the text will start before appending it. For example, with 10 bytes already in
// `text`, appending "Bay" gives number 10 and textSize 3, and leaves 13 bytes.
void appendText(const QString &s, BoundValue &v, std::string &text)
{
    v.kind = BoundValue::Text;
    v.number = qint64(text.size());
    // Most texts are plain ASCII: copied byte for byte, without the
    // allocation of a converted copy.
    const ushort *chars = s.utf16();
    const qsizetype size = s.size();
    qsizetype ascii = 0;
    while (ascii < size && chars[ascii] < 0x80)
        ++ascii;
    if (ascii == size) {
        const size_t at = text.size();
        text.resize(at + size_t(size));
        for (qsizetype i = 0; i < size; ++i)
            text[at + size_t(i)] = char(chars[i]);
        v.textSize = int(size);
        return;
    }
    // Any character of 0x80 or above sends the whole string through UTF-8 conversion. "Café" is 4
    // UTF-16 units but 5 bytes, which is why textSize counts bytes.
    const QByteArray utf8 = s.toUtf8();
    text.append(utf8.constData(), size_t(utf8.size()));
    v.textSize = int(utf8.size());
}

} // namespace

BulkInsert::BulkInsert(const QSqlDatabase &db, const QString &statement)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Only Qt's SQLite driver hands out a "sqlite3*" handle. Any other database leaves m_statement
    // null, so isValid() is false and prepareError() holds the reason.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        m_error = QStringLiteral("the show database is not an SQLite database");
        return;
    }
    // The connection is borrowed from Qt's driver. The destructor finalizes only the statement and
    // never closes the connection.
    m_db = *static_cast<sqlite3 *const *>(handle.data());
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        m_statement = nullptr;
    }
}

BulkInsert::~BulkInsert()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
}

bool BulkInsert::insert(const BoundValue *values, int count, const std::string &text, QString *error,
                        bool *keyClash)
{
    *keyClash = false;
    for (int i = 0; i < count; ++i) {
        const BoundValue &v = values[i];
        const int at = i + 1;
        switch (v.kind) {
        // Null is bound explicitly because sqlite3_reset keeps earlier bindings, and a skipped
        // parameter would otherwise repeat the previous row's value.
        case BoundValue::Null:
            sqlite3_bind_null(m_statement, at);
            break;
        case BoundValue::Integer:
            sqlite3_bind_int64(m_statement, at, v.number);
            break;
        case BoundValue::Real:
            sqlite3_bind_double(m_statement, at, v.real);
            break;
        case BoundValue::Text:
            // The text outlives the step, and every parameter is bound again
            // for the next row.
            sqlite3_bind_text(m_statement, at, text.data() + v.number, v.textSize, SQLITE_STATIC);
            break;
        }
    }
    // For an INSERT, SQLITE_DONE is the only success.
    const int rc = sqlite3_step(m_statement);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        // The extended code separates a clash on a unique or primary key from other constraint
        // failures.
        const int extended = sqlite3_extended_errcode(m_db);
        *keyClash = extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY;
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    // The statement is reset on success and on failure alike, so the next row can run.
    sqlite3_reset(m_statement);
    return ok;
}

// Every call adds exactly one entry. A null QVariant leaves that entry as Null with zero fields. A
// bool is stored as 0 or 1. A QString is read in place, and any other type goes through
// toString().
void BoundValue::append(const QVariant &value, std::vector<BoundValue> &out, std::string &text)
{
    BoundValue &v = out.emplace_back();
    if (value.isNull())
        return;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        v.kind = Integer;
        v.number = value.toLongLong();
        return;
    case QMetaType::Double:
        v.kind = Real;
        v.real = value.toDouble();
        return;
    case QMetaType::QString:
        appendText(*static_cast<const QString *>(value.constData()), v, text);
        return;
    default:
        appendText(value.toString(), v, text);
        return;
    }
}

} // namespace rw::imports
