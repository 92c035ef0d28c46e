#include "datastore.h"

#include "databasefile.h"
#include "ddl.h"
#include "dialect.h"
#include "newdatabase.h"
#include "schema.h"
#include "schemacheck.h"
#include "sql.h"
#include "startupmaintenance.h"
#include "validation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace rw {

namespace {

std::atomic<int> s_connectionCounter{0};

// The integrity failure box of start-up. An index problem can be mended with
// the index repair program, so it points at the help; anything else halts.
QString integrityMessage(const QString &table, const QString &engineMessage)
{
    const QString head = engineMessage.left(18);
    const bool repairable =
        head == QLatin1String("Index is out of da") || head == QLatin1String("A component named ");
    return QStringLiteral("DataModule") + kCrLf + QStringLiteral("Integrity check failed for: ") + table + kCrLf
        + engineMessage + kCrLf
        + (repairable ? QStringLiteral("Use the Help button for possible solutions")
                      : QStringLiteral("TheProgram will now halt"));
}

} // namespace

DataStore::DataStore(Prompts &prompts, const Clock &clock)
    : m_prompts(prompts), m_clock(clock)
{
    const int n = ++s_connectionCounter;
    m_connectionName = n == 1 ? QStringLiteral("dbRingwell") : QStringLiteral("dbRingwell#%1").arg(n);
}

DataStore::~DataStore()
{
    close();
}

QSqlDatabase DataStore::db() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void DataStore::close()
{
    if (m_open)
        QFile::remove(m_paths.sessionMarkerFile());
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase d = QSqlDatabase::database(m_connectionName, false);
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    for (const auto &file : m_companions)
        file->close();
    m_open = false;
}

bool DataStore::open(const DataPaths &paths, QString *failure)
{
    QString reason;
    auto fail = [&](const QString &why) {
        if (failure)
            *failure = why;
        close();
        return false;
    };

    // Batch-deletion answers start off.
    m_state.classDeleteYesToAll = false;
    m_state.showDeleteYesToAll = false;

    m_paths = paths;
    if (!m_paths.ensureFolders(&reason)) {
        m_prompts.error(reason);
        return fail(reason);
    }

    m_state.zeroTime = QTime(0, 0);
    m_state.sectionSet = validation::sectionSet();

    // A session that did not end cleanly may have left indexes behind their
    // tables: then every table and index is checked in full. Otherwise the
    // check is that every table is there and readable, which keeps the start
    // quick on a large database.
    const bool interrupted = QFileInfo::exists(m_paths.sessionMarkerFile());
    if (!connect(&reason))
        return fail(reason);
    m_fullCheckDone = interrupted;
    if (!activateTables(interrupted, &reason))
        return fail(reason);

    try {
        if (!checkSchema(true, &reason))
            return fail(reason);
        startup::applyFirstUsePreferences(db());
        readPreferences();
        // The show can still be run when a companion file (the test library)
        // cannot be opened: it has told the user and stays closed.
        for (const auto &file : m_companions)
            file->open(m_paths, m_prompts);
        startup::repairRegisters(*this);
        startup::convertDataVersions(*this);
        startup::upgradeSchema(db());
        startup::storeKeyNullsAsEmpty(db(), m_prompts);
        ensureLookupViews(db());
        if (!checkSchema(false, &reason))
            return fail(reason);
        readPreferences();
    } catch (const sql::SqlError &e) {
        reason = QStringLiteral("The show database could not be prepared:") + kCrLf + e.text();
        m_prompts.error(reason);
        return fail(reason);
    }
    QFile marker(m_paths.sessionMarkerFile());
    if (marker.open(QIODevice::WriteOnly))
        marker.write(QByteArray::number(QCoreApplication::applicationPid()));
    m_open = true;
    return true;
}

// The message of a server that cannot be reached, in the words the user
// sees whenever the connection is lost.
static QString unreachable(const QString &detail)
{
    return QStringLiteral("The database server cannot be reached: ") + detail.trimmed();
}

