/*
 * Runs a LiveServer on a free loopback port against a fixture show and talks to it over real
 * sockets. start() bundles a test data folder, the fixture and the server with the given limits
 * and a 100 ms poll interval, and it aborts the run if listening fails. One-shot requests use
 * fetchRaw and get, hand-written pipelined or idle connections use QTcpSocket, and event streams
 * use StreamClient. The QTRY_ macros spin the event loop, so server and clients make progress
 * while a test waits. Tests change the store while streams are open and judge by each stream's
 * event count.
 */
#include "liveclient.h"
#include "livefixture.h"
#include "liveroutes.h"
#include "liveserver.h"
#include "testdatafolder.h"

#include <QSqlDatabase>
#include <QtTest>

using namespace rw;
using namespace rw::live;
using namespace rw::test::live;

// The live server in this process: its pages and refusals, its event streams
// and its limits.
class TestLiveServer : public QObject {
    Q_OBJECT

private:
    // The server is built from the folder's store. Members are destroyed in reverse order, so the
    // server, declared last, goes before the folder.
    struct Running {
        test::TestDataFolder folder;
        LiveFixture fixture;
        std::unique_ptr<LiveServer> server;
    };

    static std::unique_ptr<Running> start(const ServerLimits &limits = {})
    {
        auto r = std::make_unique<Running>();
        DataStore &store = r->folder.open();
        r->fixture = addLiveShow(store);
        r->server = std::make_unique<LiveServer>(store, r->fixture.show);
        r->server->setLimits(limits);
        // A short poll lets the change tests finish well inside their 5000 ms waits.
        r->server->setPollInterval(100);
        QString error;
        // Port 0 lets the system choose a free port, which port() reads back.
        if (!r->server->listen(QHostAddress::LocalHost, 0, &error))
            qFatal("cannot listen: %s", qPrintable(error));
        return r;
    }

