#pragma once

#include <QString>

// The upload account of the results web site, a setting of the
// installation: never built into the program, never logged or shown.
namespace rw::publishing {

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool tls = true;   // explicit FTPS (AUTH TLS before USER); plain FTP only when set off
    QString caFile;    // certificates the server's is checked against; empty: the system's

    bool isComplete() const { return !host.isEmpty() && !user.isEmpty(); }
    // A host name or address, nothing else: no scheme, path, user or blank.
    static bool isPlainHost(const QString &host);
};

} // namespace rw::publishing
