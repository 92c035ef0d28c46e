/*
 * Starts one throw-away PostgreSQL server for the whole test executable and hands out databases on
 * it. shared() builds the cluster once: init finds the server programs, makes a temporary folder,
 * runs initdb with a random password, writes a pgpass file for libpq, picks a free loopback port,
 * starts the server with pg_ctl and leaves a watchdog shell behind. Tests then call
 * createDatabase, which copies a template laid down once by layDownNewDatabase, and url to
 * connect; adminExec runs statements against the postgres database over one named Qt SQL
 * connection. When the process runs as root, every server tool runs as the postgres user through
 * runuser.
 */
#include "pgcluster.h"

#include "newdatabase.h"
#include "sql.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rw::test {

namespace {

// Set only when the first call to shared() fails to start the cluster; lastFailure returns it, and
// it stays empty after a successful start.
QString s_lastFailure;

// A port nobody listens on now: the kernel's choice for a socket bound to 0.
int freeLoopbackPort()
{
    // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back; the
    // socket is closed before returning, and 0 means any step failed.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// The newest server programs Debian installed.
QString serverBinaries()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorts the version folders by numeric value, newest first, so "16" comes before "9"; a name
    // that is not a number converts to 0 and sorts last.
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        // A version folder counts only when it has both initdb, used once by init, and pg_ctl,
        // used to start and stop the server.
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    // An empty path makes init give up with its "no PostgreSQL server programs" message.
    return {};
}

QString randomSecret()
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return s;
}

} // namespace

// The function-local static runs its initialiser once, on the first call; if init fails the
// pointer is reset, the reason kept in s_lastFailure, and every later call returns null without
// trying again.
PgCluster *PgCluster::shared()
{
    // Destroyed when the executable ends, which stops the server and removes
    // its folder.
    static std::unique_ptr<PgCluster> cluster = [] {
        std::unique_ptr<PgCluster> c(new PgCluster);
        QString failure;
        if (!c->init(&failure)) {
            s_lastFailure = failure;
            c.reset();
        }
        return c;
    }();
    return cluster.get();
}

QString PgCluster::lastFailure()
{
    return s_lastFailure;
}

PgCluster::~PgCluster()
{
    // Runs at exit, after Qt SQL's connection list is gone: the server is
    // stopped at once, which ends every connection to it.
    stop();
}

