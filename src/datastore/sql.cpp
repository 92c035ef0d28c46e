#include "sql.h"

#include "preparedinsert.h"

#include "ddl.h"
#include "dialect.h"
#include "schema.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <algorithm>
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

// A server reports a five-character SQLSTATE as the native code; SQLite a
// result code of at most four digits.
static bool hasSqlState(const QSqlError &e)
{
    return e.nativeErrorCode().size() == 5;
}

bool SqlError::isConstraint() const
{
    if (hasSqlState(error))
        return error.nativeErrorCode().startsWith(QLatin1String("23"));
    // SQLITE_CONSTRAINT is 19; the driver reports the primary result code.
    return error.nativeErrorCode() == QLatin1String("19") || text().contains(QLatin1String("constraint failed"));
}

bool SqlError::isUniqueViolation() const
{
    if (hasSqlState(error))
        return error.nativeErrorCode() == QLatin1String("23505");
    return text().contains(QLatin1String("UNIQUE constraint failed"))
        || text().contains(QLatin1String("PRIMARY KEY must be unique"));
}

bool SqlError::isBusy() const
{
    if (hasSqlState(error))
        return error.nativeErrorCode() == QLatin1String("55P03"); // lock not available
    return error.nativeErrorCode() == QLatin1String("5") || error.nativeErrorCode() == QLatin1String("6")
        || text().contains(QLatin1String("database is locked"));
}

bool SqlError::isRetryable() const
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("40001") || code == QLatin1String("40P01");
}

bool SqlError::isConnectionLost() const
{
    const QString code = error.nativeErrorCode();
    if (hasSqlState(error))
        return code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"));
    // libpq's own words when the server went away without a state. (SQLite
    // reports ordinary statement failures as connection errors: the type
    // says nothing.)
    const QString t = error.text();
    return t.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive)
        || t.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive)
        || t.contains(QLatin1String("terminating connection"), Qt::CaseInsensitive)
        || t.contains(QLatin1String("could not connect to server"), Qt::CaseInsensitive)
        || t.contains(QLatin1String("connection to server"), Qt::CaseInsensitive);
}

QString SqlError::constraintName() const
{
    if (error.nativeErrorCode() == QLatin1String("23502")) {
        // A server names the column of an empty required field.
        static const QRegularExpression column(QStringLiteral("column \"([^\"]+)\""));
        const auto m = column.match(text());
        return m.hasMatch() ? QStringLiteral("required_") + m.captured(1) : QString();
    }
    if (hasSqlState(error)) {
        static const QRegularExpression named(QStringLiteral("constraint \"([^\"]+)\""));
        const auto m = named.match(text());
        return m.hasMatch() ? m.captured(1) : QString();
    }
    static const QRegularExpression re(QStringLiteral("constraint failed: (.*)$"));
    const auto m = re.match(text());
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// How deep each server connection (by its driver) is in Transactions: the
// outermost one begins and ends the server's transaction.
static QMutex s_depthMutex;
static QHash<const QSqlDriver *, int> s_serverDepth;

static int changeDepth(const QSqlDatabase &db, int delta)
{
    QMutexLocker lock(&s_depthMutex);
    int &depth = s_serverDepth[db.driver()];
    depth += delta;
    if (depth <= 0)
        s_serverDepth.remove(db.driver());
    return depth;
}

static bool inServerTransaction(const QSqlDriver *driver)
{
    QMutexLocker lock(&s_depthMutex);
    return s_serverDepth.value(driver) > 0;
}

static void runOn(const QSqlDriver *driver, const QString &statement)
{
    QSqlQuery q(driver->createResult());
    if (!q.exec(statement))
        throw SqlError(q.lastError(), statement);
}

// A statement that fails on a server spoils the whole transaction it runs
// in; in SQLite only the statement is undone and the rule may go on (try the
// next bridle number, report the clash and carry on). Inside a transaction a
// server's writes therefore run under a savepoint of their own.
template<typename Run>
static void asOneStatement(const QSqlDriver *driver, const QString &statement, Run run)
{
    const QString head = statement.trimmed().left(7).toUpper();
    const bool write = !head.startsWith(QLatin1String("SELECT")) && !head.startsWith(QLatin1String("WITH"));
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL || !write || !inServerTransaction(driver)) {
        run();
        return;
    }
    runOn(driver, QStringLiteral("SAVEPOINT rw_statement"));
    try {
        run();
    } catch (...) {
        try {
            runOn(driver, QStringLiteral("ROLLBACK TO SAVEPOINT rw_statement"));
            runOn(driver, QStringLiteral("RELEASE SAVEPOINT rw_statement"));
        } catch (...) {
        }
        throw;
    }
    runOn(driver, QStringLiteral("RELEASE SAVEPOINT rw_statement"));
}

