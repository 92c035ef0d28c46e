// Times `ringwell --startup-check` with the large generated database on a
// local PostgreSQL server (a throw-away cluster made for the run).
//   bench_startup_server [DOCUMENTS_DIR] [--runs N]
// The SQLite database is generated when the folder has none, then copied to
// the server with --copy-to; the start-ups use a data folder of their own,
// so that only the server's show database is read. Last, the server's
// database is copied back with --copy-from and every table compared with the
// original row for row (exit 1 on a difference).
#include "clock.h"
#include "connection.h"
#include "ddl.h"
#include "schema.h"
#include "sql.h"
#include "datastore.h"
#include "newdatabase.h"
#include "paths.h"
#include "pgcluster.h"
#include "prompts.h"
#include "schemacheck.h"
#include "showdbgenerator.h"
#include "startupmaintenance.h"
#include "storesetting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>

namespace {

bool run(const QStringList &arguments, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(RINGWELL_BIN), arguments);
    p.waitForFinished(-1);
    const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (output)
        *output = said;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "ringwell %s failed (exit %d):\n%s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     p.exitCode(), qPrintable(said));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [documents, runs] = rw::bench::largeDatabaseFromArguments(app.arguments(), 7);
    rw::test::PgCluster *cluster = rw::test::PgCluster::shared();
    if (!cluster) {
        std::fprintf(stderr, "no local server: %s\n", qPrintable(rw::test::PgCluster::lastFailure()));
        return 1;
    }
    const QString url = cluster->url(cluster->createDatabase(true));
    QElapsedTimer copying;
    copying.start();
    if (!run({QStringLiteral("--documents"), documents, QStringLiteral("--copy-to"), url}))
        return 1;
    std::printf("large database copied to the server in %.1f s\n", copying.nsecsElapsed() / 1e9);

    QTemporaryDir desk; // the desk's own data folder: lock and test library
    const QStringList check{QStringLiteral("--documents"), desk.path(), QStringLiteral("--database"), url,
                            QStringLiteral("--startup-check")};
    QString said;
    if (!run(check, &said)) // the first start lays down the desk's test library
        return 1;
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!run(check))
            return 1;
        times << t.nsecsElapsed() / 1e6;
    }
    std::printf("%s\n", qPrintable(said));
    std::printf("startup-check, large database on a local server: median %.0f ms over %d runs (min %.0f, max %.0f)\n",
                rw::bench::median(times), runs, *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));

    // Where the time goes: the start-up in this process, then each of its
    // steps again on the open store (each runs at every start).
    rw::StoreSetting setting;
    QString error;
    if (!rw::StoreSetting::parse(url, &setting, &error))
        return 1;
    rw::DefaultAnswerPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    store.setStoreSetting(setting);
    QElapsedTimer opening;
    opening.start();
    if (!store.open(rw::DataPaths::forDocuments(desk.path())))
        return 1;
    std::printf("  the data store opened in this process: %.0f ms\n", opening.nsecsElapsed() / 1e6);
    const QSqlDatabase db = store.db();
    const auto step = [](const char *name, const std::function<void()> &work) {
        QElapsedTimer t;
        t.start();
        work();
        std::printf("  %-40s %6.0f ms\n", name, t.nsecsElapsed() / 1e6);
    };
    step("schema compared with its description", [&] { rw::schemacheck::compare(db); });
    step("registers repaired", [&] { rw::startup::repairRegisters(store); });
    step("data versions converted", [&] { rw::startup::convertDataVersions(store); });
    step("schema upgrade", [&] { rw::startup::upgradeSchema(db); });
    step("key nulls stored as empty", [&] { rw::startup::storeKeyNullsAsEmpty(db, prompts); });
    step("lookup views", [&] { rw::ensureLookupViews(db); });
    step("preferences read", [&] { store.readPreferences(); });
    store.close();

    // Back again, and every table compared with the original.
    QTemporaryDir back;
    QElapsedTimer copyingBack;
    copyingBack.start();
    if (!run({QStringLiteral("--documents"), back.path(), QStringLiteral("--copy-from"), url}))
        return 1;
    std::printf("copied back from the server in %.1f s\n", copyingBack.nsecsElapsed() / 1e9);
    rw::sql::ScopedConnection original(rw::DataPaths::forDocuments(documents).showDatabaseFile(),
                                       QStringLiteral("QSQLITE_OPEN_READONLY"), true);
    if (!original.ok())
        return 1;
    rw::sql::exec(original.db(), QStringLiteral("ATTACH DATABASE ? AS back"),
                  {rw::DataPaths::forDocuments(back.path()).showDatabaseFile()});
    int differing = 0;
    qint64 compared = 0;
    for (const rw::schema::TableDef &t : rw::schema::permanentTables()) {
        QStringList fields;
        for (const rw::schema::FieldDef &f : t.fields)
            fields << rw::ddl::quoted(f.name);
        const QString list = fields.join(QLatin1Char(','));
        const QString table = rw::ddl::quoted(t.name);
        const auto missing = [&](const QString &a, const QString &b) {
            return rw::sql::scalar(original.db(), QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM %2.%3 EXCEPT "
                                                                 "SELECT %1 FROM %4.%3)")
                                                      .arg(list, a, table, b))
                .toLongLong();
        };
        const qint64 rows = rw::sql::scalar(original.db(), QStringLiteral("SELECT count(*) FROM main.%1").arg(table)).toLongLong();
        const qint64 rowsBack = rw::sql::scalar(original.db(), QStringLiteral("SELECT count(*) FROM back.%1").arg(table)).toLongLong();
        const qint64 onlyHere = missing(QStringLiteral("main"), QStringLiteral("back"));
        const qint64 onlyBack = missing(QStringLiteral("back"), QStringLiteral("main"));
        compared += rows;
        if (rows != rowsBack || onlyHere || onlyBack) {
            ++differing;
            std::fprintf(stderr, "  %s: %lld rows, %lld back; %lld only in the original, %lld only in the copy\n",
                         qPrintable(t.name), static_cast<long long>(rows), static_cast<long long>(rowsBack),
                         static_cast<long long>(onlyHere), static_cast<long long>(onlyBack));
        }
    }
    std::printf("copy to the server and back: %lld rows compared, %d tables differ\n", static_cast<long long>(compared),
                differing);
    return differing == 0 ? 0 : 1;
}
