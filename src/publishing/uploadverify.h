#pragma once

#include "ftpaccount.h"

#include <QString>
#include <QStringList>

namespace rw {
class Clock;
class Prompts;
} // namespace rw

// Upload and verify: one call sends one file to a folder of the results web
// site (or, in mode Check, looks at a file already there) and checks on the
// server that it arrived whole: the folder, one listing line with the file's
// name, its exact size and today's date. An upload goes to a temporary name
// and is renamed into place only once it passed, so the page that was live
// stays live when anything fails.
namespace rw::publishing {

enum class TransferMode { Upload, Check };
QString modeText(TransferMode mode); // "Upload", "Check"

// What a window (or the job) shows while a file moves; also where the abort
// request comes from. Called on the caller's thread.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    virtual void status(const QString &) {}
    // The bar's maximum: the size the transfer reports, else the file's.
    virtual void transferStarted(qint64) {}
    // Bytes so far and "Uploade speed 12.34 KB/s".
    virtual void transferProgress(qint64, const QString &) {}
    // "Transfer complete." and the bar reset.
    virtual void transferFinished() {}
    // Honoured at the next progress report (at least once a second).
    virtual bool abortRequested() { return false; }
};

struct TransferLimits {
    int connectSeconds = 30;
    int stallSeconds = 60; // no byte moving, or no reply, for this long
    qsizetype replyBytes = 64 * 1024;
};

class UploadAndVerify {
public:
    UploadAndVerify(const FtpAccount &account, Prompts &prompts, const Clock &clock);

    void setObserver(TransferObserver *observer) { m_observer = observer; }
    void setLimits(const TransferLimits &limits) { m_limits = limits; }

    // One whole call; success or failure. The last status text stays for
    // the caller to show.
    bool run(const QString &localPath, const QString &title, TransferMode mode, const QString &folder);

    const QString &status() const { return m_status; }
    void clearStatus() { m_status.clear(); }
    // The listing lines the last call received (the hidden log).
    const QStringList &log() const { return m_log; }

    // "Uploade speed 12.34 KB/s": the rate since the transfer began.
    static QString speedText(qint64 bytes, qint64 elapsedMs);
    // The temporary name an upload goes to before it is renamed.
    static QString temporaryName(const QString &name);

private:
    void setStatus(const QString &text);

    FtpAccount m_account;
    Prompts &m_prompts;
    const Clock &m_clock;
    TransferObserver *m_observer = nullptr;
    TransferLimits m_limits;
    QString m_status;
    QStringList m_log;
};

// Whether the server's copy of the file in `folder` has the local file's
// bytes, one for one.
bool serverCopyMatches(const FtpAccount &account, const QString &localPath, const QString &folder,
                       const TransferLimits &limits = {});

// Publish with retry: the information box with the final status on
// success; on failure the error box with the status and "Do you wish to try
// again?", Yes repeating the whole call. The status is cleared after each try.
bool publishWithRetry(UploadAndVerify &upload, const QString &localPath, const QString &title, TransferMode mode,
                      const QString &folder, Prompts &prompts);

} // namespace rw::publishing
