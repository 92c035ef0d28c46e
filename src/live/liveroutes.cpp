/*
 * Maps a request target onto the fixed set of live pages. It first refuses any path with unsafe
 * bytes, dot segments or empty segments. It then recognises "/", "/class/DIGITS" and
 * "/rider/HEX16", each of which may also appear behind the "/events" prefix that marks the page's
 * event stream. The server also calls route() again on a stored page path to rebuild the page.
 */
#include "liveroutes.h"

namespace rw::live {

namespace {

const QByteArray kEvents = "/events";

bool plainDigits(const QByteArray &text, int maxLength)
{
    // Allows at most maxLength digits. With 9, the value stays below one billion, so toLongLong
    // cannot overflow.
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool lowerHex(const QByteArray &text, int length)
{
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

Route pageRoute(const QByteArray &path)
{
    Route r;
    r.pagePath = QString::fromLatin1(path);
    // Anything else keeps the default NotFound kind. For example, "/class/" with no digits and
    // "/rider/" with upper-case hex both end up here.
    if (path == "/") {
        r.kind = Route::Kind::Index;
    } else if (path.startsWith("/class/") && plainDigits(path.mid(7), 9)) {
        r.kind = Route::Kind::Class;
        r.classFcc = path.mid(7).toLongLong();
    } else if (path.startsWith("/rider/") && lowerHex(path.mid(7), 16)) {
        r.kind = Route::Kind::Rider;
        r.riderKey = QString::fromLatin1(path.mid(7));
    }
    return r;
}

} // namespace

Route route(const QByteArray &target)
{
    Route bad;
    bad.kind = Route::Kind::BadRequest;
    if (target.isEmpty() || target.size() > kMaxTargetLength || target.at(0) != '/')
        return bad;
    // Only the part before "?" is checked and routed, so the query never affects which page is
    // served.
    const int query = target.indexOf('?');
    const QByteArray path = query < 0 ? target : target.left(query);
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        // No escapes at all: none of our addresses needs one, so "%2e%2e"
        // never has to be decoded to be refused.
        if (u <= 0x20 || u >= 0x7f || c == '%' || c == '\\')
            return bad;
    }
    // These checks run on the path alone. "//" also rules out empty segments, so "/class//1" is a
    // bad request rather than a missing page.
    if (path.contains("..") || path.contains("//") || path.contains("/./") || path.endsWith("/."))
        return bad;

    // Both "/events" and "/events/" mean the index stream, because mid() leaves "" or "/" and ""
    // becomes "/". "/eventsx" does not match this branch. A stream is flagged only for a known
    // page, so "/events/nope" is a plain NotFound.
    if (path == kEvents || path.startsWith(kEvents + '/')) {
        QByteArray page = path.mid(kEvents.size());
        if (page.isEmpty())
            page = "/";
        Route r = pageRoute(page);
        r.stream = r.kind != Route::Kind::NotFound;
        return r;
    }
    return pageRoute(path);
}

QString classPath(qint64 classFcc)
{
    return QStringLiteral("/class/") + QString::number(classFcc);
}

QString riderPath(const QString &riderKey)
{
    return QStringLiteral("/rider/") + riderKey;
}

QString streamPath(const QString &pagePath)
{
    return QString::fromLatin1(kEvents) + pagePath;
}

} // namespace rw::live
