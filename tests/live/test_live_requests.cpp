/*
 * Table-driven tests of route(), which maps a request target to a Route kind with a stream flag, a
 * class number or a rider key. They also test RequestReader, which collects request bytes and
 * reports NeedMore, Ready or Failed together with an HTTP status. Each refused request is fed both
 * whole and one byte at a time, and both ways must fail with the same status. Pipelined input must
 * come out one request per take(). noticeBoardUrl is checked for the address it shows for the
 * server in each listening mode.
 */
#include "httprequest.h"
#include "liveaddress.h"
#include "liveroutes.h"

#include <QtTest>

using namespace rw::live;

// The request reader and the fixed routes: what a client may ask for, and
// how everything else is turned away before it costs anything.
class TestLiveRequests : public QObject {
    Q_OBJECT

private slots:
    void routes_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("stream");
        using K = Route::Kind;
        QTest::newRow("index") << QByteArray("/") << int(K::Index) << false;
        // The query string plays no part in routing.
        QTest::newRow("index with query") << QByteArray("/?x=1") << int(K::Index) << false;
        QTest::newRow("class") << QByteArray("/class/12") << int(K::Class) << false;
        QTest::newRow("rider") << QByteArray("/rider/0123456789abcdef") << int(K::Rider) << false;
        QTest::newRow("index stream") << QByteArray("/events/") << int(K::Index) << true;
        // The events prefix routes to the index stream with or without its trailing slash.
        QTest::newRow("bare events") << QByteArray("/events") << int(K::Index) << true;
        // A stream target keeps the class number after the prefix, and the ?v= query does not
        // affect the route.
        QTest::newRow("class stream") << QByteArray("/events/class/12?v=00ff") << int(K::Class) << true;
        QTest::newRow("unknown") << QByteArray("/admin") << int(K::NotFound) << false;
        QTest::newRow("class not a number") << QByteArray("/class/12a") << int(K::NotFound) << false;
        // A class number must be all digits and short; ten digits is already too long.
        QTest::newRow("class too long") << QByteArray("/class/1234567890") << int(K::NotFound) << false;
        // Rider keys must be sixteen lower-case hex characters, so upper case is not found.
        QTest::newRow("rider upper case") << QByteArray("/rider/0123456789ABCDEF") << int(K::NotFound) << false;
        // A path outside the fixed routes is only NotFound, even when it looks like a file name.
        QTest::newRow("file name") << QByteArray("/etc/passwd") << int(K::NotFound) << false;
        // Dot-dot segments give BadRequest, not NotFound, wherever they stand in the path.
        QTest::newRow("dot dot") << QByteArray("/../../etc/passwd") << int(K::BadRequest) << false;
        QTest::newRow("dot dot inside") << QByteArray("/class/../1") << int(K::BadRequest) << false;
        // Percent escapes of dots and slashes are refused rather than decoded.
        QTest::newRow("escaped dots") << QByteArray("/%2e%2e/") << int(K::BadRequest) << false;
        QTest::newRow("escaped slash") << QByteArray("/class%2f1") << int(K::BadRequest) << false;
        QTest::newRow("backslash") << QByteArray("/..\\x") << int(K::BadRequest) << false;
        QTest::newRow("double slash") << QByteArray("//etc/passwd") << int(K::BadRequest) << false;
        QTest::newRow("dot segment") << QByteArray("/./class/1") << int(K::BadRequest) << false;
        QTest::newRow("absolute form") << QByteArray("http://x/") << int(K::BadRequest) << false;
        // Bytes above 127 in the target are refused.
        QTest::newRow("not ASCII") << QByteArray("/class/\xc3\xa9") << int(K::BadRequest) << false;
        // A target of 601 characters is refused, so the limit lies below that.
        QTest::newRow("over long") << QByteArray("/" + QByteArray(600, 'a')) << int(K::BadRequest) << false;
        // An unknown path after the events prefix is NotFound and is not a stream.
        QTest::newRow("stream of nothing") << QByteArray("/events/admin") << int(K::NotFound) << false;
    }
    void routes()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, kind);
        QFETCH(bool, stream);
        const Route r = route(target);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.stream, stream);
    }

    void pathsRoundTrip()
    {
        // The path builders must produce targets that route back to the same class number and
        // rider key.
        QCOMPARE(route(classPath(77).toLatin1()).classFcc, 77);
        QCOMPARE(route(streamPath(classPath(77)).toLatin1()).classFcc, 77);
        QCOMPARE(route(riderPath(QStringLiteral("00112233445566ff")).toLatin1()).riderKey,
                 QStringLiteral("00112233445566ff"));
    }

    void refusedRequests_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::newRow("POST") << QByteArray("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc") << 405;
        // Any method other than GET gives 405, with or without a body.
        QTest::newRow("POST without body") << QByteArray("POST / HTTP/1.1\r\nHost: x\r\n\r\n") << 405;
        QTest::newRow("HEAD") << QByteArray("HEAD / HTTP/1.1\r\n\r\n") << 405;
        QTest::newRow("PUT") << QByteArray("PUT /x HTTP/1.1\r\n\r\n") << 405;
        // A GET that announces a body, by length or by chunked encoding, gives 400.
        QTest::newRow("GET with a body") << QByteArray("GET / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello") << 400;
        QTest::newRow("GET chunked") << QByteArray("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << 400;
        QTest::newRow("long request line") << QByteArray("GET /" + QByteArray(2000, 'a') + " HTTP/1.1\r\n\r\n") << 414;
        // This fails with no line end in sight, so the reader refuses a request line as soon as it
        // passes its limit.
        QTest::newRow("long line, no end yet") << QByteArray("GET /" + QByteArray(5000, 'a')) << 414;
        QTest::newRow("100 KB header") << QByteArray("GET / HTTP/1.1\r\nX-Big: " + QByteArray(100 * 1024, 'b') + "\r\n\r\n")
                                       << 431;
        // Sixty short headers give 431 by their count, not by their size.
        QTest::newRow("too many headers") << QByteArray("GET / HTTP/1.1\r\n" + QByteArray("A: b\r\n").repeated(60) + "\r\n")
                                          << 431;
        // A line starting with a space would continue the previous header, and that is refused.
        QTest::newRow("folded header") << QByteArray("GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n") << 400;
        QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << 400;
        // Only HTTP/1.x is served, so version 2.0 gets 505.
        QTest::newRow("HTTP/2") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505;
        // A CR that is not followed by LF is refused.
        QTest::newRow("bare CR") << QByteArray("GET / HTTP/1.1\r\nA: b\rc\r\n\r\n") << 400;
        QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nnocolon\r\n\r\n") << 400;
    }
    void refusedRequests()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        RequestReader reader;
        // Byte by byte and all at once give the same answer.
        RequestReader slow;
        RequestReader::State slowState = RequestReader::State::NeedMore;
        // The loop stops at the first state other than NeedMore, so nothing is fed after Failed.
        for (int i = 0; i < bytes.size() && slowState == RequestReader::State::NeedMore; ++i)
            slowState = slow.feed(bytes.mid(i, 1));
        QCOMPARE(reader.feed(bytes), RequestReader::State::Failed);
        QCOMPARE(reader.status(), status);
        QCOMPARE(slowState, RequestReader::State::Failed);
        QCOMPARE(slow.status(), status);
    }

    void readsPipelinedRequestsOneByOne()
    {
        RequestReader reader;
        const QByteArray two = "GET /a HTTP/1.1\r\nHost: x\r\n\r\nGET /b HTTP/1.1\r\nConnection: close\r\n\r\n";
        // The first ten bytes hold no complete request.
        QCOMPARE(reader.feed(two.left(10)), RequestReader::State::NeedMore);
        // Ready is reported once the first request is complete, although a second one is buffered.
        QCOMPARE(reader.feed(two.mid(10)), RequestReader::State::Ready);
        const Request a = reader.take();
        QCOMPARE(a.target, QByteArray("/a"));
        QVERIFY(a.keepAlive);
        // The second request is still buffered, so the reader stays Ready after the first take().
        QCOMPARE(reader.state(), RequestReader::State::Ready);
        const Request b = reader.take();
        QCOMPARE(b.target, QByteArray("/b"));
        // Connection: close clears keepAlive.
        QVERIFY(!b.keepAlive);
        // With both requests taken and no bytes left, the reader waits for more.
        QCOMPARE(reader.state(), RequestReader::State::NeedMore);
    }

    void noticeBoardAddress_data()
    {
        QTest::addColumn<bool>("onNetwork");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QString>("url");
        // The list mixes loopback, link-local and private addresses in this order.
        const QStringList lan = {"127.0.0.1", "::1", "fe80::1", "169.254.3.4", "192.168.1.20", "10.0.0.5"};
        // Off the network the URL is loopback, whatever the machine's own addresses are.
        QTest::newRow("this computer") << false << lan << QStringLiteral("http://127.0.0.1:8080/");
        QTest::newRow("network: first own IPv4") << true << lan << QStringLiteral("http://192.168.1.20:8080/");
        // With only loopback addresses there is nothing to show yet, and the URL is empty.
        QTest::newRow("network, none yet") << true << QStringList{"127.0.0.1", "::1"} << QString();
    }
    void noticeBoardAddress()
    {
        QFETCH(bool, onNetwork);
        QFETCH(QStringList, own);
        QFETCH(QString, url);
        QList<QHostAddress> addresses;
        for (const QString &a : own)
            addresses << QHostAddress(a);
        QCOMPARE(noticeBoardUrl(listenAddress(onNetwork), 8080, addresses), url);
    }

    void http10ClosesAfterTheAnswer()
    {
        RequestReader reader;
        QCOMPARE(reader.feed("GET / HTTP/1.0\r\n\r\n"), RequestReader::State::Ready);
        // An HTTP/1.0 request without a Connection header does not keep the connection alive.
        QVERIFY(!reader.take().keepAlive);
    }
};

QTEST_GUILESS_MAIN(TestLiveRequests)
#include "test_live_requests.moc"