QSqlQuery prepare(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    // A server's forward-only result is fetched row by row and lost when
    // another statement runs before it is read to the end; rules read one
    // query while they run others, so a server's results come whole.
    q.setForwardOnly(!dialect::isServer(db));
    if (!q.prepare(dialect::isServer(db) ? dialect::forServer(statement) : statement))
        throw SqlError(q.lastError(), statement);
    return q;
}

// A number goes to a server as text of no stated type, which the server
// reads as the type the statement needs there: 1 into a logical field is
// true, into a number field 1. (The driver would otherwise send a typed
// integer, which a logical field refuses.)
static QVariant serverValue(const QVariant &v)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return v;
    }
}

void execPrepared(QSqlQuery &query, const QVariantList &values)
{
    // A NUL inside a text would hide the rest of it from the width checks
    // (and from every reader): such a text is never stored.
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw SqlError(QSqlError(kNulRefused, kNulRefused, QSqlError::StatementError), query.lastQuery());
    }
    const bool server = query.driver() && query.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, server ? serverValue(values.at(i)) : values.at(i));
    asOneStatement(query.driver(), query.lastQuery(), [&] {
        if (!query.exec())
            throw SqlError(query.lastError(), query.lastQuery());
    });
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
    asOneStatement(db.driver(), statement, [&] {
        QSqlQuery q(db);
        if (!q.exec(dialect::isServer(db) ? dialect::forServer(statement) : statement))
            throw SqlError(q.lastError(), statement);
    });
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