bool DataStore::connectServer(QString *failure)
{
    const StoreSetting &s = m_storeSetting;
    QSqlDatabase d = QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false)
                                                              : QSqlDatabase::addDatabase(dialect::kServerDriver,
                                                                                          m_connectionName);
    s.applyTo(d);
    if (!d.open()) {
        *failure = unreachable(d.lastError().databaseText().isEmpty() ? d.lastError().text() : d.lastError().databaseText());
        m_prompts.error(*failure);
        return false;
    }
    try {
        // A database without our tables is laid down when it is empty, and
        // refused when it holds another program's tables.
        if (!sql::tableExists(d, QStringLiteral("Shows")) || !sql::tableExists(d, QStringLiteral("Preferences"))) {
            const int tables = sql::scalar(d, QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                                             "WHERE table_schema = current_schema()"))
                                   .toInt();
            if (tables > 0) {
                *failure = QStringLiteral("The database %1 is not a Ringwell show database (it holds other tables)."
                                          " It has been left as it is.")
                               .arg(s.database);
                m_prompts.error(*failure);
                return false;
            }
            layDownNewDatabase(d);
        }
    } catch (const sql::SqlError &e) {
        *failure = e.isConnectionLost() ? unreachable(e.text())
                                        : QStringLiteral("Cannot prepare the show database %1:%2%3").arg(s.database, kCrLf, e.text());
        m_prompts.error(*failure);
        return false;
    }
    return true;
}

bool DataStore::connect(QString *failure)
{
    if (m_storeSetting.isServer())
        return connectServer(failure);
    const QString file = m_paths.showDatabaseFile();
    // Nothing is written, and no permission changed, before the file is
    // known to be ours.
    const databasefile::Inspection found = databasefile::inspect(file);
    if (found.state == databasefile::State::Foreign || found.state == databasefile::State::ReadOnly) {
        *failure = found.reason;
        m_prompts.error(*failure);
        return false;
    }
    if (found.state == databasefile::State::Missing) {
        const QStringList older = databasefile::olderFormatTables(m_paths.dataFolder);
        if (!older.isEmpty()) {
            if (m_olderFolderOffer)
                m_olderFolderAccepted = m_olderFolderOffer(m_paths.dataFolder, older);
            else
                m_prompts.information(databasefile::olderFormatNotice(m_paths.dataFolder, older));
        }
        if (!databasefile::createNew(file, failure)) {
            m_prompts.error(*failure);
            return false;
        }
    }
    QSqlDatabase d = QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false)
                                                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                                          m_connectionName);
    d.setDatabaseName(file);
    // Never create the file here: a database appears only complete, by rename.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!QFileInfo::exists(file) || !d.open()) {
        *failure = QStringLiteral("Cannot open the show database %1:%2%3").arg(file, kCrLf, d.lastError().text());
        m_prompts.error(*failure);
        return false;
    }
    try {
        sql::run(d, QStringLiteral("PRAGMA journal_mode=WAL"));
        // A result or entry the user saw stored survives a power cut; bulk
        // work runs in single transactions, so this costs one wait per
        // operation rather than per row.
        sql::run(d, QStringLiteral("PRAGMA synchronous=FULL"));
        // Checkpoints (each waits for the disk) every 10,000 pages (40 MB of
        // log) rather than every 1,000, so that a run of entries does not
        // stall; the log is reused, not cut back, and goes when the program
        // closes.
        sql::run(d, QStringLiteral("PRAGMA wal_autocheckpoint=10000"));
        sql::run(d, QStringLiteral("PRAGMA foreign_keys=OFF"));
        if (found.needsStamp) {
            sql::run(d, QStringLiteral("PRAGMA application_id=%1").arg(databasefile::kApplicationId));
            sql::run(d, QStringLiteral("PRAGMA user_version=%1").arg(databasefile::kLayoutVersion));
        }
    } catch (const sql::SqlError &e) {
        *failure = QStringLiteral("Cannot prepare the show database %1:%2%3").arg(file, kCrLf, e.text());
        m_prompts.error(*failure);
        return false;
    }
    return true;
}

// The names of the tables the database holds, in one query (a server
// answers each query over the network).
static QSet<QString> tableNames(const QSqlDatabase &db)
{
    QSqlQuery q = dialect::isServer(db)
        ? sql::exec(db, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                                       "AND table_type = 'BASE TABLE'"))
        : sql::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString());
    return names;
}

