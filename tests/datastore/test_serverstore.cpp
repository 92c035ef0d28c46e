#include "datastore.h"
#include "dialect.h"
#include "pgcluster.h"
#include "schemacheck.h"
#include "sql.h"
#include "storesetting.h"
#include "testdatafolder.h"

#include <QFile>
#include <QTest>

using namespace rw;

// The show database on a PostgreSQL server: the address that names it, the
// statements made ready for it, and a start on an empty, a foreign and an
// unreachable database.
class TestServerStore : public QObject {
    Q_OBJECT
private slots:
    void statementsForServer_data();
    void statementsForServer();
    void addresses_data();
    void addresses();
    void settingFileMustBeOwnerOnly();
    void commandLineBeforeEnvironmentBeforeFile();

    void firstStartLaysDownAnEmptyDatabase();
    void databaseOfAnotherProgramIsRefused();
    void unreachableServerIsNamed();
    void damagedIndexIsFoundAndRebuilt();
    void caseInsensitiveOrderAndKey();
    void failedWriteLeavesTheTransactionUsable();

private:
    test::PgCluster *cluster();
};

test::PgCluster *TestServerStore::cluster()
{
    test::PgCluster *c = test::PgCluster::shared();
    if (!c)
        qFatal("no test server: %s", qPrintable(test::PgCluster::lastFailure()));
    return c;
}

void TestServerStore::statementsForServer_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("names keep their capitals")
        << "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?"
        << "SELECT \"LastBridleNumber\" FROM \"Shows\" WHERE \"ShowIndex\" = ?";
    QTest::newRow("another case is the name's")
        << "select lastbridlenumber from shows" << "select \"LastBridleNumber\" from \"Shows\"";
    // Firstname (JudgesExtra) and FirstName (the others) differ in case only.
    QTest::newRow("exact spelling of a name shared in another case")
        << "SELECT Firstname, FirstName FROM JudgesExtra" << "SELECT \"Firstname\", \"FirstName\" FROM \"JudgesExtra\"";
    QTest::newRow("ambiguous spelling left alone") << "SELECT firstname FROM x" << "SELECT firstname FROM x";
    QTest::newRow("texts and quoted names untouched")
        << "SELECT 'Shows' || \"Name\" FROM Shows WHERE Name = 'it''s Name'"
        << "SELECT 'Shows' || \"Name\" FROM \"Shows\" WHERE \"Name\" = 'it''s Name'";
    QTest::newRow("keywords in capitals") << "CREATE TABLE t (d DATE, x INTERVAL)" << "CREATE TABLE t (d DATE, x INTERVAL)";
    QTest::newRow("type after a cast") << "SELECT x::date FROM t" << "SELECT x::date FROM t";
    QTest::newRow("row order") << "SELECT * FROM Preferences ORDER BY rowid LIMIT 1"
                               << "SELECT * FROM \"Preferences\" ORDER BY ctid LIMIT 1";
    QTest::newRow("collation and view columns")
        << "SELECT LookupShow FROM EntriesView ORDER BY Identifier COLLATE NOCASE"
        << "SELECT \"LookupShow\" FROM \"EntriesView\" ORDER BY \"Identifier\" COLLATE NOCASE";
    QTest::newRow("comments") << "SELECT 1 -- Shows\n/* Shows */ FROM Shows"
                              << "SELECT 1 -- Shows\n/* Shows */ FROM \"Shows\"";
}

void TestServerStore::statementsForServer()
{
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(dialect::forServer(statement), expected);
}

void TestServerStore::addresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("described");
    QTest::newRow("full") << "postgresql://anna@office:5433/show2025?sslmode=require" << true
                          << "PostgreSQL database show2025 on office:5433 as anna (sslmode require)";
    QTest::newRow("default port and TLS mode") << "postgres://anna@office/show" << true
                                               << "PostgreSQL database show on office:5432 as anna (sslmode prefer)";
    QTest::newRow("a password is never taken") << "postgresql://anna:secret@office/show" << false
                                               << "The database address must not hold a password: put it in ~/.pgpass";
    QTest::newRow("no user") << "postgresql://office/show" << false
                             << "The database address must name a user, a server and a database: "
                                "postgresql://USER@HOST[:PORT]/DATABASE";
    QTest::newRow("no database") << "postgresql://anna@office/" << false
                                 << "The database address must name a user, a server and a database: "
                                    "postgresql://USER@HOST[:PORT]/DATABASE";
    QTest::newRow("unknown setting") << "postgresql://anna@office/show?password=x" << false
                                     << "The database address has an unknown setting: password";
    QTest::newRow("unknown TLS mode") << "postgresql://anna@office/show?sslmode=maybe" << false
                                      << "The database address has an unknown setting: sslmode";
    QTest::newRow("another scheme") << "mysql://anna@office/show" << false
                                    << "The database address must read "
                                       "postgresql://USER@HOST[:PORT]/DATABASE[?sslmode=MODE]";
}

