/*
 * Serves the live pages over HTTP from a QTcpServer. Each connection's bytes go through a
 * RequestReader, and each request is answered with a cached HTML document or turned into a
 * Server-Sent Events stream for one page. A ChangeWatch on the database calls refresh(), which
 * empties the show, page and document caches and pushes a "page" event to every stream whose main
 * part changed. A one-second sweep sends heartbeats on streams and drops ordinary connections
 * whose deadline has passed. Open connections live in m_connections; refused or finished ones move
 * to m_closing, where they are drained briefly and then aborted.
 */
#include "liveserver.h"

#include "changewatch.h"
#include "datastore.h"
#include "livehtml.h"
#include "livepages.h"
#include "liveroutes.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace rw::live {

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    }
    // Any status not listed above gets the generic reason "Error".
    return "Error";
}

QByteArray commonHeaders()
{
    // Every answer carries these same headers, including errors and event streams.
    return "Cache-Control: no-store\r\n"
           "X-Content-Type-Options: nosniff\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "X-Frame-Options: DENY\r\n"
           "Content-Security-Policy: "
           + contentSecurityPolicy() + "\r\n";
}

QByteArray response(int status, const QByteArray &type, const QByteArray &body, bool keepAlive)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    // Content-Length is the size of the body in bytes, which lets a keep-alive client find where
    // one answer ends and the next begins.
    out += "Content-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += commonHeaders();
    if (status == 405)
        out += "Allow: GET\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return out + body;
}

// The "v" of a stream address's query: hex digits only, else nothing.
QByteArray knownVersion(const QByteArray &target)
{
    // Takes the first "v=" pair only. A single byte outside 0-9a-f rejects the whole value, and at
    // most 32 characters are kept. For example, "?x=1&v=ab12" gives "ab12", while "?v=AB12" gives
    // nothing.
    const int query = target.indexOf('?');
    if (query < 0)
        return {};
    for (const QByteArray &pair : target.mid(query + 1).split('&')) {
        if (pair.startsWith("v=")) {
            const QByteArray v = pair.mid(2);
            for (const char c : v) {
                if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                    return {};
            }
            return v.left(32);
        }
    }
    return {};
}

} // namespace

QByteArray pageVersion(const QString &main)
{
    // The version is the first 8 bytes of the SHA-256 of the main part, written as 16 lower-case
    // hex characters. That is a form knownVersion accepts.
    return QCryptographicHash::hash(main.toUtf8(), QCryptographicHash::Sha256).left(8).toHex();
}

LiveServer::LiveServer(const DataStore &store, qint64 showIndex, QObject *parent)
    : QObject(parent), m_store(store), m_showIndex(showIndex)
{
    // Heartbeats and request timeouts are only checked on this one-second tick.
    m_sweep.setInterval(1000);
    connect(&m_sweep, &QTimer::timeout, this, &LiveServer::sweep);
}

LiveServer::~LiveServer()
{
    close();
}

bool LiveServer::listen(const QHostAddress &address, quint16 port, QString *error)
{
    // Listening again first tears down the previous server, the watcher and every connection.
    close();
    m_server = new QTcpServer(this);
    m_server->setMaxPendingConnections(64);
    connect(m_server, &QTcpServer::newConnection, this, &LiveServer::accept);
    if (!m_server->listen(address, port)) {
        if (error)
            *error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    // The watcher starts only once the port is bound. m_showFresh is cleared so the first request
    // reads the show from the store.
    m_watch = new ChangeWatch(m_store.db(), m_pollMs, this);
    connect(m_watch, &ChangeWatch::changed, this, &LiveServer::refresh);
    m_watch->start();
    m_showFresh = false;
    m_lastHeartbeat = nowMs();
    m_sweep.start();
    return true;
}

void LiveServer::close()
{
    m_sweep.stop();
    delete m_watch;
    m_watch = nullptr;
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    // The keys are copied first because drop() erases entries from m_connections.
    const QList<QTcpSocket *> sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets)
        drop(socket);
    const QList<QTcpSocket *> closing = m_closing.values();
    // m_closing is cleared before the sockets are aborted. Any finish callback that still fires
    // then finds nothing to remove and emits nothing.
    m_closing.clear();
    for (QTcpSocket *socket : closing) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    // The caches are emptied so a later listen() never serves pages or versions built before.
    m_sentMain.clear();
    m_pages.clear();
    m_documents.clear();
}

