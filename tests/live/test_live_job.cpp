/*
 * Starts the real ringwell binary with --serve-live on a test data folder and checks it from
 * outside. The checks cover plain HTTP fetches, a headless browser render, bad requests, and event
 * streams that must report changes this process writes to the shared database. initTestCase
 * launches the job on port 0 and reads the chosen port from its standard output. Every test then
 * talks to that one process, and cleanupTestCase stops it and checks its exit. Slots run in
 * declaration order on one folder, so later tests see rows that earlier tests posted or moved.
 */
#include "htmltext.h"
#include "liveclient.h"
#include "livefixture.h"
#include "livehtml.h"
#include "liveroutes.h"
#include "resultposting.h"
#include "runningorder.h"
#include "testdatafolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace rw;
using namespace rw::live;
using namespace rw::test::live;

// `ringwell --serve-live`: the real program serving a show while this test
// posts to it as another desk would.
class TestLiveJob : public QObject {
    Q_OBJECT

private:
    QString m_program;
    std::unique_ptr<test::TestDataFolder> m_folder;
    LiveFixture m_fixture;
    std::unique_ptr<QProcess> m_job;
    quint16 m_port = 0;

    QByteArray fileHash(const QString &path) const
    {
        // A missing file hashes to "absent". A write-ahead file that is absent both before and
        // after therefore still compares equal.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return "absent";
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    QByteArray databaseHash() const
    {
        const QString file = m_folder->store->db().databaseName();
        // Recent writes may sit in the file with -wal appended and not yet be in the main file, so
        // both are hashed together.
        return fileHash(file) + '/' + fileHash(file + QStringLiteral("-wal"));
    }

    static resultposting::TypedEntry typedFor(const QString &bridle, const QString &first, const QString &surname,
                                              const QString &horse)
    {
        // Builds the entry as a desk would type it. Section O matches the fixture's rides.
        resultposting::TypedEntry t;
        t.bridleNumber = bridle;
        t.riderFirstName = first;
        t.riderSurname = surname;
        t.horseName = horse;
        t.section = QStringLiteral("O");
        return t;
    }

private slots:
    void initTestCase()
    {
        // Skipped whenever onServer() reports true.
        if (test::TestDataFolder::onServer())
            QSKIP("the job is tried on the data folder's file");
        m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
        QVERIFY(QFile::exists(m_program));
        m_folder = std::make_unique<test::TestDataFolder>();
        m_fixture = addLiveShow(m_folder->open());

        m_job = std::make_unique<QProcess>();
        // Listening on port 0 lets the system choose a free port, which the job then prints.
        m_job->start(m_program, {QStringLiteral("--documents"), m_folder->paths.documents,
                                 QStringLiteral("--serve-live"), QStringLiteral("--show"),
                                 QString::number(m_fixture.show), QStringLiteral("--listen"),
                                 QStringLiteral("127.0.0.1:0")});
        QVERIFY(m_job->waitForStarted());
        QByteArray out;
        const QRegularExpression address(QStringLiteral("Live results: http://127\\.0\\.0\\.1:(\\d+)/"));
        // Output is gathered into out across retries, because the address line may arrive in
        // pieces. The wait gives up after 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(address.match(QString::fromUtf8(out += m_job->readAllStandardOutput())).hasMatch(),
                                 30000);
        m_port = quint16(address.match(QString::fromUtf8(out)).captured(1).toUInt());
        QVERIFY(m_port != 0);
    }

    void cleanupTestCase()
    {
        if (!m_job)
            return;
        // SIGTERM ends the job as a finished one.
        m_job->terminate();
        QVERIFY(m_job->waitForFinished(10000));
        const QByteArray err = m_job->readAllStandardError();
        // The job must exit normally with code 0 and report "serve-live: ok" on standard error.
        // That text also serves as the failure message.
        QCOMPARE(m_job->exitStatus(), QProcess::NormalExit);
        QVERIFY2(m_job->exitCode() == 0, err.constData());
        QVERIFY2(err.contains("serve-live: ok"), err.constData());
    }

    void servesTheShowsPages()
    {
        const HttpReply index = get(m_port, "/");
        QCOMPARE(index.status, 200);
        // The ampersand in the show's name must arrive escaped.
        QVERIFY(index.body.contains("Spring Show &amp; Fair"));
        const HttpReply page = get(m_port, classPath(m_fixture.classA).toLatin1());
        QCOMPARE(page.status, 200);
        // The page must hold the horse name exactly as htmlEscaped renders it.
        QVERIFY(page.body.contains(textformats::htmlEscaped(kScriptHorse).toUtf8()));
    }

