/*
 * Incremental reader for HTTP/1.x request heads that accepts only GET requests without a body.
 * feed() appends bytes and parses once a blank line ends the head; the reader then holds one
 * Request in Ready until take() hands it out and, if pipelined bytes are waiting, parses the next.
 * Any broken rule moves it to Failed with a status code and drops the buffer, and Failed is final.
 */
#include "httprequest.h"

#include <QList>

namespace rw::live {

namespace {

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    // Every character must be a letter, a digit or one of the listed symbols; an empty text is no
    // token.
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
              || c == '.' || c == '!' || c == '#' || c == '$' || c == '&' || c == '\'' || c == '*' || c == '+'
              || c == '^' || c == '`' || c == '|' || c == '~'))
            return false;
    }
    return true;
}

} // namespace

RequestReader::State RequestReader::fail(int status)
{
    m_status = status;
    m_state = State::Failed;
    m_buffer.clear();
    return m_state;
}

RequestReader::State RequestReader::feed(const QByteArray &bytes)
{
    // Once failed, all further bytes are ignored.
    if (m_state == State::Failed)
        return m_state;
    m_buffer += bytes;
    if (m_state == State::Ready)
        return m_buffer.size() > 2 * m_limits.maxHeaderBytes ? fail(431) : m_state;
    return parse();
}

RequestReader::State RequestReader::parse()
{
    // Blank lines before a request are allowed (RFC 9112 2.2).
    while (m_buffer.startsWith("\r\n"))
        m_buffer.remove(0, 2);
    const int lineEnd = m_buffer.indexOf("\r\n");
    // The request line is too long either when no CRLF has come yet and the buffer already exceeds
    // the limit, or when its CRLF lies beyond the limit.
    if ((lineEnd < 0 && m_buffer.size() > m_limits.maxRequestLine) || lineEnd > m_limits.maxRequestLine)
        return fail(414);
    const int end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_buffer.size() > m_limits.maxHeaderBytes)
            return fail(431);
        return m_state = State::NeedMore;
    }
    // The same as end > maxHeaderBytes: the head without its closing blank line must fit the
    // limit, so with a limit of 8192 a head of 8192 bytes passes and one of 8193 fails.
    if (end + 4 > m_limits.maxHeaderBytes + 4)
        return fail(431);

    QByteArray head = m_buffer.left(end);
    m_buffer.remove(0, end + 4);
    head.replace("\r\n", "\n");
    if (head.contains('\r'))
        return fail(400); // a bare CR inside the head
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray requestLine = lines.first().trimmed();
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !isToken(parts.at(0)) || parts.at(1).isEmpty())
        return fail(400);
    const QByteArray &version = parts.at(2);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return fail(version.startsWith("HTTP/") ? 505 : 400);
    // The request line is not counted among the headers.
    if (lines.size() - 1 > m_limits.maxHeaders)
        return fail(431);

    Request request;
    request.method = parts.at(0);
    request.target = parts.at(1);
    // HTTP/1.1 keeps the connection by default and 1.0 closes it; a Connection header below can
    // override either.
    request.keepAlive = version == "HTTP/1.1";
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty() || line.at(0) == ' ' || line.at(0) == '\t')
            return fail(400); // folded or empty header lines
        const int colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon)))
            return fail(400);
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Body headers are judged before the method check below, so a POST with a body is answered
        // 405 here.
        if (name == "content-length") {
            if (value != "0")
                return fail(request.method == "GET" ? 400 : 405); // no request carries a body here
        } else if (name == "transfer-encoding") {
            return fail(request.method == "GET" ? 400 : 405);
        } else if (name == "connection") {
            const QByteArray v = value.toLower();
            if (v.contains("close"))
                request.keepAlive = false;
            else if (v.contains("keep-alive"))
                request.keepAlive = true;
        }
    }
    // The method is checked after the headers, so a malformed header in a POST yields 400 rather
    // than 405.
    if (request.method != "GET")
        return fail(405);
    m_request = request;
    return m_state = State::Ready;
}

Request RequestReader::take()
{
    Request r = m_request;
    m_request = {};
    m_state = State::NeedMore;
    // Leftover pipelined bytes are parsed at once, so right after take() the state may already be
    // Ready or Failed again.
    if (!m_buffer.isEmpty())
        parse();
    return r;
}

} // namespace rw::live
