#include "sql.h"

#include "ddl.h"
#include "schema.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <atomic>

namespace rw::sql {

SqlError::SqlError(const QSqlError &e, const QString &s)
    : std::runtime_error((e.text() + QStringLiteral(" [") + s + QLatin1Char(']')).toStdString()),
      error(e),
      statement(s)
{
}

QString SqlError::text() const
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

bool SqlError::isConstraint() const
{
    // SQLITE_CONSTRAINT is 19; the driver reports the primary result code.
    return error.nativeErrorCode() == QLatin1String("19") || text().contains(QLatin1String("constraint failed"));
}

bool SqlError::isUniqueViolation() const
{
    return text().contains(QLatin1String("UNIQUE constraint failed"))
        || text().contains(QLatin1String("PRIMARY KEY must be unique"));
}

bool SqlError::isBusy() const
{
    return error.nativeErrorCode() == QLatin1String("5") || error.nativeErrorCode() == QLatin1String("6")
        || text().contains(QLatin1String("database is locked"));
}

QString SqlError::constraintName() const
{
    static const QRegularExpression re(QStringLiteral("constraint failed: (.*)$"));
    const auto m = re.match(text());
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QSqlQuery prepare(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        throw SqlError(q.lastError(), statement);
    return q;
}

void execPrepared(QSqlQuery &query, const QVariantList &values)
{
    // A NUL inside a text would hide the rest of it from the width checks
    // (and from every reader): such a text is never stored.
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw SqlError(QSqlError(kNulRefused, kNulRefused, QSqlError::StatementError), query.lastQuery());
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw SqlError(query.lastError(), query.lastQuery());
}

QSqlQuery exec(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = prepare(db, statement);
    execPrepared(q, values);
    return q;
}

QVariant scalar(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = exec(db, statement, values);
    return q.next() ? q.value(0) : QVariant();
}

void run(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement))
        throw SqlError(q.lastError(), statement);
}

// A field of the table's schema by name; anything else is refused, so that
// only schema names reach SQL text.
static const schema::FieldDef &schemaField(const schema::TableDef &def, const QString &name)
{
    const schema::FieldDef *f = def.field(name);
    if (!f)
        throw std::invalid_argument(qPrintable(QStringLiteral("%1 has no field %2").arg(def.name, name)));
    return *f;
}

qint64 insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &values)
{
    const schema::TableDef *def = schema::table(table);
    QStringList cols;
    QStringList marks;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        cols << ddl::quoted(def ? schemaField(*def, it.key()).name : it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    const QString statement = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(ddl::quoted(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(ddl::quoted(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q = exec(db, statement, binds);
    return q.lastInsertId().toLongLong();
}

void update(const QSqlDatabase &db, const QString &table, const QVariantMap &changes, const QString &where,
            const QVariantList &whereValues)
{
    if (changes.isEmpty())
        return;
    const schema::TableDef &def = schema::tableRef(table);
    QStringList sets;
    QVariantList binds;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        sets << ddl::quoted(schemaField(def, it.key()).name) + QStringLiteral(" = ?");
        binds << it.value();
    }
    binds << whereValues;
    exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(ddl::quoted(def.name), sets.join(QStringLiteral(", ")), where),
         binds);
}

void updateRow(const QSqlDatabase &db, const QString &table, const QString &keyField, const QVariant &key,
               const QVariantMap &changes)
{
    const schema::TableDef &def = schema::tableRef(table);
    update(db, table, changes, ddl::quoted(schemaField(def, keyField).name) + QStringLiteral(" = ?"), {key});
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    return scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
               .toInt()
        > 0;
}

QStringList columnNames(const QSqlDatabase &db, const QString &table)
{
    QStringList names;
    QSqlQuery q = exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

static std::atomic<int> s_savepointCounter{0};

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db), m_name(QStringLiteral("rw_sp_%1").arg(++s_savepointCounter))
{
    run(m_db, QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!m_open)
        return;
    run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_open = false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

} // namespace rw::sql