    void aBrowserReadsPlacesNamesAndPercentagesInRankOrder()
    {
        const QString browser = QStringLiteral("/usr/bin/chromium-headless-shell");
        if (!QFile::exists(browser))
            QSKIP("no headless browser on this machine");
        QProcess chromium;
        chromium.start(browser, {QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                 QStringLiteral("--dump-dom"),
                                 QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(classPath(m_fixture.classA))});
        QVERIFY(chromium.waitForFinished(60000));
        const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
        // The search starts at the Results heading, so names in the running order above cannot
        // satisfy the order check.
        const int results = dom.indexOf(QStringLiteral("<h2>Results</h2>"));
        QVERIFY2(results > 0, qPrintable(dom.left(2000)));
        // The horse named like a script is text in the page, never a script element.
        QVERIFY(dom.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
        // Only one "<script" may appear in the rendered page, so the horse name must not add one.
        QCOMPARE(dom.count(QStringLiteral("<script")), 1);
        const QStringList inOrder = {QStringLiteral(">1<"), QStringLiteral("Bob Roe"), QStringLiteral("70.25"),
                                     QStringLiteral(">2<"), QStringLiteral("Cy Day"), QStringLiteral("68.00"),
                                     QStringLiteral(">3<"), QStringLiteral("Ann Lee"), QStringLiteral("65.50")};
        // Each text must occur strictly after the previous one. For example, ">1<" then "Bob Roe"
        // then "70.25", with percentages shown to two decimals, so 68 appears as 68.00.
        int at = results;
        for (const QString &text : inOrder) {
            const int next = dom.indexOf(text, at);
            QVERIFY2(next > at, qPrintable(text));
            at = next;
        }
    }

    void attacksGet4xxAndTheDatabaseStaysAsItWas()
    {
        const QByteArray before = databaseHash();
        const QByteArray end = " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        // The requests cover a relative path in plain and percent-encoded form, a request whose
        // header line is 100 KiB, and a POST with a body. Each must get a 4xx status.
        const QList<QByteArray> attacks = {"GET /../../etc/passwd" + end, "GET /%2e%2e/" + end,
                                           "GET / HTTP/1.1\r\nX-Big: " + QByteArray(100 * 1024, 'x') + "\r\n\r\n",
                                           "POST /class/1 HTTP/1.1\r\nContent-Length: 4\r\n\r\ndrop"};
        for (const QByteArray &attack : attacks) {
            const int status = fetchRaw(m_port, attack).status;
            QVERIFY2(status >= 400 && status < 500, attack.left(40).constData());
        }
        // The server must still answer normally afterwards, and the database files must hash
        // exactly as they did before.
        QCOMPARE(get(m_port, "/").status, 200);
        QCOMPARE(databaseHash(), before);
    }

    void aPostedResultReachesAnOpenStreamWithinTwoSeconds()
    {
        StreamClient stream;
        stream.open(m_port, streamPath(classPath(m_fixture.classA)).toLatin1());
        // The test waits for the 200 status before posting, so the change happens while the stream
        // is open.
        QTRY_VERIFY(stream.isOpen());
        DataStore &store = *m_folder->store;
        ScoreHandover handover;
        handover.classDate = showDate();
        handover.classIdentifier = QStringLiteral("A");
        handover.show = m_fixture.show;
        handover.classFcc = m_fixture.classA;
        handover.testNumber = 24;
        handover.percentage = 71.75;
        // SortPoints follows the fixture's rule: 71.75 gives 7175 * 10000 + 31.
        handover.sortPoints = 7175 * 10000 + 31;
        handover.total = 287;
        handover.collective = 31;
        // The result is posted through this process's own DataStore. The job can learn of it only
        // through the shared database.
        const resultposting::Posted posted = resultposting::post(
            store, handover, typedFor(QStringLiteral("4"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                                      QStringLiteral("Dancer")));
        QCOMPARE(posted.outcome, Outcome::Done);
        // The stream must carry the new percentage text within 2 seconds of posting.
        QTRY_VERIFY_WITH_TIMEOUT(stream.received.contains("71.75"), 2000);
    }

    void aMovedStartTimeReachesAnOpenStreamWithinTwoSeconds()
    {
        StreamClient stream;
        stream.open(m_port, streamPath(classPath(m_fixture.classA)).toLatin1());
        QTRY_VERIFY(stream.isOpen());
        DataStore &store = *m_folder->store;
        const auto fccOf = [&store](int bridle) {
            // Looks up an entry's FCC by bridle number. In this fixture each bridle number belongs
            // to one entry only.
            return sql::scalar(store.db(), QStringLiteral("SELECT FCC FROM ShowClassEntries WHERE BridleNumber = ?"),
                               {bridle})
                .toLongLong();
        };
        // Moves ride 1 to just after ride 3, then expects at least one page event on the open
        // stream.
        const runningorder::MoveMark mark = runningorder::markForMove(store.db(), fccOf(1));
        QCOMPARE(runningorder::move(store, m_fixture.show, mark, fccOf(3), runningorder::Placement::After),
                 Outcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(stream.events() >= 1, 2000);
    }
};

QTEST_GUILESS_MAIN(TestLiveJob)
#include "test_live_job.moc"