// Runs one server tool with stdout and stderr merged into output, waiting up to 120 seconds. It
// returns true only when the tool finished, exited normally and returned 0; the output is read
// even on failure so callers can report it.
bool PgCluster::runTool(const QString &tool, const QStringList &args, QString *output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The server's own tools run in its folder, which its user may enter.
    p.setWorkingDirectory(m_dir->path());
    const QString program = m_bin + QLatin1Char('/') + tool;
    if (m_asPostgres)
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
    else
        p.start(program, args);
    const bool finished = p.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PgCluster::init(QString *failure)
{
    m_bin = serverBinaries();
    if (m_bin.isEmpty()) {
        *failure = QStringLiteral("no PostgreSQL server programs in /usr/lib/postgresql (run scripts/bootstrap)");
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *failure = QStringLiteral("the Qt PostgreSQL driver is missing (run scripts/bootstrap)");
        return false;
    }
    // PostgreSQL's tools will not run the server as root, so under root the folder is handed to
    // the postgres user and runTool wraps each tool in runuser.
    m_asPostgres = ::geteuid() == 0;
    // QTemporaryDir fills the XXXXXX with random characters and removes the whole folder when
    // m_dir is destroyed.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/rw-pgcluster-XXXXXX"));
    if (!m_dir->isValid()) {
        *failure = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    const QString secret = randomSecret();
    const QString pwFile = m_dir->filePath(QStringLiteral("initdb-secret"));
    {
        // The inner block closes the file, so the secret is on disk before initdb reads it through
        // --pwfile; only the owner may read or write it.
        QFile f(pwFile);
        if (!f.open(QIODevice::WriteOnly))
            return *failure = QStringLiteral("cannot write the password file"), false;
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        f.write(secret.toUtf8() + '\n');
    }
    if (m_asPostgres) {
        const passwd *pw = ::getpwnam("postgres");
        if (!pw) {
            *failure = QStringLiteral("running as root, and there is no postgres user to run the server");
            return false;
        }
        const QByteArray dir = QFile::encodeName(m_dir->path());
        // Both the folder and the password file must belong to postgres, or initdb, running as
        // that user, could neither write the data folder nor read the secret.
        if (::chown(dir.constData(), pw->pw_uid, pw->pw_gid) != 0
            || ::chown(QFile::encodeName(pwFile).constData(), pw->pw_uid, pw->pw_gid) != 0) {
            *failure = QStringLiteral("cannot give the cluster folder to the postgres user");
            return false;
        }
    }
    QString out;
    // The cluster's superuser is user() with SCRAM password authentication; --no-sync skips
    // initdb's flush to disk.
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-U"), user(),
                  QStringLiteral("--auth=scram-sha-256"), QStringLiteral("--pwfile=") + pwFile, QStringLiteral("-E"),
                  QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                 &out)) {
        *failure = QStringLiteral("initdb failed: ") + out;
        return false;
    }
    // The secret is no longer needed once initdb has stored it; from here on the pgpass file
    // carries it.
    QFile::remove(pwFile);
    // libpq finds the password here, in this process and in the programs it
    // starts.
    const QString passFile = m_dir->filePath(QStringLiteral("pgpass"));
    {
        QFile f(passFile);
        if (!f.open(QIODevice::WriteOnly))
            return *failure = QStringLiteral("cannot write the pgpass file"), false;
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // A pgpass line is host:port:database:user:password; the stars match any port and any
        // database on 127.0.0.1.
        f.write(QStringLiteral("127.0.0.1:*:*:%1:%2\n").arg(user(), secret).toUtf8());
    }
    // Setting PGPASSFILE in the environment makes libpq in this process, and in any program it
    // starts, read the secret from the cluster's folder.
    qputenv("PGPASSFILE", QFile::encodeName(passFile));
    m_port = freeLoopbackPort();
    if (m_port == 0) {
        *failure = QStringLiteral("no free loopback port");
        return false;
    }
    if (!start()) {
        *failure = QStringLiteral("the server did not start: ") + out;
        return false;
    }
    // The watchdog is started only once the server is running, so a failed init leaves no shell
    // behind.
    startWatchdog();
    return true;
}

void PgCluster::startWatchdog() const
{
    // A test that crashes or is killed never runs its destructors: a small
    // shell outlives it, stops the server and removes the folder.
    const QString pgCtl = m_bin + QStringLiteral("/pg_ctl");
    // The same immediate stop as stop(), built as one shell command line and prefixed with runuser
    // when the server runs as postgres.
    const QString stop = (m_asPostgres ? QStringLiteral("runuser -u postgres -- ") : QString()) + QStringLiteral("'%1' -D '%2/data' -m immediate -w stop")
                             .arg(pgCtl, m_dir->path());
    // kill -0 only tests whether this process still exists; the loop polls it each second, and
    // once it has gone the shell leaves the folder, stops the server and deletes the folder.
    const QString script = QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; cd /; %2 >/dev/null 2>&1; rm -rf '%3'")
                               .arg(::getpid())
                               .arg(stop, m_dir->path());
    // Started detached, so the shell is not ended along with the test process it watches.
    QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
}