// An empty text written into a date or time field means no value; a server's
// date and time fields hold no empty text.
static QVariant serverFieldValue(const schema::FieldDef &f, const QVariant &v)
{
    const bool dateOrTime =
        f.type == schema::FieldType::Date || f.type == schema::FieldType::Time || f.type == schema::FieldType::Timestamp;
    if (dateOrTime && v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return QVariant();
    return v;
}

PreparedInsert::PreparedInsert(const QSqlDatabase &db, const QString &table, const QStringList &fields)
    : m_server(dialect::isServer(db))
{
    const schema::TableDef *def = schema::table(table);
    QStringList cols;
    QStringList marks;
    for (const QString &name : fields) {
        const schema::FieldDef *f = def ? &schemaField(*def, name) : nullptr;
        m_fields << f;
        cols << ddl::quoted(f ? f->name : name);
        marks << QStringLiteral("?");
    }
    QString statement = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(ddl::quoted(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(ddl::quoted(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // A server gives the new key back from the statement itself.
    const QString autoInc = def ? def->autoIncField() : QString();
    if (m_server && !autoInc.isEmpty()) {
        statement += QStringLiteral(" RETURNING ") + ddl::quoted(autoInc);
        m_returnsKey = true;
    }
    m_query = prepare(db, statement);
}

qint64 PreparedInsert::insert(const QVariantList &values)
{
    if (values.size() != m_fields.size())
        throw std::invalid_argument("PreparedInsert: one value per field");
    QVariantList binds = values;
    if (m_server) {
        for (int i = 0; i < binds.size(); ++i) {
            if (m_fields.at(i))
                binds[i] = serverFieldValue(*m_fields.at(i), binds.at(i));
        }
    }
    execPrepared(m_query, binds);
    qint64 key = 0;
    if (!m_server)
        key = m_query.lastInsertId().toLongLong();
    else if (m_returnsKey && m_query.next())
        key = m_query.value(0).toLongLong();
    // Done with this row: the statement stays prepared for the next one.
    m_query.finish();
    return key;
}

qint64 insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &values)
{
    return PreparedInsert(db, table, values.keys()).insert(values.values());
}

void update(const QSqlDatabase &db, const QString &table, const QVariantMap &changes, const QString &where,
            const QVariantList &whereValues)
{
    if (changes.isEmpty())
        return;
    const schema::TableDef &def = schema::tableRef(table);
    QStringList sets;
    QVariantList binds;
    const bool server = dialect::isServer(db);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const schema::FieldDef &f = schemaField(def, it.key());
        sets << ddl::quoted(f.name) + QStringLiteral(" = ?");
        binds << (server ? serverFieldValue(f, it.value()) : it.value());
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

void updateIntegersByKey(const QSqlDatabase &db, const QString &table, const QString &keyField,
                         const QStringList &fields, const QList<QVariantList> &rows)
{
    constexpr int kBatch = 250;
    const schema::TableDef &def = schema::tableRef(table);
    const QString name = ddl::quoted(def.name);
    // The values' columns are named column1, column2, ... on both engines.
    QStringList sets;
    for (int i = 0; i < fields.size(); ++i)
        sets << ddl::quoted(schemaField(def, fields.at(i)).name) + QStringLiteral(" = v.column%1").arg(i + 2);
    QStringList casts;
    for (int i = 0; i <= fields.size(); ++i)
        casts << QStringLiteral("CAST(? AS INTEGER)");
    const QString tuple = QLatin1Char('(') + casts.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (int from = 0; from < rows.size(); from += kBatch) {
        const int count = int(std::min<qsizetype>(kBatch, rows.size() - from));
        QStringList tuples(count, tuple);
        QVariantList values;
        values.reserve(count * (fields.size() + 1));
        for (int r = from; r < from + count; ++r)
            values += rows.at(r);
        exec(db, QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %1.%4 = v.column1")
                     .arg(name, sets.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")),
                          ddl::quoted(schemaField(def, keyField).name)),
             values);
    }
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    if (dialect::isServer(db))
        return scalar(db, QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                         "AND table_type = 'BASE TABLE' AND table_name = ?"),
                      {table})
                   .toInt()
            > 0;
    return scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
               .toInt()
        > 0;
}

bool viewExists(const QSqlDatabase &db, const QString &view)
{
    if (dialect::isServer(db))
        return scalar(db, QStringLiteral("SELECT count(*) FROM information_schema.views WHERE table_schema = current_schema() "
                                         "AND table_name = ?"),
                      {view})
                   .toInt()
            > 0;
    return scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = ?"), {view}).toInt()
        > 0;
}

QStringList columnNames(const QSqlDatabase &db, const QString &table)
{
    QStringList names;
    QSqlQuery q = dialect::isServer(db)
        ? exec(db, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                  "AND table_name = ? ORDER BY ordinal_position"),
               {table})
        : exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

static std::atomic<int> s_savepointCounter{0};

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db), m_name(QStringLiteral("rw_sp_%1").arg(++s_savepointCounter))
{
    if (dialect::isServer(m_db)) {
        m_outermost = changeDepth(m_db, +1) == 1;
        try {
            runOn(m_db.driver(), m_outermost ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + m_name);
        } catch (...) {
            changeDepth(m_db, -1);
            throw;
        }
        return;
    }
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
    if (dialect::isServer(m_db)) {
        if (m_outermost) {
            // A failed commit has ended the transaction all the same.
            m_open = false;
            changeDepth(m_db, -1);
            runOn(m_db.driver(), QStringLiteral("COMMIT"));
            return;
        }
        runOn(m_db.driver(), QStringLiteral("RELEASE SAVEPOINT ") + m_name);
        m_open = false;
        changeDepth(m_db, -1);
        return;
    }
    run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_open = false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (dialect::isServer(m_db)) {
        changeDepth(m_db, -1);
        if (m_outermost) {
            runOn(m_db.driver(), QStringLiteral("ROLLBACK"));
            return;
        }
        runOn(m_db.driver(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
        runOn(m_db.driver(), QStringLiteral("RELEASE SAVEPOINT ") + m_name);
        return;
    }
    run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

} // namespace rw::sql
