#pragma once

#include <QByteArray>

// Reads HTTP/1.x requests from a connection's bytes for a server that answers
// GET only. Every limit is checked before a byte more is kept, so a client
// can never make the server hold more than the limits allow.
namespace rw::live {

struct RequestLimits {
    int maxRequestLine = 1024; // method, target and version
    int maxHeaderBytes = 8192; // the request line and all header lines
    int maxHeaders = 50;
};

struct Request {
    QByteArray method;
    QByteArray target;
    bool keepAlive = true;
};

class RequestReader {
public:
    enum class State { NeedMore, Ready, Failed };

    explicit RequestReader(RequestLimits limits = {}) : m_limits(limits) {}

    // Adds bytes from the connection. Ready: a whole request is there (take
    // it); Failed: answer status() and close.
    State feed(const QByteArray &bytes);
    Request take(); // the request read; the reader goes on with any bytes after it
    int status() const { return m_status; } // 400, 405, 414, 431 or 505 when Failed
    State state() const { return m_state; }

private:
    State parse();
    State fail(int status);

    RequestLimits m_limits;
    QByteArray m_buffer;
    Request m_request;
    State m_state = State::NeedMore;
    int m_status = 0;
};

} // namespace rw::live
