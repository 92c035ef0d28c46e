#include "connection.h"
#include "ddl.h"
#include "paths.h"
#include "pgcluster.h"
#include "schema.h"
#include "showdbgenerator.h"
#include "sql.h"
#include "storecopy.h"
#include "storesetting.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;

// Moving a show office to a server and back.
class TestStoreCopy : public QObject {
    Q_OBJECT
private slots:
    void copiedThereAndBackEveryRowIsEqual();
    void serverKeysGoOnPastTheCopiedOnes();
    void nonEmptyTargetsAreRefusedUnchanged();
    void addressWithPasswordIsRefused();

private:
    test::PgCluster *cluster();
    static StoreSetting settingFor(const QString &url);
    // Every permanent table's rows in key order, one text per row.
    static QHash<QString, QStringList> tableDump(const QString &file);
};

test::PgCluster *TestStoreCopy::cluster()
{
    test::PgCluster *c = test::PgCluster::shared();
    if (!c)
        qFatal("no test server: %s", qPrintable(test::PgCluster::lastFailure()));
    return c;
}

StoreSetting TestStoreCopy::settingFor(const QString &url)
{
    StoreSetting s;
    QString error;
    if (!StoreSetting::parse(url, &s, &error))
        qFatal("bad address %s: %s", qPrintable(url), qPrintable(error));
    return s;
}

QHash<QString, QStringList> TestStoreCopy::tableDump(const QString &file)
{
    QHash<QString, QStringList> dump;
    sql::ScopedConnection c(file, QStringLiteral("QSQLITE_OPEN_READONLY"), true);
    if (!c.ok())
        qFatal("cannot open %s", qPrintable(file));
    for (const schema::TableDef &t : schema::permanentTables()) {
        QStringList rows;
        QSqlQuery q = sql::exec(c.db(), QStringLiteral("SELECT * FROM %1").arg(ddl::quoted(t.name)));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                values << (v.isNull() ? QStringLiteral("<null>") : QStringLiteral("%1:%2").arg(v.typeName(), v.toString()));
            }
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        dump.insert(t.name, rows);
    }
    return dump;
}

void TestStoreCopy::copiedThereAndBackEveryRowIsEqual()
{
    QTemporaryDir office, laptop;
    bench::GeneratorSizes sizes;
    sizes = sizes.scaled(0.002);
    QString error;
    QVERIFY2(bench::generateShowDatabase(office.path(), sizes, 7, &error), qPrintable(error));
    const DataPaths officePaths = DataPaths::forDocuments(office.path());
    const DataPaths laptopPaths = DataPaths::forDocuments(laptop.path());
    QVERIFY(laptopPaths.ensureFolders(&error));

    const QString database = cluster()->createDatabase(true);
    const StoreSetting server = settingFor(cluster()->url(database));
    const storecopy::Outcome there = storecopy::copyToServer(officePaths, server);
    QVERIFY2(there.ok, qPrintable(there.error));
    const storecopy::Outcome back = storecopy::copyFromServer(server, laptopPaths);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.rows, there.rows);

    const auto before = tableDump(officePaths.showDatabaseFile());
    const auto after = tableDump(laptopPaths.showDatabaseFile());
    qint64 rows = 0;
    for (const auto &[table, count] : there.rows) {
        QCOMPARE(count, qint64(before.value(table).size()));
        QCOMPARE(after.value(table), before.value(table));
        rows += count;
    }
    QVERIFY(rows > 1000); // the generated database really has rows in it
    QVERIFY(!QFile::exists(laptopPaths.showDatabaseFile() + QStringLiteral(".new")));
    cluster()->dropDatabase(database);
}

void TestStoreCopy::serverKeysGoOnPastTheCopiedOnes()
{
    QTemporaryDir office;
    bench::GeneratorSizes sizes;
    sizes = sizes.scaled(0.001);
    QString error;
    QVERIFY2(bench::generateShowDatabase(office.path(), sizes, 11, &error), qPrintable(error));
    const QString database = cluster()->createDatabase(true);
    const StoreSetting server = settingFor(cluster()->url(database));
    QVERIFY(storecopy::copyToServer(DataPaths::forDocuments(office.path()), server).ok);

    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("check"));
    server.applyTo(d);
    QVERIFY(d.open());
    {
        const qint64 highest = sql::scalar(d, QStringLiteral("SELECT MAX(RiderIndex) FROM Riders")).toLongLong();
        QVERIFY(highest > 0);
        const qint64 next = sql::insertRow(d, QStringLiteral("Riders"), {{QStringLiteral("Surname"), QStringLiteral("Newcomer")}});
        QCOMPARE(next, highest + 1);
    }
    d.close();
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    cluster()->dropDatabase(database);
}

void TestStoreCopy::nonEmptyTargetsAreRefusedUnchanged()
{
    QTemporaryDir office;
    bench::GeneratorSizes sizes;
    sizes = sizes.scaled(0.001);
    QString error;
    QVERIFY2(bench::generateShowDatabase(office.path(), sizes, 3, &error), qPrintable(error));
    const DataPaths officePaths = DataPaths::forDocuments(office.path());

    // A server database that already holds a show database.
    const QString full = cluster()->createDatabase(false);
    const StoreSetting server = settingFor(cluster()->url(full));
    const storecopy::Outcome refused = storecopy::copyToServer(officePaths, server);
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.contains(QStringLiteral("is not empty")), qPrintable(refused.error));
    QVERIFY(refused.rows.isEmpty());

    // A data folder that already holds one: the file is not touched.
    const QByteArray before = [&] {
        QFile f(officePaths.showDatabaseFile());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }();
    const storecopy::Outcome kept = storecopy::copyFromServer(server, officePaths);
    QVERIFY(!kept.ok);
    QVERIFY2(kept.error.contains(QStringLiteral("already holds a show database")), qPrintable(kept.error));
    QFile f(officePaths.showDatabaseFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), before);
    cluster()->dropDatabase(full);
}

void TestStoreCopy::addressWithPasswordIsRefused()
{
    StoreSetting s;
    QString error;
    QVERIFY(!StoreSetting::parse(QStringLiteral("postgresql://office:secret@127.0.0.1/shows"), &s, &error));
    QVERIFY(!error.contains(QStringLiteral("secret")));
}

QTEST_GUILESS_MAIN(TestStoreCopy)
#include "test_storecopy.moc"
