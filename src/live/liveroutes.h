#pragma once

#include <QByteArray>
#include <QString>

// The fixed addresses of the live pages. Nothing else is served: there is no
// file behind any address, so a path never reaches the disk.
namespace rw::live {

struct Route {
    enum class Kind {
        Index,      // "/": the show's classes
        Class,      // "/class/N": running order and results of class N (its ClassFCC)
        Rider,      // "/rider/KEY": every ride of one rider
        NotFound,   // well formed, but no such page
        BadRequest, // dot segments, escapes, control or non-ASCII bytes, an over-long path
    };
    Kind kind = Kind::NotFound;
    bool stream = false; // the page's event stream ("/events" + the page's path)
    qint64 classFcc = 0;
    QString riderKey;
    QString pagePath; // the page's own path, also for a stream
};

inline constexpr int kMaxTargetLength = 512;

// The route of a request target (the query, if any, is ignored).
Route route(const QByteArray &target);

QString classPath(qint64 classFcc);
QString riderPath(const QString &riderKey);
QString streamPath(const QString &pagePath); // "/events/class/12", "/events/" for the index

} // namespace rw::live
