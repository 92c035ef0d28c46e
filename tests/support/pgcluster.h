#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace rw::test {

// A throw-away PostgreSQL server for the tests of one executable: a cluster
// made with initdb in a temporary folder, listening on a free loopback port,
// run as the postgres system user when the tests run as root (the server
// refuses root), and removed when the executable ends. The password is
// random and reaches libpq through a pgpass file of the folder (PGPASSFILE),
// so child processes of the test find it too.
class PgCluster {
public:
    // The cluster of this executable, started on first use. Null when no
    // server can be started here (the reason is in lastFailure()).
    static PgCluster *shared();
    static QString lastFailure();

    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("ringwell"); }

    // A new database for one test case, holding a newly laid down show
    // database (or nothing at all when `empty`); its name.
    QString createDatabase(bool empty = false);
    void dropDatabase(const QString &name);
    // The address of a database for --database and RINGWELL_DATABASE.
    QString url(const QString &database) const;

    // Stops and starts the server (a lost server, for the tests of that).
    bool stop();
    bool start();

private:
    PgCluster() = default;
    bool init(QString *failure);
    bool runTool(const QString &tool, const QStringList &args, QString *output) const;
    bool adminExec(const QString &statement, QString *failure);
    void startWatchdog() const;
    bool makeTemplate(QString *failure);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    int m_port = 0;
    bool m_asPostgres = false;
    bool m_running = false;
    int m_counter = 0;
    bool m_templateReady = false;
};

} // namespace rw::test
