#include "datastore.h"

#include "ddl.h"
#include "newdatabase.h"
#include "schema.h"
#include "sql.h"
#include "startupmaintenance.h"
#include "validation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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
    m_testLibrary.close();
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
        startup::applyFirstUsePreferences(db());
        readPreferences();
        // The show can still be run when the library cannot be opened: the
        // library has told the user and stays closed.
        m_testLibrary.open(m_paths, m_prompts);
        startup::repairRegisters(*this);
        startup::convertDataVersions(*this);
        startup::upgradeSchema(db());
        ensureLookupViews(db());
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

bool DataStore::connect(QString *failure)
{
    const QString file = m_paths.showDatabaseFile();
    const bool isNew = !QFileInfo::exists(file);
    QSqlDatabase d = QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false)
                                                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                                          m_connectionName);
    d.setDatabaseName(file);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open()) {
        *failure = QStringLiteral("Cannot open the show database %1:%2%3").arg(file, kCrLf, d.lastError().text());
        m_prompts.error(*failure);
        return false;
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    try {
        sql::run(d, QStringLiteral("PRAGMA journal_mode=WAL"));
        sql::run(d, QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Checkpoints (each waits for the disk) every 10,000 pages (40 MB of
        // log) rather than every 1,000, so that a run of entries does not
        // stall; the log is reused, not cut back, and goes when the program
        // closes.
        sql::run(d, QStringLiteral("PRAGMA wal_autocheckpoint=10000"));
        sql::run(d, QStringLiteral("PRAGMA foreign_keys=OFF"));
        if (isNew)
            layDownNewDatabase(d);
    } catch (const sql::SqlError &e) {
        *failure = QStringLiteral("Cannot prepare the show database %1:%2%3").arg(file, kCrLf, e.text());
        m_prompts.error(*failure);
        return false;
    }
    return true;
}

bool DataStore::activateTables(bool fullCheck, QString *failure)
{
    const QSqlDatabase d = db();
    QString tableName;
    QString engineMessage;
    try {
        for (const schema::TableDef &t : schema::permanentTables()) {
            if (t.name == QLatin1String("TableOfEmails")) {
                // A work table of the e-mail run: made afresh when missing.
                if (!sql::tableExists(d, t.name))
                    recreateWorkTable(d, t.name);
                continue;
            }
            if (!sql::tableExists(d, t.name)) {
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
            const QString check =
                sql::scalar(d, QStringLiteral("PRAGMA integrity_check(%1)").arg(ddl::quoted(t.name))).toString();
            if (check != QLatin1String("ok")) {
                tableName = t.name;
                engineMessage = check.contains(QLatin1String("index"), Qt::CaseInsensitive)
                    ? QStringLiteral("Index is out of date: ") + check
                    : check;
                break;
            }
        }
    } catch (const sql::SqlError &e) {
        if (tableName.isEmpty())
            tableName = QStringLiteral("ringwell.sqlite");
        engineMessage = e.text();
    }
    if (tableName.isEmpty())
        return true;

    const QString text = integrityMessage(tableName, engineMessage);
    m_prompts.ask({MessageKind::Error, {}, text, Button::Ok | Button::Help, kIntegrityHelpTopic});
    *failure = text;
    return false;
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
