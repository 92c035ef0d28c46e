#include "bulkinsert.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace rw::imports {

BulkInsert::BulkInsert(const QSqlDatabase &db, const QString &statement)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        m_error = QStringLiteral("the show database is not an SQLite database");
        return;
    }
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

bool BulkInsert::insert(const QVariantList &values, QString *error, bool *keyClash)
{
    *keyClash = false;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        const int at = i + 1;
        if (v.isNull()) {
            sqlite3_bind_null(m_statement, at);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(m_statement, at, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(m_statement, at, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            // UTF-8 text; the row's value outlives the step, and every
            // parameter is bound again for the next row.
            const QByteArray &utf8 = *static_cast<const QByteArray *>(v.constData());
            sqlite3_bind_text(m_statement, at, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
            break;
        }
        default: {
            const QString s = v.toString();
            sqlite3_bind_text16(m_statement, at, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    const int rc = sqlite3_step(m_statement);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        const int extended = sqlite3_extended_errcode(m_db);
        *keyClash = extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY;
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    sqlite3_reset(m_statement);
    return ok;
}

} // namespace rw::imports
