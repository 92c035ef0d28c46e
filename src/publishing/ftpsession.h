#pragma once

#include "ftpaccount.h"
#include "uploadverify.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One control connection to the site through libcurl: each call is one
// request on the same connection (curl reconnects when it was lost). Paths
// are absolute and every segment of a URL is percent-encoded; the
// credentials go to curl as options, never into a URL.
namespace rw::publishing {

class FtpSession {
public:
    FtpSession(const FtpAccount &account, const TransferLimits &limits);
    ~FtpSession(); // disconnects
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    bool connect();
    bool changeFolder(const QString &folder); // "/httpdocs/Shows"
    // Sends the file under `name` in binary; false when it did not arrive
    // whole or was aborted.
    bool store(const QString &localPath, const QString &folder, const QString &name, qint64 size,
               TransferObserver *observer);
    // The server's current folder after changing to `folder` (PWD).
    std::optional<QString> currentFolder(const QString &folder);
    // The listing lines for one name (ASCII); an empty list when the server
    // says there is no such file; nothing on any other failure.
    std::optional<QStringList> list(const QString &folder, const QString &name);
    // Renames, deleting the target first when the server will not replace it.
    bool rename(const QString &folder, const QString &from, const QString &to);
    // Best effort: a temporary file left by a failed upload.
    void removeQuietly(const QString &folder, const QString &name);
    // The file's bytes, at most `limit` of them; nothing on failure.
    std::optional<QByteArray> fetch(const QString &folder, const QString &name, qint64 limit);

    // The last reply code the server gave (0 when none).
    int lastReplyCode() const { return m_lastReplyCode; }

    struct Request; // one request's options and what it collected

private:
    bool perform(Request &request);
    QString folderUrl(const QString &folder) const;

    FtpAccount m_account;
    TransferLimits m_limits;
    void *m_curl = nullptr;
    int m_lastReplyCode = 0;
};

} // namespace rw::publishing
