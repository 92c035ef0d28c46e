/*
 * Copies a show database between the data folder's SQLite file and a PostgreSQL server. Going to
 * the server, the file is opened read-only, the server must be reachable, empty and the file's
 * layout complete; then one server transaction lays down a new database and copies every table
 * into it. Coming from the server, the folder must hold no show database and the server's layout
 * must be complete; then a new file is created while the server is read under one read-only
 * snapshot. Both directions share copyTables, which batches inserts, converts values for SQLite
 * and moves server key sequences past the copied keys.
 */
#include "storecopy.h"

#include "connection.h"
#include "databasefile.h"
#include "ddl.h"
#include "dialect.h"
#include "formats.h"
#include "newdatabase.h"
#include "schema.h"
#include "sql.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <atomic>

namespace rw::storecopy {

namespace {

// Numbers each connection name so that two live ServerConnections never share a name in Qt's
// connection registry; atomic so concurrent increments still give distinct numbers.
std::atomic<int> s_counter{0};

// A connection to the server of a setting, closed and removed when it goes.
class ServerConnection {
public:
    // A failed open does not throw: it is kept in m_error, preferring the driver's own text and
    // falling back to Qt's when that is empty, and callers check ok() before using db().
    explicit ServerConnection(const StoreSetting &setting)
        : m_name(QStringLiteral("rw_storecopy_%1").arg(++s_counter))
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(dialect::kServerDriver, m_name);
        setting.applyTo(d);
        if (!d.open()) {
            const QSqlError e = d.lastError();
            m_error = QStringLiteral("The database server cannot be reached: ")
                      + (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
        }
    }
    // The inner block ends the local handle before removeDatabase, since Qt warns and keeps the
    // connection when a handle to it is still alive.
    ~ServerConnection()
    {
        {
            QSqlDatabase d = QSqlDatabase::database(m_name, false);
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would remove the same named connection a second time when it went.
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

    // Passing false fetches the registered connection without trying to open it again.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// Names come in the order of table.fields; copyTables relies on that to pair each selected column
// with its FieldDef by index.
QStringList fieldNames(const schema::TableDef &table)
{
    QStringList names;
    for (const schema::FieldDef &f : table.fields)
        names << f.name;
    return names;
}

// The tables of a show database whose layout lacks a table or field of
// this version, named for the user; empty when every one is there.
QStringList missingParts(const QSqlDatabase &db)
{
    // A missing table is listed by its name alone, a missing field as Table.field; fields are
    // matched case-insensitively.
    QStringList missing;
    for (const schema::TableDef &t : schema::permanentTables()) {
        if (!sql::tableExists(db, t.name)) {
            missing << t.name;
            continue;
        }
        const QStringList present = sql::columnNames(db, t.name);
        for (const QString &f : fieldNames(t)) {
            if (!present.contains(f, Qt::CaseInsensitive))
                missing << t.name + QLatin1Char('.') + f;
        }
    }
    return missing;
}

// A value read from the server as the SQLite file keeps it: dates, times
// and timestamps as ISO text, logicals as 0 or 1.
QVariant forSqlite(const schema::FieldDef &field, const QVariant &v)
{
    // NULL stays NULL so that an absent value is not turned into 0 or ''.
    if (v.isNull())
        return v;
    switch (field.type) {
    case schema::FieldType::Date:
        return formats::isoDate(v.toDate());
    case schema::FieldType::Time:
        return formats::isoTime(v.toTime());
    case schema::FieldType::Timestamp:
        return formats::isoTimestamp(v.toDateTime());
    case schema::FieldType::Logical:
        return v.toBool() ? 1 : 0;
    case schema::FieldType::Short:
    case schema::FieldType::Long:
    case schema::FieldType::AutoInc:
        return v.toLongLong();
    case schema::FieldType::Number:
    case schema::FieldType::Money:
        return v.toDouble();
    case schema::FieldType::Alpha:
        return v.toString();
    }
    // A type outside the switch passes through unchanged.
    return v;
}

// Copies every permanent table from `from` into `to`, which holds a newly
// laid down database; inside the caller's transaction.
QList<QPair<QString, qint64>> copyTables(const QSqlDatabase &from, const QSqlDatabase &to)
{
    // Values bound for the server go as the driver read them; only values bound for the SQLite
    // file pass through forSqlite.
    const bool toServer = dialect::isServer(to);
    QList<QPair<QString, qint64>> counts;
    // The new database's placeholder preferences give way to the copied ones.
    sql::run(to, QStringLiteral("DELETE FROM Preferences"));
    for (const schema::TableDef &t : schema::permanentTables()) {
        const QStringList names = fieldNames(t);
        QStringList quoted;
        for (const QString &n : names)
            quoted << ddl::quoted(n);
        // Rows go in batches of a few hundred per statement: a server answers
        // once per batch rather than once per row. (Both engines take well
        // over 30,000 bound values in one statement.)
        const int perBatch = std::clamp(30000 / int(names.size()), 1, 500);
        QStringList marks;
        marks.fill(QStringLiteral("?"), names.size());
        // With three fields the tuple reads (?,?,?), repeated once per row of the batch.
        const QString tuple = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        // Builds the statement for any row count, so the final partial batch gets one whose
        // placeholders match its size.
        const auto insertOf = [&](int count) {
            return sql::prepare(to, QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                        .arg(ddl::quoted(t.name), quoted.join(QLatin1Char(',')),
                                             QStringList(count, tuple).join(QLatin1Char(','))));
        };
        // The full-batch statement is prepared once and reused. With 40 fields perBatch is
        // 30000/40 = 750, clamped to 500 rows (20,000 values); with 100 fields it is 300 rows.
        QSqlQuery insert = insertOf(perBatch);
        // Columns are selected by name in schema order, so position i matches t.fields.at(i)
        // whatever order the source keeps them in.
        QSqlQuery rows = sql::exec(from, QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QLatin1Char(',')),
                                                                                ddl::quoted(t.name)));
        qint64 count = 0;
        int inBatch = 0;
        QVariantList values;
        // Holds one batch flattened row after row; it is cleared after each full batch runs.
        values.reserve(names.size() * perBatch);
        while (rows.next()) {
            for (int i = 0; i < names.size(); ++i)
                values << (toServer ? rows.value(i) : forSqlite(t.fields.at(i), rows.value(i)));
            ++count;
            if (++inBatch == perBatch) {
                sql::execPrepared(insert, values);
                values.clear();
                inBatch = 0;
            }
        }
        // Leftover rows get their own statement: 1,234 rows at 500 a batch are two full batches,
        // then one of 234 rows.
        if (inBatch > 0) {
            QSqlQuery rest = insertOf(inBatch);
            sql::execPrepared(rest, values);
        }
        // next() also stops on a read error, so the error is checked after the loop and thrown,
        // which keeps the caller from reaching its commit.
        if (rows.lastError().isValid())
            throw sql::SqlError(rows.lastError());
        // Keys drawn on the server after the copy go on past the highest
        // copied one (SQLite's own counter does so by itself).
        if (toServer) {
            for (const schema::FieldDef &f : t.fields) {
                if (f.type != schema::FieldType::AutoInc)
                    continue;
                // COALESCE gives 0 for an empty table, which skips setval and leaves the sequence
                // where it started.
                const qint64 highest =
                    sql::scalar(to, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(ddl::quoted(f.name), ddl::quoted(t.name)))
                        .toLongLong();
                // With is_called true the next key drawn is highest + 1: after copying keys up to
                // 57, the server draws 58.
                if (highest > 0)
                    sql::exec(to, QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, true)"),
                              {ddl::quoted(t.name), f.name, highest});
            }
        }
        // Counts go out in the order of permanentTables.
        counts.append({t.name, count});
    }
    return counts;
}

// Counts tables in the connection's current schema only; any one there makes the target count as
// not empty.
int serverTableCount(const QSqlDatabase &db)
{
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                          "WHERE table_schema = current_schema()"))
        .toInt();
}

} // namespace