bool DataStore::activateTables(bool fullCheck, QString *failure)
{
    const QSqlDatabase d = db();
    QString tableName;
    QString engineMessage;
    const QList<schema::TableDef> &tables = schema::permanentTables();
    try {
        const QSet<QString> existing = tableNames(d);
        for (int i = 0; i < tables.size(); ++i) {
            const schema::TableDef &t = tables.at(i);
            if (fullCheck && m_progress)
                m_progress(i, int(tables.size()), t.name);
            if (t.name == QLatin1String("TableOfEmails")) {
                // A work table of the e-mail run: made afresh when missing.
                if (!existing.contains(t.name))
                    recreateWorkTable(d, t.name);
                continue;
            }
            if (!existing.contains(t.name)) {
                tableName = t.name;
                engineMessage = QStringLiteral("Table does not exist: ") + t.name;
                break;
            }
            // Reading a row proves the table can be opened. The full check
            // covers the table with all its indexes; an index whose entries
            // no longer match its table is reported as out of date.
            sql::exec(d, QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(ddl::quoted(t.name)));
            if (!fullCheck)
                continue;
            const QString check = checkTableInFull(t.name);
            if (!check.isEmpty()) {
                tableName = t.name;
                engineMessage = check;
                break;
            }
        }
        if (fullCheck && m_progress)
            m_progress(int(tables.size()), int(tables.size()), QString());
    } catch (const sql::SqlError &e) {
        if (tableName.isEmpty())
            tableName = QStringLiteral("ringwell.sqlite");
        engineMessage = e.text();
    }
    if (tableName.isEmpty())
        return true;
    reportIntegrityFailure(tableName, engineMessage, failure);
    return false;
}

QString DataStore::checkTableInFull(const QString &table) const
{
    // A server keeps its tables and indexes whole itself.
    if (dialect::isServer(db()))
        return {};
    const QString check =
        sql::scalar(db(), QStringLiteral("PRAGMA integrity_check(%1)").arg(ddl::quoted(table))).toString();
    if (check == QLatin1String("ok"))
        return {};
    return check.contains(QLatin1String("index"), Qt::CaseInsensitive) ? QStringLiteral("Index is out of date: ") + check
                                                                       : check;
}

QString DataStore::checkInFull()
{
    const QList<schema::TableDef> &tables = schema::permanentTables();
    QStringList problems;
    try {
        for (int i = 0; i < tables.size(); ++i) {
            if (m_progress)
                m_progress(i, int(tables.size()) + 1, tables.at(i).name);
            const QString check = checkTableInFull(tables.at(i).name);
            if (!check.isEmpty())
                problems << tables.at(i).name + QStringLiteral(": ") + check;
        }
        if (m_progress)
            m_progress(int(tables.size()), int(tables.size()) + 1, QStringLiteral("ringwell.sqlite"));
        // The pages of the whole file, catalogue and free pages included.
        const QString whole = dialect::isServer(db())
            ? QStringLiteral("ok")
            : sql::scalar(db(), QStringLiteral("PRAGMA integrity_check")).toString();
        if (whole != QLatin1String("ok") && problems.isEmpty())
            problems << QStringLiteral("ringwell.sqlite: ") + whole;
        for (const schemacheck::Finding &f : schemacheck::compare(db()))
            problems << f.detail;
    } catch (const sql::SqlError &e) {
        problems << e.text();
    }
    if (m_progress)
        m_progress(int(tables.size()) + 1, int(tables.size()) + 1, QString());
    return problems.join(kCrLf);
}

bool DataStore::checkSchema(bool beforeUpgrade, QString *failure)
{
    schemacheck::Options options;
    options.allowMissingUpgradeFields = beforeUpgrade;
    const QList<schemacheck::Finding> findings = schemacheck::compare(db(), options);
    for (const schemacheck::Finding &f : findings) {
        if (!f.repairable()) {
            reportIntegrityFailure(f.table, f.detail, failure);
            return false;
        }
    }
    if (findings.isEmpty())
        return true;
    schemacheck::repair(db(), findings);
    QStringList lines;
    for (const schemacheck::Finding &f : findings)
        lines << f.detail;
    m_prompts.warning(QStringLiteral("The show database did not match its description and has been repaired:") + kCrLf
                      + lines.join(kCrLf));
    return true;
}

void DataStore::reportIntegrityFailure(const QString &table, const QString &engineMessage, QString *failure)
{
    const QString text = integrityMessage(table, engineMessage);
    m_prompts.ask({MessageKind::Error, {}, text, Button::Ok | Button::Help, kIntegrityHelpTopic});
    *failure = text;
}

void DataStore::readPreferences()
{
    m_state.preferences = preferences::read(db());
}

void DataStore::setEditState(const QString &table, const QString &state)
{
    if (state.isEmpty() || state == QLatin1String("Browse"))
        m_editStates.remove(table);
    else
        m_editStates.insert(table, state);
}

QString DataStore::editState(const QString &table) const
{
    return m_editStates.value(table, QStringLiteral("Browse"));
}

} // namespace rw
