#include "bridlenumbers.h"
#include "pgcluster.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;

// Several desks on one show database on the server: each desk is a process
// of its own, as in a show office.
class TestServerDesks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoDesksTakeEntriesIntoOneShow();
    void lostServerIsNamedAndTheDeskGoesOn();

private:
    // A data folder whose show database is a new one on the server, with one
    // show in it.
    std::unique_ptr<test::TestDataFolder> folderWithShow(int *showIndex);
    test::PgCluster *m_cluster = nullptr;
};

void TestServerDesks::initTestCase()
{
    m_cluster = test::PgCluster::shared();
    QVERIFY2(m_cluster, qPrintable(test::PgCluster::lastFailure()));
}

std::unique_ptr<test::TestDataFolder> TestServerDesks::folderWithShow(int *showIndex)
{
    auto folder = std::make_unique<test::TestDataFolder>();
    QString error;
    if (!folder->storeSetting.isServer())
        StoreSetting::parse(m_cluster->url(m_cluster->createDatabase()), &folder->storeSetting, &error);
    const QSqlDatabase db = folder->open().db();
    *showIndex = int(sql::insertRow(db, QStringLiteral("Shows"),
                                    {{"Name", "Two desks"}, {"StartDate", QDate(2025, 6, 15)}, {"LastBridleNumber", 0},
                                     {"BridleNumberEndOfSet", 5000}}));
    return folder;
}

void TestServerDesks::twoDesksTakeEntriesIntoOneShow()
{
    int show = 0;
    auto folder = folderWithShow(&show);
    const QString url = folder->storeSetting.url();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/rw_desk_entries");
    QTemporaryDir deskA;
    QTemporaryDir deskB;
    QProcess a;
    QProcess b;
    a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    a.start(program, {url, deskA.path(), QString::number(show), QStringLiteral("500")});
    b.start(program, {url, deskB.path(), QString::number(show), QStringLiteral("500")});
    QVERIFY(a.waitForFinished(240000));
    QVERIFY(b.waitForFinished(240000));
    qInfo("two desks took 1,000 entries in %lld ms (start-up of both included)", clock.elapsed());
    // Neither desk was shown a message or refused an entry.
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    const QSqlDatabase db = folder->store->db();
    QCOMPARE(sql::scalar(db, "SELECT count(*) FROM Entries WHERE Show = ?", {show}).toInt(), 1000);
    QCOMPARE(sql::scalar(db, "SELECT count(DISTINCT BridleNumber) FROM Entries WHERE Show = ?", {show}).toInt(), 1000);
    QCOMPARE(sql::scalar(db, "SELECT min(BridleNumber) FROM Entries WHERE Show = ?", {show}).toInt(), 1);
    QCOMPARE(sql::scalar(db, "SELECT max(BridleNumber) FROM Entries WHERE Show = ?", {show}).toInt(), 1000);
    QCOMPARE(sql::scalar(db, "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {show}).toInt(), 1000);
}

void TestServerDesks::lostServerIsNamedAndTheDeskGoesOn()
{
    int show = 0;
    auto folder = folderWithShow(&show);
    DataStore &store = *folder->store;
    QVERIFY(bridlenumbers::addEntry(store, show, {{"Horse", 1}, {"Rider", 1}}));

    QVERIFY(m_cluster->stop());
    Outcome outcome = Outcome::Done;
    QCOMPARE(bridlenumbers::addEntry(store, show, {{"Horse", 2}, {"Rider", 2}}, &outcome), std::nullopt);
    QCOMPARE(outcome, Outcome::Failed);
    QCOMPARE(folder->prompts.texts().size(), 1);
    QVERIFY2(folder->prompts.lastText().startsWith(QLatin1String("The database server cannot be reached: ")),
             qPrintable(folder->prompts.lastText()));

    QVERIFY(m_cluster->start());
    // The next operation opens the connection again.
    const std::optional<int> number = bridlenumbers::addEntry(store, show, {{"Horse", 3}, {"Rider", 3}}, &outcome);
    QVERIFY2(folder->prompts.texts().size() == 1, qPrintable(folder->prompts.texts().join(QLatin1Char('|')).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    QCOMPARE(number, std::optional<int>(2));
    // Nothing of the failed entry was written.
    const QSqlDatabase db = store.db();
    QCOMPARE(sql::scalar(db, "SELECT count(*) FROM Entries WHERE Show = ?", {show}).toInt(), 2);
    QCOMPARE(sql::scalar(db, "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {show}).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestServerDesks)
#include "test_serverdesks.moc"
