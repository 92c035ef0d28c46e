#include "ddl.h"
#include "schema.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;

namespace {

// Every row of a table as text, to show that a second start changes nothing.
QString dump(const QSqlDatabase &db, const QString &table)
{
    QString out;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(ddl::quoted(table)));
    while (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            out += q.value(i).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

QString schemaText(const QSqlDatabase &db)
{
    QString out;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
    while (q.next())
        out += q.value(0).toString() + QLatin1Char(':') + q.value(1).toString() + QLatin1Char('\n');
    return out;
}

QList<qint64> keys(const QSqlDatabase &db, const QString &table, const QString &key)
{
    QList<qint64> out;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, table));
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void newDataFolderIsLaidDown();
    void firstUseDefaultsApplyOnce();
    void missingTableStopsTheStart();
    void sessionMarkerFollowsTheSession();
    void damagedIndexPointsToHelp();
    void registerRepair_data();
    void registerRepair();
    void oldDatabaseIsUpgradedOnce();
    void dataVersionOneIsConverted();
};

void TestStartup::newDataFolderIsLaidDown()
{
    TestDataFolder f;
    f.open();
    for (const QString &dir : {f.paths.dataFolder, f.paths.input, f.paths.output})
        QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
    QVERIFY(QFileInfo::exists(f.paths.showDatabaseFile()));
    QVERIFY(f.prompts.records().isEmpty());
    const QSqlDatabase db = f.store->db();
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT count(*) FROM Preferences")).toInt(), 1);
    QCOMPARE(f.store->preferences().dataVersion, 2);
    QCOMPARE(f.store->preferences().arenaNames,
             (QStringList{"Main", "Two", "Three", "Four", "Five"}));
    QCOMPARE(f.store->state().sectionSet.join(QString()), QStringLiteral("129ABCDEGHJOQRSTU"));
}

void TestStartup::firstUseDefaultsApplyOnce()
{
    TestDataFolder f;
    const QSqlDatabase db = f.open().db();
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT PrefName1, PrefName2, PrefName3, PrefName4, PrefName5, PrefName6 "
                                               "FROM Preferences"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral(" N"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("0"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Forename"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Surname"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Main        Two         Three       Four        Five        "));
    QCOMPARE(q.value(5).toString(), QString());

    // The user's own values survive; only a field holding its own name is reset.
    sql::exec(db, QStringLiteral("UPDATE Preferences SET PrefName3 = 'Jane', PrefName2 = 'PrefName2'"));
    f.reopen();
    const QSqlDatabase db2 = f.store->db();
    QCOMPARE(sql::scalar(db2, QStringLiteral("SELECT PrefName3 FROM Preferences")).toString(), QStringLiteral("Jane"));
    QCOMPARE(sql::scalar(db2, QStringLiteral("SELECT PrefName2 FROM Preferences")).toString(), QStringLiteral("0"));
    const QString before = dump(db2, QStringLiteral("Preferences"));
    f.reopen();
    QCOMPARE(dump(f.store->db(), QStringLiteral("Preferences")), before);
}

void TestStartup::missingTableStopsTheStart()
{
    TestDataFolder f;
    sql::run(f.open().db(), QStringLiteral("DROP TABLE Teams"));
    f.store.reset();
    f.prompts.clear();
    DataStore store(f.prompts, f.clock);
    QString failure;
    QVERIFY(!store.open(f.paths, &failure));
    QCOMPARE(f.prompts.records().size(), 1);
    const auto &r = f.prompts.records().first();
    QCOMPARE(r.kind, MessageKind::Error);
    QCOMPARE(r.text, "DataModule" + kCrLf + "Integrity check failed for: Teams" + kCrLf + "Table does not exist: Teams"
                         + kCrLf + "TheProgram will now halt");
    QCOMPARE(r.helpTopic, 7289);
    QCOMPARE(r.buttons, Buttons(Button::Ok | Button::Help));
    QCOMPARE(failure, r.text);
}

void TestStartup::sessionMarkerFollowsTheSession()
{
    TestDataFolder f;
    f.open();
    QVERIFY(QFileInfo::exists(f.paths.sessionMarkerFile()));
    QVERIFY(!f.store->lastStartCheckedInFull());
    f.store.reset();
    QVERIFY(!QFileInfo::exists(f.paths.sessionMarkerFile()));
    // A session that ends without closing leaves the marker: full check next time.
    QFile marker(f.paths.sessionMarkerFile());
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    f.open();
    QVERIFY(f.store->lastStartCheckedInFull());
    QVERIFY(f.prompts.records().isEmpty());
}

void TestStartup::damagedIndexPointsToHelp()
{
    TestDataFolder f;
    {
        const QSqlDatabase db = f.open().db();
        sql::exec(db, QStringLiteral("INSERT INTO Riders (Surname, FirstName) VALUES ('b', 'x'), ('A', 'y'), ('c', 'z')"));
        // Declare the surname index as case-insensitive behind SQLite's back:
        // its stored order no longer matches, as an index left out of date.
        sql::run(db, QStringLiteral("PRAGMA writable_schema=ON"));
        sql::run(db, QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX \"Riders_RiderKey\" ON \"Riders\" "
                                    "(\"Surname\" COLLATE NOCASE DESC)' WHERE name = 'Riders_RiderKey'"));
        sql::run(db, QStringLiteral("PRAGMA writable_schema=OFF"));
    }
    f.store.reset();
    // Indexes fall behind their tables when a session is interrupted; the
    // next start then checks everything.
    QFile marker(f.paths.sessionMarkerFile());
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    f.prompts.clear();
    DataStore store(f.prompts, f.clock);
    QVERIFY(!store.open(f.paths));
    QVERIFY(store.lastStartCheckedInFull());
    QCOMPARE(f.prompts.records().size(), 1);
    const QStringList lines = f.prompts.lastText().split(kCrLf);
    QCOMPARE(lines.value(0), QStringLiteral("DataModule"));
    QCOMPARE(lines.value(1), QStringLiteral("Integrity check failed for: Riders"));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("Index is out of date")), qPrintable(lines.value(2)));
    QCOMPARE(lines.last(), QStringLiteral("Use the Help button for possible solutions"));
}