void TestServerStore::addresses()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QFETCH(QString, described);
    StoreSetting s;
    QString error;
    QCOMPARE(StoreSetting::parse(url, &s, &error), accepted);
    QCOMPARE(accepted ? s.describe({}) : error, described);
    if (accepted) {
        // The address written back reads as the same setting.
        StoreSetting again;
        QVERIFY(StoreSetting::parse(s.url(), &again, &error));
        QCOMPARE(again.describe({}), described);
    }
}

void TestServerStore::settingFileMustBeOwnerOnly()
{
    test::TestDataFolder folder;
    QString error;
    QVERIFY(folder.paths.ensureFolders(&error));
    QFile f(StoreSetting::settingsFile(folder.paths));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("postgresql://anna@office/show\n");
    f.close();
    qunsetenv("RINGWELL_DATABASE");
    StoreSetting s;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QVERIFY(!StoreSetting::resolve({}, folder.paths, &s, &error));
    QVERIFY2(error.endsWith(QLatin1String("may be readable by its owner only (chmod 600)")), qPrintable(error));
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(StoreSetting::resolve({}, folder.paths, &s, &error));
    QCOMPARE(s.database, QStringLiteral("show"));
}

void TestServerStore::commandLineBeforeEnvironmentBeforeFile()
{
    test::TestDataFolder folder;
    QString error;
    QVERIFY(folder.paths.ensureFolders(&error));
    StoreSetting s;
    qunsetenv("RINGWELL_DATABASE");
    QVERIFY(StoreSetting::resolve({}, folder.paths, &s, &error));
    QVERIFY(!s.isServer()); // nothing set: the SQLite file
    QFile f(StoreSetting::settingsFile(folder.paths));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write("postgresql://anna@office/fromfile\n");
    f.close();
    QVERIFY(StoreSetting::resolve({}, folder.paths, &s, &error));
    QCOMPARE(s.database, QStringLiteral("fromfile"));
    qputenv("RINGWELL_DATABASE", "postgresql://anna@office/fromenvironment");
    QVERIFY(StoreSetting::resolve({}, folder.paths, &s, &error));
    QCOMPARE(s.database, QStringLiteral("fromenvironment"));
    QVERIFY(StoreSetting::resolve(QStringLiteral("postgresql://anna@office/fromcommandline"), folder.paths, &s, &error));
    QCOMPARE(s.database, QStringLiteral("fromcommandline"));
    qunsetenv("RINGWELL_DATABASE");
}

void TestServerStore::firstStartLaysDownAnEmptyDatabase()
{
    test::TestDataFolder folder;
    const QString name = cluster()->createDatabase(true);
    QString error;
    QVERIFY(StoreSetting::parse(cluster()->url(name), &folder.storeSetting, &error));
    DataStore &store = folder.open();
    QVERIFY(dialect::isServer(store.db()));
    QVERIFY(schemacheck::compare(store.db()).isEmpty());
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT count(*) FROM Preferences")).toInt(), 1);
    QCOMPARE(store.storeDescription(),
             QStringLiteral("PostgreSQL database %1 on 127.0.0.1:%2 as ringwell (sslmode disable)").arg(name).arg(cluster()->port()));
    // No file is made in the data folder for the show database.
    QVERIFY(!QFile::exists(folder.paths.showDatabaseFile()));
    folder.reopen();
    QVERIFY(folder.prompts.texts().isEmpty());
    folder.store.reset();
    cluster()->dropDatabase(name);
}

void TestServerStore::databaseOfAnotherProgramIsRefused()
{
    const QString name = cluster()->createDatabase(true);
    {
        test::TestDataFolder other;
        QString error;
        QVERIFY(StoreSetting::parse(cluster()->url(name), &other.storeSetting, &error));
        DataStore store(other.prompts, other.clock);
        store.setStoreSetting(other.storeSetting);
        // Another program's table, made through a store that is then closed.
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect::kServerDriver, QStringLiteral("foreign"));
        db.setHostName(cluster()->host());
        db.setPort(cluster()->port());
        db.setUserName(cluster()->user());
        db.setDatabaseName(name);
        QVERIFY(db.open());
        sql::run(db, QStringLiteral("CREATE TABLE invoices (n INTEGER)"));
        db.close();
        QString failure;
        QVERIFY(!store.open(other.paths, &failure));
        QCOMPARE(failure, QStringLiteral("The database %1 is not a Ringwell show database (it holds other tables). "
                                         "It has been left as it is.")
                              .arg(name));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    cluster()->dropDatabase(name);
}