bool LiveServer::isListening() const
{
    return m_server && m_server->isListening();
}

QHostAddress LiveServer::address() const
{
    return m_server ? m_server->serverAddress() : QHostAddress();
}

quint16 LiveServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString LiveServer::url() const
{
    const QHostAddress a = address();
    // IPv6 hosts are put in brackets so the port separator cannot be confused with the address.
    const QString host = a.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + a.toString() + QLatin1Char(']')
                                                                        : a.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(port());
}

void LiveServer::accept()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        // Once connectionCount() reaches maxConnections, a new socket is answered 503 and handed
        // to the closing path without ever entering m_connections.
        if (connectionCount() >= m_limits.maxConnections) {
            socket->write(response(503, "text/plain; charset=utf-8", "Too many connections\n", false));
            closeAfterAnswer(socket);
            continue;
        }
        Connection c;
        c.reader = RequestReader(m_limits.request);
        // The deadline covers the wait for a full request; the sweep drops the connection once it
        // passes.
        c.deadline = nowMs() + m_limits.requestTimeoutMs;
        m_connections.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        emit connectionsChanged();
    }
}

void LiveServer::readFrom(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    while (socket->bytesAvailable() > 0) {
        const QByteArray chunk = socket->read(4096);
        // The connection is looked up again after every read because answer(), sendError() and
        // drop() can remove it and change the hash.
        it = m_connections.find(socket);
        if (it == m_connections.end())
            return;
        // A stream socket is still drained in 4096-byte chunks, but those bytes are discarded.
        if (it->stream)
            continue; // nothing more is read on a stream
        RequestReader::State state = it->reader.feed(chunk);
        // Requests pipelined in one chunk are answered one after another. Reading stops once the
        // connection is gone, has become a stream, or asked to close.
        while (state == RequestReader::State::Ready) {
            const Request request = it->reader.take();
            answer(socket, *it, request);
            it = m_connections.find(socket);
            if (it == m_connections.end() || it->stream || !request.keepAlive)
                return;
            // state() reports what remains after take(), so a second complete request already in
            // the buffer goes round the loop again.
            state = it->reader.state();
        }
        if (state == RequestReader::State::Failed) {
            // A failed parse answers with the reader's status and closes the connection.
            sendError(socket, it->reader.status());
            return;
        }
    }
}

void LiveServer::answer(QTcpSocket *socket, Connection &c, const Request &request)
{
    const Route r = route(request.target);
    // Bad targets get 400. A stream needs an existing page and a free stream slot, otherwise it
    // gets 404 or 503. Any other target gets its document, or the not-found document with 404.
    if (r.kind == Route::Kind::BadRequest) {
        sendError(socket, 400);
        return;
    }
    if (r.stream) {
        if (!mainOf(r.pagePath)) {
            sendError(socket, 404);
            return;
        }
        if (m_streamCount >= m_limits.maxStreams) {
            sendError(socket, 503);
            return;
        }
        openStream(socket, c, r.pagePath, knownVersion(request.target));
        return;
    }
    bool found = false;
    const QByteArray body = documentOf(r.pagePath, &found);
    send(socket, response(found ? 200 : 404, "text/html; charset=utf-8", body, request.keepAlive));
    if (!request.keepAlive) {
        // The connection leaves m_connections before moving to the closing set, so the sweep and
        // refresh no longer touch it.
        m_connections.remove(socket);
        closeAfterAnswer(socket);
        emit connectionsChanged();
        return;
    }
    // A connection that stays open gets a fresh deadline for its next request.
    c.deadline = nowMs() + m_limits.requestTimeoutMs;
}