void TestStartup::registerRepair_data()
{
    QTest::addColumn<QString>("kind"); // Horses or Riders
    QTest::addColumn<QList<qint64>>("mainKeys");
    QTest::addColumn<QList<qint64>>("extraKeys");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<qint64>>("extrasAfter");

    QTest::newRow("horse extra left at the end goes quietly")
        << "Horses" << QList<qint64>{1, 2} << QList<qint64>{1, 2, 3} << QStringList() << QList<qint64>{1, 2};
    QTest::newRow("horse without extra gets one")
        << "Horses" << QList<qint64>{1, 2, 3} << QList<qint64>{1, 3}
        << QStringList{"Horse Record count descrepency." + kCrLf + "Horse Records: 3" + kCrLf + "Horse Extras: 2" + kCrLf
                       + "Will now commence clean up."}
        << QList<qint64>{1, 2, 3};
    QTest::newRow("horse extra left in the middle is cleaned after the message")
        << "Horses" << QList<qint64>{1, 3} << QList<qint64>{1, 2, 3}
        << QStringList{"Horse Record count descrepency." + kCrLf + "Horse Records: 2" + kCrLf + "Horse Extras: 3" + kCrLf
                       + "Will now commence clean up."}
        << QList<qint64>{1, 3};
    QTest::newRow("rider without extra")
        << "Riders" << QList<qint64>{5, 6} << QList<qint64>{6}
        << QStringList{"Rider Record count descrepency." + kCrLf + "Rider Records: 2" + kCrLf + "Rider Extras: 1" + kCrLf
                       + "Clean up will be attempted"}
        << QList<qint64>{5, 6};
}

void TestStartup::registerRepair()
{
    QFETCH(QString, kind);
    QFETCH(QList<qint64>, mainKeys);
    QFETCH(QList<qint64>, extraKeys);
    QFETCH(QStringList, messages);
    QFETCH(QList<qint64>, extrasAfter);
    const bool horses = kind == QLatin1String("Horses");
    const QString key = horses ? QStringLiteral("HorseIndex") : QStringLiteral("RiderIndex");
    const QString extra = horses ? QStringLiteral("HorsesExtra") : QStringLiteral("RidersExtra");

    TestDataFolder f;
    {
        const QSqlDatabase db = f.open().db();
        for (qint64 k : mainKeys)
            sql::exec(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'x')")
                              .arg(kind, key, horses ? QStringLiteral("HorseName") : QStringLiteral("FirstName")),
                      {k});
        for (qint64 k : extraKeys)
            sql::exec(db, QStringLiteral("INSERT INTO %1 (%2, DateCreated) VALUES (?, '2020-01-01')").arg(extra, key), {k});
    }
    f.prompts.clear();
    f.reopen();
    QCOMPARE(f.prompts.texts(), messages);
    const QSqlDatabase db = f.store->db();
    QCOMPARE(keys(db, extra, key), extrasAfter);
    // A new extra row is dated today; old ones keep their dates.
    for (qint64 k : extrasAfter) {
        const QString created =
            sql::scalar(db, QStringLiteral("SELECT DateCreated FROM %1 WHERE %2 = ?").arg(extra, key), {k}).toString();
        QCOMPARE(created, extraKeys.contains(k) ? QStringLiteral("2020-01-01") : QStringLiteral("2025-06-15"));
    }
}

