#pragma once

#include "httprequest.h"
#include "livehtml.h"
#include "liveshow.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace rw {
class DataStore;
}

namespace rw::live {

class ChangeWatch;

struct ServerLimits {
    int maxConnections = 512;          // open connections, streams included
    int maxStreams = 400;              // open event streams
    int requestTimeoutMs = 10000;      // to send a whole request, and idle time between requests
    int heartbeatMs = 15000;           // a comment line on every stream, so dead clients are noticed
    qint64 maxUnsentBytes = 1 << 20;   // a client that reads slower than this much behind is dropped
    RequestLimits request;
};

// The live results server of one show: a small HTTP/1.1 server that answers
// GET for its fixed pages and event streams and nothing else. It reads the
// show through the store's connection and never writes: every statement it
// runs is a SELECT or a PRAGMA that reads. Pages are built once per change
// of the rows and kept until the next change.
//
// Built on QTcpServer rather than Qt's HTTP server of Qt 6.4, which cannot
// limit the size of a request line or header, cap connections or hold a
// response open as an event stream.
class LiveServer : public QObject {
    Q_OBJECT
public:
    LiveServer(const DataStore &store, qint64 showIndex, QObject *parent = nullptr);
    ~LiveServer() override;

    void setLimits(const ServerLimits &limits) { m_limits = limits; }
    void setPollInterval(int ms) { m_pollMs = ms; }

    // Starts listening and watching the rows; false with the reason when the
    // address cannot be used.
    bool listen(const QHostAddress &address, quint16 port, QString *error = nullptr);
    // Stops listening and closes every connection.
    void close();
    bool isListening() const;
    QHostAddress address() const;
    quint16 port() const;
    QString url() const; // "http://127.0.0.1:8080/"

    // Open connections, those being closed after an answer included.
    int connectionCount() const { return int(m_connections.size() + m_closing.size()); }
    int streamCount() const { return m_streamCount; }

    // The rows have changed: pages are built again when next asked for, and
    // every open stream whose page changed gets the new page.
    void refresh();

signals:
    void connectionsChanged();

private:
    struct Connection {
        RequestReader reader;
        bool stream = false;
        QString streamPage;
        qint64 deadline = 0; // ms since epoch; none for a stream
    };

    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, Connection &c, const Request &request);
    void openStream(QTcpSocket *socket, Connection &c, const QString &page, const QByteArray &known);
    void sendError(QTcpSocket *socket, int status);
    void closeAfterAnswer(QTcpSocket *socket);
    void drop(QTcpSocket *socket);
    void sweep();
    void send(QTcpSocket *socket, const QByteArray &bytes);

    const LiveShow &show();
    const Page *pageOf(const QString &pagePath); // built once per change of the rows
    // The main part of a page, or nothing when there is no such page.
    std::optional<QString> mainOf(const QString &pagePath);
    QByteArray documentOf(const QString &pagePath, bool *found);
    QByteArray eventFor(const QString &pagePath, const QString &main);

    const DataStore &m_store;
    qint64 m_showIndex;
    ServerLimits m_limits;
    int m_pollMs = 250;
    QTcpServer *m_server = nullptr;
    ChangeWatch *m_watch = nullptr;
    QTimer m_sweep;
    QHash<QTcpSocket *, Connection> m_connections;
    QSet<QTcpSocket *> m_closing; // answered with an error, closing
    int m_streamCount = 0;
    qint64 m_lastHeartbeat = 0;

    LiveShow m_show;
    bool m_showFresh = false;
    QHash<QString, Page> m_pages;           // by page path, for the rows as read
    QHash<QString, QByteArray> m_documents; // the same pages as whole documents
    QHash<QString, QString> m_sentMain;     // the main part last sent on each page's streams
    QHash<QString, qint64> m_eventIds;
};

// A short fingerprint of a page's main part, carried by its stream address
// so that a stream opened after a change sends the new page at once.
QByteArray pageVersion(const QString &main);

} // namespace rw::live