bool PgCluster::start()
{
    // No waits for the disk: a throw-away server need not survive a power
    // cut. A commit is still written before it returns, so that a stopped
    // server (the lost-server tests) keeps what was committed.
    const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -c unix_socket_directories=%2 "
                                           "-c fsync=off -c full_page_writes=off "
                                           "-c max_connections=40 -c shared_buffers=32MB")
                                .arg(m_port)
                                .arg(m_dir->path());
    QString out;
    // With -w, pg_ctl returns only once the server accepts connections; its log goes to server.log
    // in the folder.
    m_running = runTool(QStringLiteral("pg_ctl"),
                        {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-l"),
                         m_dir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
                         options, QStringLiteral("start")},
                        &out);
    return m_running;
}

bool PgCluster::stop()
{
    // Stopping a server that never started, or has already stopped, counts as success.
    if (!m_running)
        return true;
    QString out;
    const bool ok = runTool(QStringLiteral("pg_ctl"),
                            {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                            &out);
    // If the stop fails m_running stays true, so a later stop() tries again.
    m_running = !ok;
    return ok;
}

bool PgCluster::adminExec(const QString &statement, QString *failure)
{
    // One named connection is reused across calls and opened on first use; after a failed
    // statement it is closed, so the next call opens it afresh.
    const QString name = QStringLiteral("rw_pgcluster_admin");
    {
        // The block scope drops this QSqlDatabase handle before returning.
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(host());
        db.setPort(m_port);
        db.setUserName(user());
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.isOpen() && !db.open()) {
            *failure = db.lastError().text();
            return false;
        }
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            *failure = q.lastError().text();
            db.close();
            return false;
        }
    }
    return true;
}

// Creates rw_template from template0, then lays the schema into it over a separate connection;
// layDownNewDatabase reports errors by throwing sql::SqlError, which becomes the failure text.
bool PgCluster::makeTemplate(QString *failure)
{
    // A show database laid down once and copied for each test: a copy is a
    // file copy on the server, much quicker than laying one down.
    if (!adminExec(QStringLiteral("CREATE DATABASE rw_template TEMPLATE template0 ENCODING 'UTF8'"), failure))
        return false;
    const QString name = QStringLiteral("rw_pgcluster_template");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(host());
        db.setPort(m_port);
        db.setUserName(user());
        db.setDatabaseName(QStringLiteral("rw_template"));
        if (!db.open()) {
            *failure = db.lastError().text();
        } else {
            try {
                layDownNewDatabase(db);
                ok = true;
            } catch (const sql::SqlError &e) {
                *failure = e.text();
            }
            db.close();
        }
    }
    // removeDatabase runs after the block, once no QSqlDatabase handle to the connection is left.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString PgCluster::createDatabase(bool empty)
{
    // Names combine the process id and a counter, so for example the third database made by
    // process 4242 is rwtest_4242_3.
    const QString name = QStringLiteral("rwtest_%1_%2").arg(::getpid()).arg(++m_counter);
    QString failure;
    // The template is laid down on the first request for a non-empty database; if that fails,
    // m_templateReady stays false and each later non-empty request tries again.
    if (!empty && !m_templateReady) {
        m_templateReady = makeTemplate(&failure);
        if (!m_templateReady)
            qWarning("PgCluster: cannot lay down the template database: %s", qPrintable(failure));
    }
    // An empty database, or any database while the template is not ready, is copied from template0
    // instead.
    const QString from = empty || !m_templateReady ? QStringLiteral("template0") : QStringLiteral("rw_template");
    if (!adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8'").arg(name, from), &failure))
        qWarning("PgCluster: cannot create database %s: %s", qPrintable(name), qPrintable(failure));
    // The name is returned even when CREATE DATABASE failed; the failure is only logged as a
    // warning.
    return name;
}

void PgCluster::dropDatabase(const QString &name)
{
    QString failure;
    // WITH (FORCE) ends other connections to the database before dropping it; a failure is
    // ignored.
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), &failure);
}

QString PgCluster::url(const QString &database) const
{
    return QStringLiteral("postgresql://%1@%2:%3/%4?sslmode=disable").arg(user(), host()).arg(m_port).arg(database);
}

} // namespace rw::test