void TestServerStore::unreachableServerIsNamed()
{
    test::TestDataFolder folder;
    QString error;
    // A port on which nothing listens.
    QVERIFY(StoreSetting::parse(QStringLiteral("postgresql://ringwell@127.0.0.1:1/none?sslmode=disable"),
                                &folder.storeSetting, &error));
    DataStore store(folder.prompts, folder.clock);
    store.setStoreSetting(folder.storeSetting);
    QString failure;
    QVERIFY(!store.open(folder.paths, &failure));
    QVERIFY2(failure.startsWith(QLatin1String("The database server cannot be reached: ")), qPrintable(failure));
    QCOMPARE(folder.prompts.texts(), QStringList{failure});
}

void TestServerStore::damagedIndexIsFoundAndRebuilt()
{
    test::TestDataFolder folder;
    QString error;
    if (!folder.storeSetting.isServer())
        QVERIFY(StoreSetting::parse(cluster()->url(cluster()->createDatabase()), &folder.storeSetting, &error));
    {
        const QSqlDatabase db = folder.open().db();
        sql::run(db, QStringLiteral("DROP INDEX \"Judges_JudgeKey\""));
        sql::run(db, QStringLiteral("DROP INDEX \"Classes_ArenaOrder\""));
        sql::run(db, QStringLiteral("CREATE INDEX \"Classes_ArenaOrder\" ON \"Classes\" (\"Show\", \"Date\", \"ArenaName\", \"Identifier\")"));
        sql::run(db, QStringLiteral("COMMENT ON VIEW \"HorsesView\" IS 'something else'"));
        const QList<schemacheck::Finding> found = schemacheck::compare(db);
        QStringList details;
        for (const auto &f : found)
            details << f.detail;
        QCOMPARE(details, (QStringList{QStringLiteral("Index Classes_ArenaOrder does not match its description: the case rule of ArenaName differs"),
                                       QStringLiteral("Index Judges_JudgeKey is missing"),
                                       QStringLiteral("View HorsesView: the view differs from its description")}));
    }
    folder.reopen();
    QVERIFY(schemacheck::compare(folder.store->db()).isEmpty());
    QCOMPARE(folder.prompts.records().size(), 1); // the warning that it was repaired
}

void TestServerStore::caseInsensitiveOrderAndKey()
{
    test::TestDataFolder folder;
    QString error;
    if (!folder.storeSetting.isServer())
        QVERIFY(StoreSetting::parse(cluster()->url(cluster()->createDatabase()), &folder.storeSetting, &error));
    const QSqlDatabase db = folder.open().db();
    sql::Transaction tx(db);
    for (const char *id : {"b1", "A2", "a1", "B2"})
        sql::insertRow(db, QStringLiteral("Classes"), {{"Date", QDate(2025, 6, 1)}, {"Identifier", id}, {"Show", 1}});
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Identifier FROM Classes ORDER BY Identifier COLLATE NOCASE"));
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    QCOMPARE(order, (QStringList{"a1", "A2", "b1", "B2"}));
    // Plain comparison is by the characters' codes, as in SQLite.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT min(Identifier) FROM Classes")).toString(), QStringLiteral("A2"));
    // The class key itself tells case apart, as described.
    sql::insertRow(db, QStringLiteral("Classes"), {{"Date", QDate(2025, 6, 1)}, {"Identifier", "B1"}, {"Show", 1}});
}

void TestServerStore::failedWriteLeavesTheTransactionUsable()
{
    test::TestDataFolder folder;
    QString error;
    if (!folder.storeSetting.isServer())
        QVERIFY(StoreSetting::parse(cluster()->url(cluster()->createDatabase()), &folder.storeSetting, &error));
    const QSqlDatabase db = folder.open().db();
    {
        sql::Transaction tx(db);
        sql::insertRow(db, QStringLiteral("Entries"), {{"Show", 1}, {"BridleNumber", 1}});
        QVERIFY_THROWS_EXCEPTION(sql::SqlError,
                                 sql::insertRow(db, QStringLiteral("Entries"), {{"Show", 1}, {"BridleNumber", 1}}));
        sql::insertRow(db, QStringLiteral("Entries"), {{"Show", 1}, {"BridleNumber", 2}});
        tx.commit();
    }
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT count(*) FROM Entries")).toInt(), 2);
    // A key written as NULL is stored as the field's empty value, so that two
    // such rows clash as in SQLite.
    sql::insertRow(db, QStringLiteral("ClassRecords"),
                   {{"ClassDate", QDate(2025, 6, 1)}, {"ClassIdentifier", "01"}, {"ClassTestNumber", 1}, {"HorseName", "H"},
                    {"RiderSurname", "S"}, {"RiderFirstName", QVariant()}, {"TotalPoints", 1}, {"CollectivePoints", 1},
                    {"PenaltyPoints", 0}, {"Percentage", 1}, {"SortPoints", 1}, {"OpenRestrictedHors", "A"}});
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT RiderFirstName FROM ClassRecords")), QVariant(QString()));
}

QTEST_GUILESS_MAIN(TestServerStore)
#include "test_serverstore.moc"