void LiveServer::openStream(QTcpSocket *socket, Connection &c, const QString &page, const QByteArray &known)
{
    c.stream = true;
    c.streamPage = page;
    // A deadline of 0 means none; sweep only compares deadlines on connections that are not
    // streams.
    c.deadline = 0;
    ++m_streamCount;
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream; charset=utf-8\r\n" + commonHeaders()
                      + "Connection: keep-alive\r\n\r\nretry: 2000\n\n";
    const QString main = *mainOf(page);
    // Only the first main part streamed for a page is recorded. refresh() compares against it to
    // decide whether an event is due.
    if (!m_sentMain.contains(page))
        m_sentMain.insert(page, main);
    // The page changed between its loading and its stream: send it now.
    if (!known.isEmpty() && known != pageVersion(main))
        head += eventFor(page, main);
    send(socket, head);
    emit connectionsChanged();
}

QByteArray LiveServer::eventFor(const QString &page, const QString &main)
{
    // Event ids count up from 1, separately for each page.
    QByteArray event = "id: " + QByteArray::number(++m_eventIds[page]) + "\nevent: page\n";
    // A CR would end an event line too: every line break becomes one LF, so a
    // value can never start a field of its own.
    QByteArray text = main.toUtf8();
    // For example, "a\r\nb" becomes the lines "data: a" and "data: b", which EventSource joins
    // back into "a\nb".
    text.replace("\r\n", "\n").replace('\r', '\n');
    for (const QByteArray &line : text.split('\n'))
        event += "data: " + line + '\n';
    // The empty line ends the event.
    return event + '\n';
}

void LiveServer::refresh()
{
    // Each database change empties the show, page and document caches, so the next request
    // rebuilds them.
    m_showFresh = false;
    m_pages.clear();
    m_documents.clear();
    if (m_streamCount == 0) {
        // With no open streams the sent-main record is dropped as well. The next stream seeds it
        // again.
        m_sentMain.clear();
        return;
    }
    QHash<QString, QByteArray> events;
    // Each streamed page is rebuilt only once. A page that no longer exists streams the not-found
    // main part. An empty event stored for a page means nothing changed, so nothing is sent.
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (!it->stream || events.contains(it->streamPage))
            continue;
        const QString page = it->streamPage;
        const QString main = mainOf(page).value_or(notFoundPage(show()).main);
        QByteArray event;
        if (m_sentMain.value(page) != main) {
            m_sentMain.insert(page, main);
            event = eventFor(page, main);
        }
        events.insert(page, event);
    }
    // Sending is a second pass over copied keys because send() can drop a slow socket and erase it
    // from m_connections.
    const QList<QTcpSocket *> sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets) {
        const auto it = m_connections.constFind(socket);
        if (it == m_connections.cend() || !it->stream)
            continue;
        const QByteArray event = events.value(it->streamPage);
        if (!event.isEmpty())
            send(socket, event);
    }
}

void LiveServer::send(QTcpSocket *socket, const QByteArray &bytes)
{
    // For example, with a limit of 1000 bytes and 900 still queued, a 200-byte write drops the
    // connection instead of queuing.
    if (socket->bytesToWrite() + bytes.size() > m_limits.maxUnsentBytes) {
        // A client that does not read is not allowed to make us hold its pages.
        drop(socket);
        return;
    }
    socket->write(bytes);
}

void LiveServer::sendError(QTcpSocket *socket, int status)
{
    const QByteArray body = QByteArray::number(status) + ' ' + reason(status) + '\n';
    // The error is written directly instead of through send(), so the unsent-bytes limit never
    // holds back an error answer.
    socket->write(response(status, "text/plain; charset=utf-8", body, false));
    auto it = m_connections.find(socket);
    if (it != m_connections.end()) {
        // The stream count is lowered before the entry is erased, so it keeps matching the streams
        // in m_connections.
        if (it->stream)
            --m_streamCount;
        m_connections.erase(it);
    }
    closeAfterAnswer(socket);
    emit connectionsChanged();
}

