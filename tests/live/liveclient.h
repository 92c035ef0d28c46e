/*
 * Provides a small HTTP client over QTcpSocket for the live-server tests. fetchRaw sends bytes
 * exactly as given and collects one reply, using headComplete and contentLength to decide when the
 * reply is whole. StreamClient keeps a connection open and gathers everything an event stream
 * sends. Waiting runs a nested QEventLoop, so a server in the same thread keeps serving.
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

// A small HTTP client for the live server's tests. It waits with an event
// loop, so the server may run in the same thread.
namespace rw::test::live {

struct HttpReply {
    int status = 0; // 0: no answer
    QByteArray head;
    QByteArray body;
};

inline bool headComplete(const QByteArray &data, HttpReply *reply)
{
    const int end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    reply->head = data.left(end);
    // The status is the three characters after "HTTP/1.1 ". For example, "HTTP/1.1 404 Not Found"
    // gives 404, while a short or non-numeric status line gives 0.
    reply->status = data.mid(9, 3).toInt();
    reply->body = data.mid(end + 4);
    return true;
}

inline qint64 contentLength(const QByteArray &head)
{
    for (const QByteArray &line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            return line.mid(15).trimmed().toLongLong();
    }
    // A result of -1 means there is no length, so fetchRaw waits for the server to close the
    // connection instead.
    return -1;
}

// Sends the bytes as they are and reads one answer (until its length is
// there or the server closes).
inline HttpReply fetchRaw(quint16 port, const QByteArray &request, int timeoutMs = 5000)
{
    QTcpSocket socket;
    QByteArray data;
    HttpReply reply;
    QEventLoop loop;
    // When the time runs out, the loop quits and an empty reply with status 0 is returned.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    auto check = [&] {
        if (socket.isOpen())
            data += socket.readAll();
        HttpReply r;
        if (headComplete(data, &r)) {
            const qint64 length = contentLength(r.head);
            // Extra bytes past the declared length are cut off. A body that is still short keeps
            // the loop waiting for more data.
            if (length >= 0 && r.body.size() >= length) {
                r.body.truncate(length);
                reply = r;
                loop.quit();
            }
        }
    };
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, check);
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] {
        check();
        if (reply.status == 0)
            headComplete(data, &reply);
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
        // A remote close is left to the disconnected handler, so the reply is not finished twice.
        if (e != QAbstractSocket::RemoteHostClosedError) {
            check();
            if (reply.status == 0)
                headComplete(data, &reply);
            loop.quit();
        }
    });
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    socket.abort();
    return reply;
}

inline HttpReply get(quint16 port, const QByteArray &path)
{
    return fetchRaw(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// An open event stream, collecting what arrives.
class StreamClient {
public:
    void open(quint16 port, const QByteArray &path)
    {
        m_socket = std::make_unique<QTcpSocket>();
        QTcpSocket *s = m_socket.get();
        QObject::connect(s, &QTcpSocket::connected, [s, path] {
            s->write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n");
        });
        QObject::connect(s, &QTcpSocket::readyRead, [this, s] { received += s->readAll(); });
        s->connectToHost(QHostAddress::LocalHost, port);
    }
    // The stream counts as open only once a "HTTP/1.1 200" status line has arrived.
    bool isOpen() const { return received.startsWith("HTTP/1.1 200"); }
    // Counts every "event: page" line received so far, not only the new ones.
    int events() const { return int(received.count("event: page\n")); }
    bool connected() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }
    // Destroying the socket ends the connection. The callbacks captured that socket, and they go
    // away with it.
    void close() { m_socket.reset(); }

    QByteArray received;

private:
    std::unique_ptr<QTcpSocket> m_socket;
};

} // namespace rw::test::live
