#include "pgcluster.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;

// Two scoring desks on one class on the server, each a process of its own:
// both post rides and rank the class after every ride, as two score sheets
// on a show day do.
class TestScoringServerDesks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoDesksPostAndRankOneClass();

private:
    test::PgCluster *m_cluster = nullptr;
};

void TestScoringServerDesks::initTestCase()
{
    m_cluster = test::PgCluster::shared();
    QVERIFY2(m_cluster, qPrintable(test::PgCluster::lastFailure()));
}

void TestScoringServerDesks::twoDesksPostAndRankOneClass()
{
    constexpr int kEach = 60;
    test::TestDataFolder folder;
    QString error;
    if (!folder.storeSetting.isServer())
        QVERIFY(StoreSetting::parse(m_cluster->url(m_cluster->createDatabase()), &folder.storeSetting, &error));
    DataStore &store = folder.open();
    const QDate day(2025, 6, 15);
    const qint64 show = test::rows::addShow(store, day);
    const qint64 cls = test::rows::addClass(store, show, day, QStringLiteral("1"), QStringLiteral("Novice"), 101);

    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/rw_desk_results");
    const QString url = folder.storeSetting.url();
    QTemporaryDir deskA;
    QTemporaryDir deskB;
    QProcess a;
    QProcess b;
    a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    a.start(program, {url, deskA.path(), QString::number(cls), QStringLiteral("1"), QString::number(kEach)});
    b.start(program, {url, deskB.path(), QString::number(cls), QString::number(kEach + 1), QString::number(kEach)});
    QVERIFY(a.waitForFinished(240000));
    QVERIFY(b.waitForFinished(240000));
    qInfo("two desks posted and ranked %d rides in %lld ms (start-up of both included)", 2 * kEach, clock.elapsed());
    // Neither desk was shown a warning or refused a ride.
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    const QSqlDatabase db = store.db();
    QCOMPARE(sql::scalar(db, "SELECT count(*) FROM ClassRecords").toInt(), 2 * kEach);
    QCOMPARE(sql::scalar(db, "SELECT count(DISTINCT HorseName) FROM ClassRecords").toInt(), 2 * kEach);
    // The last ranking saw every ride: each place is one more than the
    // number of rides that scored better.
    QCOMPARE(sql::scalar(db, "SELECT count(*) FROM ClassRecords r1 WHERE Ranking IS NULL OR Ranking <> 1 + "
                             "(SELECT count(*) FROM ClassRecords r2 WHERE r2.SortPoints > r1.SortPoints)")
                 .toInt(),
             0);
}

QTEST_GUILESS_MAIN(TestScoringServerDesks)
#include "test_scoring_serverdesks.moc"