void LiveServer::closeAfterAnswer(QTcpSocket *socket)
{
    // The client may still be sending (a refused 100 KB header): closing at
    // once would reset the connection and lose the answer. So: send the
    // answer, end our side, and read and drop what still comes for a moment.
    socket->disconnect(this);
    // After disconnect(this), only the handlers set up below react to this socket, so no further
    // request is parsed on it.
    m_closing.insert(socket);
    // finish does its work at most once per socket, because only the first call removes the socket
    // from m_closing. Later calls from disconnect, error or the timer do nothing.
    auto finish = [this, socket] {
        if (m_closing.remove(socket)) {
            socket->abort();
            socket->deleteLater();
            emit connectionsChanged();
        }
    };
    auto shutdownWhenSent = [socket] {
        // shutdown(SHUT_WR) is sent only once every byte has left Qt's buffer, so the answer goes
        // out before our side ends. It is tried again on each bytesWritten.
        if (socket->bytesToWrite() == 0 && socket->socketDescriptor() >= 0)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, shutdownWhenSent);
    connect(socket, &QTcpSocket::readyRead, this, [socket] {
        if (socket->isOpen())
            socket->skip(socket->bytesAvailable());
    });
    connect(socket, &QTcpSocket::disconnected, this, finish);
    connect(socket, &QTcpSocket::errorOccurred, this, finish);
    // Two seconds on, the socket is aborted whether or not the client has closed.
    QTimer::singleShot(2000, this, finish);
    // Data that already arrived is discarded. The answer is flushed and shutdown is tried at once,
    // in case nothing is left to write.
    socket->skip(socket->bytesAvailable());
    socket->flush();
    shutdownWhenSent();
}

void LiveServer::drop(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    if (it->stream)
        --m_streamCount;
    m_connections.erase(it);
    socket->disconnect(this);
    socket->abort();
    // deleteLater is used because drop() can run inside a signal emitted by this very socket.
    socket->deleteLater();
    emit connectionsChanged();
}

void LiveServer::sweep()
{
    const qint64 now = nowMs();
    // Checked on each one-second sweep, so the gap between heartbeats lies between heartbeatMs and
    // about one second more.
    const bool heartbeat = now - m_lastHeartbeat >= m_limits.heartbeatMs;
    if (heartbeat)
        m_lastHeartbeat = now;
    const QList<QTcpSocket *> sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets) {
        const auto it = m_connections.constFind(socket);
        if (it == m_connections.cend())
            continue;
        if (it->stream) {
            if (heartbeat)
                send(socket, ": still here\n\n");
        } else if (now > it->deadline) {
            drop(socket);
        }
    }
}

const LiveShow &LiveServer::show()
{
    // The show is read from the store at most once between refreshes.
    if (!m_showFresh) {
        m_show = readLiveShow(m_store, m_showIndex);
        m_showFresh = true;
    }
    return m_show;
}

const Page *LiveServer::pageOf(const QString &pagePath)
{
    const auto cached = m_pages.constFind(pagePath);
    if (cached != m_pages.cend())
        return &*cached;
    // Cached page paths come from routed targets, so routing the path again recovers the page kind
    // and its id.
    const Route r = route(pagePath.toLatin1());
    std::optional<Page> page;
    switch (r.kind) {
    case Route::Kind::Index: page = classListPage(show()); break;
    case Route::Kind::Class: page = classPage(show(), r.classFcc); break;
    case Route::Kind::Rider: page = riderPage(show(), r.riderKey); break;
    default: break;
    }
    // Only pages that exist are kept, so unknown addresses cannot fill memory.
    if (!page)
        return nullptr;
    return &*m_pages.insert(pagePath, *page);
}

std::optional<QString> LiveServer::mainOf(const QString &pagePath)
{
    const Page *page = pageOf(pagePath);
    if (!page)
        return std::nullopt;
    return page->main;
}

QByteArray LiveServer::documentOf(const QString &pagePath, bool *found)
{
    const Page *page = pageOf(pagePath);
    *found = page != nullptr;
    if (!page)
        return document(notFoundPage(show()), streamPath(QStringLiteral("/")));
    const auto cached = m_documents.constFind(pagePath);
    if (cached != m_documents.cend())
        return *cached;
    const QString stream =
        streamPath(pagePath) + QStringLiteral("?v=") + QString::fromLatin1(pageVersion(page->main));
    return *m_documents.insert(pagePath, document(*page, stream));
}

} // namespace rw::live