// Each check runs before anything is written: the file must exist and be a show database, open
// read-only, the server must be reachable, the file's layout complete and the server database
// empty. Every failure returns ok false with an error and no row counts.
Outcome copyToServer(const DataPaths &paths, const StoreSetting &target)
{
    Outcome out;
    const QString file = paths.showDatabaseFile();
    const databasefile::Inspection found = databasefile::inspect(file);
    if (found.state == databasefile::State::Missing) {
        out.error = QStringLiteral("There is no show database to copy in %1").arg(QDir::toNativeSeparators(paths.dataFolder));
        return out;
    }
    if (found.state == databasefile::State::Foreign) {
        out.error = found.reason;
        return out;
    }
    // Read only: the file is left exactly as it was.
    sql::ScopedConnection source(file, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"), true);
    if (!source.ok()) {
        out.error = QStringLiteral("Cannot open the show database %1: %2").arg(QDir::toNativeSeparators(file), source.error());
        return out;
    }
    ServerConnection server(target);
    if (!server.ok()) {
        out.error = server.error();
        return out;
    }
    try {
        const QStringList missing = missingParts(source.db());
        if (!missing.isEmpty()) {
            out.error = QStringLiteral("The show database %1 has an older layout (it lacks %2). Start Ringwell on it"
                                       " once to bring it up to date, then copy it.")
                            .arg(QDir::toNativeSeparators(file), missing.join(QStringLiteral(", ")));
            return out;
        }
        if (serverTableCount(server.db()) > 0) {
            out.error = QStringLiteral("The database %1 is not empty; a show database is copied only into an empty"
                                       " one. It has been left as it is.")
                            .arg(target.database);
            return out;
        }
        // Laying down and copying share one transaction; an exception skips commit, so nothing
        // laid down is kept.
        sql::Transaction tx(server.db());
        layDownNewDatabase(server.db());
        out.rows = copyTables(source.db(), server.db());
        tx.commit();
    } catch (const sql::SqlError &e) {
        // Counts are cleared so that partial progress is not reported alongside a failure.
        out.rows.clear();
        out.error = (e.isConnectionLost() ? QStringLiteral("The database server cannot be reached: ")
                                          : QStringLiteral("Nothing has been copied: "))
                    + e.text();
        return out;
    }
    out.ok = true;
    return out;
}

// The file must be missing; a foreign or read-only file reports the inspection's own reason, and
// any other state means a show database is already there.
Outcome copyFromServer(const StoreSetting &source, const DataPaths &paths)
{
    Outcome out;
    const QString file = paths.showDatabaseFile();
    const databasefile::Inspection found = databasefile::inspect(file);
    if (found.state != databasefile::State::Missing) {
        out.error = found.state == databasefile::State::Foreign || found.state == databasefile::State::ReadOnly
                        ? found.reason
                        : QStringLiteral("The data folder already holds a show database (%1); a show database is"
                                         " copied only into a data folder without one. It has been left as it is.")
                              .arg(QDir::toNativeSeparators(file));
        return out;
    }
    ServerConnection server(source);
    if (!server.ok()) {
        out.error = server.error();
        return out;
    }
    try {
        // The server's layout is checked before any file is created, so a database of another
        // layout leaves the folder untouched.
        const QStringList missing = missingParts(server.db());
        if (!missing.isEmpty()) {
            out.error = QStringLiteral("The database %1 is not a show database of this version of Ringwell (it lacks"
                                       " %2).")
                            .arg(source.database, missing.join(QStringLiteral(", ")));
            return out;
        }
    } catch (const sql::SqlError &e) {
        out.error = QStringLiteral("The database server cannot be reached: ") + e.text();
        return out;
    }
    // The server's rows are read in one transaction so that the copy is of
    // one moment even while desks go on working.
    QString reason;
    // createNew hands the callback the new SQLite database; on failure it returns false with
    // *reason filled in and the copy counts are discarded.
    const bool made = databasefile::createNew(file, &reason, [&](const QSqlDatabase &to) {
        // The snapshot is started with plain SQL on the server connection, separately from the
        // SQLite transaction; REPEATABLE READ keeps every table read at the same moment.
        sql::run(server.db(), QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        try {
            sql::Transaction tx(to);
            out.rows = copyTables(server.db(), to);
            tx.commit();
        } catch (...) {
            // An error while rolling back is swallowed so that the original exception is what gets
            // rethrown to createNew.
            try {
                sql::run(server.db(), QStringLiteral("ROLLBACK"));
            } catch (const sql::SqlError &) {
            }
            throw;
        }
        // The server snapshot ends only after the SQLite transaction has committed.
        sql::run(server.db(), QStringLiteral("COMMIT"));
    });
    if (!made) {
        out.rows.clear();
        out.error = reason;
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace rw::storecopy