    static QByteArray classTarget(const Running &r)
    {
        return classPath(r.fixture.classA).toLatin1();
    }

private slots:
    void answers_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contains");
        const QByteArray end = " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        QTest::newRow("classes") << "GET /" + end << 200 << QByteArray("Novice 24");
        // CLASS is replaced in answers(), because class A's number is known only after start() has
        // added the fixture.
        QTest::newRow("class") << QByteArray("CLASS") << 200 << QByteArray("70.25");
        QTest::newRow("unknown class") << "GET /class/999999" + end << 404 << QByteArray("Not found");
        // An empty expected text is contained in any body, so for such rows only the status is
        // checked.
        QTest::newRow("unknown path") << "GET /admin" + end << 404 << QByteArray();
        QTest::newRow("etc passwd") << "GET /../../etc/passwd" + end << 400 << QByteArray();
        QTest::newRow("escaped dots") << "GET /%2e%2e/" + end << 400 << QByteArray();
        QTest::newRow("escaped dots, passwd") << "GET /%2e%2e/%2e%2e/etc/passwd" + end << 400 << QByteArray();
        QTest::newRow("100 KB header") << "GET / HTTP/1.1\r\nX-Big: " + QByteArray(100 * 1024, 'x') + "\r\n\r\n" << 431
                                       << QByteArray();
        QTest::newRow("long request line") << "GET /" + QByteArray(8000, 'a') + end << 414 << QByteArray();
        QTest::newRow("POST") << QByteArray("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 11\r\n\r\nhello=world") << 405
                              << QByteArray();
        QTest::newRow("DELETE") << "DELETE /class/1" + end << 405 << QByteArray();
        // Bytes that form no request line still get a 400 answer.
        QTest::newRow("garbage") << QByteArray("\x16\x03\x01\x02\x05\x01\xfc\x03\x03\r\n\r\n") << 400
                                 << QByteArray();
    }
    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, contains);
        auto r = start();
        if (request == "CLASS")
            request = "GET " + classTarget(*r) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        const HttpReply reply = fetchRaw(r->server->port(), request);
        QCOMPARE(reply.status, status);
        QVERIFY2(reply.body.contains(contains), reply.body.left(300).constData());
        // Every answer, refusals included, forbids outside scripts and sniffing.
        QVERIFY(reply.head.contains("Content-Security-Policy: default-src 'none'"));
        QVERIFY(reply.head.contains("X-Content-Type-Options: nosniff"));
        // The server goes on serving.
        QCOMPARE(get(r->server->port(), "/").status, 200);
    }

    void keepsAConnectionForSeveralRequests()
    {
        auto r = start();
        const QByteArray one = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, r->server->port());
        QTRY_VERIFY(socket.state() == QAbstractSocket::ConnectedState);
        // Three requests go out in one write, and the last one asks the server to close.
        socket.write(one + one + "GET " + classTarget(*r) + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        QByteArray data;
        // QTRY evaluates the whole expression on each try, so data gathers the reads until all
        // three answers are in.
        QTRY_VERIFY((data += socket.readAll()).count("HTTP/1.1 200 OK") == 3 && data.contains("70.25"));
        QTRY_VERIFY(socket.state() != QAbstractSocket::ConnectedState);
    }

    void pushesAPostedResultToTheClassStream()
    {
        auto r = start();
        StreamClient stream;
        stream.open(r->server->port(), streamPath(classPath(r->fixture.classA)).toLatin1());
        QTRY_VERIFY(stream.isOpen());
        // A stream opened without a version gets no event until something changes.
        QCOMPARE(stream.events(), 0);
        // Posted by this program itself (a window's own connection).
        addResult(r->folder.store.operator*(), r->fixture.show, r->fixture.classA, QStringLiteral("A"), 4,
                  QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Dancer"), 61.5, 0);
        QTRY_COMPARE_WITH_TIMEOUT(stream.events(), 1, 5000);
        QVERIFY(stream.received.contains("61.50"));
        // Each event has an id line, starting at 1, and data lines.
        QVERIFY(stream.received.contains("data: ") && stream.received.contains("id: 1\n"));
    }

    void noticesAnotherConnectionsCommit()
    {
        if (test::TestDataFolder::onServer())
            QSKIP("a second SQLite connection; on the server every desk is another connection");
        auto r = start();
        StreamClient stream;
        stream.open(r->server->port(), streamPath(QStringLiteral("/")).toLatin1());
        QTRY_VERIFY(stream.isOpen());
        {
            // A separate named SQLite connection to the same file makes a commit that the server's
            // own connection did not make.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other desk"));
            other.setDatabaseName(r->folder.store->db().databaseName());
            QVERIFY(other.open());
            sql::exec(other, QStringLiteral("UPDATE Classes SET Description = ? WHERE ClassFCC = ?"),
                      {QStringLiteral("Renamed Class\r\nid: 999\revent: evil"), r->fixture.classB});
            other.close();
        }
        // removeDatabase comes after the block, once no QSqlDatabase handle to the connection is
        // left.
        QSqlDatabase::removeDatabase(QStringLiteral("other desk"));
        QTRY_COMPARE_WITH_TIMEOUT(stream.events(), 1, 5000);
        QVERIFY(stream.received.contains("Renamed Class"));
        // Line breaks in a value never start an event field of their own.
        QVERIFY(!stream.received.contains("\nid: 999") && !stream.received.contains("\revent"));
        // The text after a break carries on in a new data line.
        QVERIFY(stream.received.contains("\ndata: event: evil"));
    }

    void aChangeElsewhereLeavesAStreamAlone()
    {
        auto r = start();
        StreamClient classA;
        StreamClient index;
        classA.open(r->server->port(), streamPath(classPath(r->fixture.classA)).toLatin1());
        index.open(r->server->port(), "/events/");
        QTRY_VERIFY(classA.isOpen() && index.isOpen());
        // The ride and the result both belong to class B only.
        addRide(*r->folder.store, r->fixture.show, r->fixture.classB, 6, QTime(11, 7), QStringLiteral("Di"),
                QStringLiteral("Fox"), QStringLiteral("Echo"));
        addResult(*r->folder.store, r->fixture.show, r->fixture.classB, QStringLiteral("B"), 6, QStringLiteral("Di"),
                  QStringLiteral("Fox"), QStringLiteral("Echo"), 59, 1);
        QTRY_COMPARE_WITH_TIMEOUT(index.events(), 1, 5000); // class B is no longer to come
        // The wait spans several polls, so a push to class A's stream would have arrived.
        QTest::qWait(400);
        QCOMPARE(classA.events(), 0);
    }

    void aStreamOpenedAfterAChangeGetsThePageAtOnce()
    {
        auto r = start();
        StreamClient stale;
        StreamClient current;
        const HttpReply page = get(r->server->port(), classTarget(*r));
        // 13 is the length of data-stream=", so at points to the start of the attribute's value.
        const int at = page.body.indexOf("data-stream=\"") + 13;
        const QByteArray own = page.body.mid(at, page.body.indexOf('"', at) - at);
        QVERIFY(own.startsWith("/events/class/") && own.contains("?v="));
        current.open(r->server->port(), own);
        // This version is not the page's current one, so the stream gets the current page at once
        // as one event.
        stale.open(r->server->port(), "/events" + classTarget(*r) + "?v=0000000000000000");
        QTRY_VERIFY(stale.events() == 1 && current.isOpen());
        QTest::qWait(300);
        // The stream opened with the page's own version gets nothing, because its page is already
        // current.
        QCOMPARE(current.events(), 0);
    }

    void capsConnectionsAndStreams()
    {
        ServerLimits limits;
        limits.maxStreams = 2;
        // Two streams and four connections in all, so a third stream can be refused while
        // connections are still free.
        limits.maxConnections = 4;
        auto r = start(limits);
        StreamClient s1, s2;
        s1.open(r->server->port(), "/events/");
        s2.open(r->server->port(), "/events/");
        QTRY_VERIFY(s1.isOpen() && s2.isOpen());
        // The third stream is refused with 503 because of the stream cap alone.
        QCOMPARE(get(r->server->port(), "/events/").status, 503);
        QCOMPARE(r->server->streamCount(), 2);
        // Only the two streams are still counted; the refused request's connection closes after
        // its answer.
        QTRY_COMPARE(r->server->connectionCount(), 2);
        // Two idle connections fill the rest; the next one is turned away.
        QTcpSocket idle1, idle2;
        idle1.connectToHost(QHostAddress::LocalHost, r->server->port());
        idle2.connectToHost(QHostAddress::LocalHost, r->server->port());
        QTRY_COMPARE(r->server->connectionCount(), 4);
        // All four connection slots are taken, so a fifth connection gets 503.
        QCOMPARE(get(r->server->port(), "/").status, 503);
        // A closed stream makes room again.
        s1.close();
        idle1.abort();
        // Closing one stream and one idle socket frees two slots, leaving s2 and idle2.
        QTRY_COMPARE(r->server->connectionCount(), 2);
        QCOMPARE(get(r->server->port(), "/").status, 200);
    }

    void dropsAClientThatNeverFinishesItsRequest()
    {
        ServerLimits limits;
        limits.requestTimeoutMs = 300;
        auto r = start(limits);
        QTcpSocket slow;
        slow.connectToHost(QHostAddress::LocalHost, r->server->port());
        QTRY_VERIFY(slow.state() == QAbstractSocket::ConnectedState);
        // The header line never ends, so the request never completes.
        slow.write("GET / HTTP/1.1\r\nX-A: ");
        QTRY_VERIFY_WITH_TIMEOUT(slow.state() == QAbstractSocket::UnconnectedState, 5000);
        // Once the client sees the drop, the server no longer counts the connection.
        QCOMPARE(r->server->connectionCount(), 0);
    }

    void stopsListeningWhenClosed()
    {
        auto r = start();
        StreamClient stream;
        stream.open(r->server->port(), "/events/");
        QTRY_VERIFY(stream.isOpen());
        const quint16 port = r->server->port();
        r->server->close();
        // close() stops listening at once.
        QVERIFY(!r->server->isListening());
        QTRY_VERIFY(!stream.connected());
        // Status 0 means no answer came from the old port.
        QCOMPARE(get(port, "/").status, 0);
    }
};

QTEST_GUILESS_MAIN(TestLiveServer)
#include "test_live_server.moc"