void TestStartup::oldDatabaseIsUpgradedOnce()
{
    TestDataFolder f;
    {
        const QSqlDatabase db = f.open().db();
        // Put the tables back as an older version of the program left them.
        for (const QString &name : {QStringLiteral("ClassRecords"), QStringLiteral("ShowClassEntries")}) {
            const schema::TableDef &t = schema::tableRef(name);
            sql::run(db, QStringLiteral("DROP TABLE ") + name);
            sql::run(db, ddl::createTableSql(t, false));
            for (const QString &s : ddl::createIndexSql(t, false))
                sql::run(db, s);
        }
        for (int i = 1; i <= 2; ++i) {
            sql::exec(db,
                      QStringLiteral("INSERT INTO ClassRecords (ClassDate, ClassIdentifier, ClassTestNumber, HorseName, "
                                     "RiderSurname, RiderFirstName, TotalPoints, CollectivePoints, PenaltyPoints, "
                                     "Percentage, SortPoints, OpenRestrictedHors) "
                                     "VALUES ('2024-05-01', '01', 12, ?, 'Smith', 'Jo', ?, ?, ?, 65.5, 655000, 'O')"),
                      {QStringLiteral("Horse %1").arg(i), 200.0 + i, 30.0 + i, double(i)});
        }
        sql::exec(db, QStringLiteral("INSERT INTO ShowClassEntries (Show, BridleNumber, ClassFCC) VALUES (1, 1, 1)"));
    }
    f.reopen();
    QVERIFY(f.prompts.records().isEmpty());
    const QSqlDatabase db = f.store->db();
    QCOMPARE(sql::columnNames(db, QStringLiteral("ClassRecords")),
             schema::tableRef(QStringLiteral("ClassRecords")).fieldNames());
    QCOMPARE(sql::columnNames(db, QStringLiteral("ShowClassEntries")),
             schema::tableRef(QStringLiteral("ShowClassEntries")).fieldNames());

    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ClassEntriesFCC, Judge1Position, Judge1Score, Judge1CollectivePoints, "
                                               "Judge1PenaltyPoints, Judge2Position, Judge5Score, HorseName "
                                               "FROM ClassRecords ORDER BY ClassEntriesFCC"));
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), i);
        QCOMPARE(q.value(1).toString(), QStringLiteral("C"));
        QCOMPARE(q.value(2).toDouble(), 200.0 + i);
        QCOMPARE(q.value(3).toDouble(), 30.0 + i);
        QCOMPARE(q.value(4).toDouble(), double(i));
        QCOMPARE(q.value(5).toString(), QString());
        QCOMPARE(q.value(6).toDouble(), 0.0);
        QCOMPARE(q.value(7).toString(), QStringLiteral("Horse %1").arg(i));
    }
    // The result key still holds after the rebuild.
    QVERIFY_THROWS_EXCEPTION(sql::SqlError,
                             sql::exec(db, QStringLiteral("INSERT INTO ClassRecords (ClassDate, ClassIdentifier, "
                                                          "ClassTestNumber, HorseName, RiderSurname, RiderFirstName, "
                                                          "TotalPoints, CollectivePoints, PenaltyPoints, Percentage, "
                                                          "SortPoints, OpenRestrictedHors) VALUES ('2024-05-01', '01', 12, "
                                                          "'Horse 1', 'Smith', 'Jo', 1, 1, 1, 1, 1, 'O')")));

    const QString schemaBefore = schemaText(db);
    const QString rowsBefore = dump(db, QStringLiteral("ClassRecords"));
    f.reopen();
    QCOMPARE(schemaText(f.store->db()), schemaBefore);
    QCOMPARE(dump(f.store->db(), QStringLiteral("ClassRecords")), rowsBefore);
}

void TestStartup::dataVersionOneIsConverted()
{
    TestDataFolder f;
    {
        const QSqlDatabase db = f.open().db();
        sql::exec(db, QStringLiteral("INSERT INTO Riders (RiderIndex, FirstName, Country, RCNumber) VALUES "
                                     "(1, 'Ann', 'Vale Riding Club', '3'), (2, 'Bob', '', '12'), (3, 'Cy', NULL, ' 8')"));
        sql::exec(db, QStringLiteral("INSERT INTO RidersExtra (RiderIndex, RidingClub) VALUES (1, NULL), (2, 'Kept'), (3, NULL)"));
        sql::exec(db, QStringLiteral("UPDATE Preferences SET PrefNumber1 = 1"));
    }
    f.reopen();
    const QSqlDatabase db = f.store->db();
    QCOMPARE(f.store->preferences().dataVersion, 2);
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT r.Country, r.RCNumber, x.RidingClub, x.RiderNumber1 FROM Riders r "
                                               "JOIN RidersExtra x ON x.RiderIndex = r.RiderIndex ORDER BY r.RiderIndex"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toString().isEmpty());
    QVERIFY(q.value(1).toString().isEmpty());
    QCOMPARE(q.value(2).toString(), QStringLiteral("Vale Riding Club"));
    QCOMPARE(q.value(3).toInt(), 3);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("12")); // not a club number: stays
    QCOMPARE(q.value(2).toString(), QStringLiteral("Kept"));
    QVERIFY(q.value(3).isNull());
    QVERIFY(q.next());
    QVERIFY(q.value(1).toString().isEmpty());
    QCOMPARE(q.value(3).toInt(), 8);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
