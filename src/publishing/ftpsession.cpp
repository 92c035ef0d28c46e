/*
 * Uploads, lists, renames, deletes and downloads files on the results site over FTP or explicit
 * FTPS, through one libcurl easy handle held by FtpSession. Each public call fills a Request with
 * a URL and options. perform() then resets the handle, applies the account, the limits and that
 * Request, runs it, and gathers the server's reply lines and any received bytes back into the
 * Request through the callbacks below. Each callback reaches the Request through the pointer curl
 * hands it, so the Request must outlive curl_easy_perform. The last reply code stays on the
 * session, where list() and callers read it.
 */
#include "ftpsession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <curl/curl.h>

namespace rw::publishing {

namespace {

// curl_global_init must come before any other curl call. The function-local static runs it exactly
// once, even when sessions are made on several threads.
void initialiseCurlOnce()
{
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Encodes every byte outside the unreserved set, "/" included, so a name or folder part stays one
// segment of the URL.
QByteArray segment(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// Quote commands go on the control connection as written: names with a line
// break would smuggle in a command of their own.
bool isSafeCommandArgument(const QString &text)
{
    // Rejects every C0 control character, CR and LF among them, and DEL.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    // An empty argument is refused as well, so each quote command names something.
    return !text.isEmpty();
}

} // namespace

// What one request sends and collects.
struct FtpSession::Request {
    // The complete, already encoded URL: a folder URL ends in "/", and a file URL adds the encoded
    // name after it.
    QByteArray url;
    // True for requests that only log in, change folder and run quote commands, with no file
    // transferred.
    bool nobody = true;
    // Asks curl for the ASCII transfer type instead of binary.
    bool ascii = false;
    // Replaces the listing command curl would send, as in "LIST name".
    QByteArray customRequest;
    // Commands curl sends after the request's own step, in order. A leading "*" lets curl carry on
    // when that command fails.
    QList<QByteArray> postQuote;
    // upload
    QFile *source = nullptr;
    // -1 leaves the size unknown to curl.
    qint64 uploadSize = -1;
    TransferObserver *observer = nullptr;
    QElapsedTimer clock;
    // Set when the observer asks to stop. The request then fails.
    bool aborted = false;
    // download or listing
    QByteArray received;
    // The most bytes onData accepts. Left at 0, any data at all fails the request.
    qint64 receiveLimit = 0;
    // Tells list() that the failure came from this limit and not from a server refusal.
    bool overLimit = false;
    // the server's replies
    QList<QByteArray> replies;
    // Running total of reply bytes, checked against replyLimit, which perform() sets from the
    // limits.
    qsizetype replyBytes = 0;
    qsizetype replyLimit = 0;
    CURLcode result = CURLE_OK;
};

namespace {

// Header callback: curl hands over each server reply line with its CRLF. trimmed() removes the
// CRLF, so currentFolder() can match the line from its start. Returning a count other than bytes
// makes curl fail the request.
size_t onReply(char *data, size_t size, size_t count, void *user)
{
    auto *request = static_cast<FtpSession::Request *>(user);
    const size_t bytes = size * count;
    request->replyBytes += qsizetype(bytes);
    if (request->replyBytes > request->replyLimit)
        return 0; // a server that talks without end is cut off
    request->replies << QByteArray(data, qsizetype(bytes)).trimmed();
    return bytes;
}

// Write callback for downloads and listings. With a limit of 1000 and chunks of 600 then 600, the
// second chunk would bring the total to 1200 > 1000. It sets overLimit and returns 0, so curl
// stops with a write error.
size_t onData(char *data, size_t size, size_t count, void *user)
{
    auto *request = static_cast<FtpSession::Request *>(user);
    const size_t bytes = size * count;
    if (request->received.size() + qint64(bytes) > request->receiveLimit) {
        request->overLimit = true;
        return 0;
    }
    request->received.append(data, qsizetype(bytes));
    return bytes;
}

// Read callback for uploads. A return of 0 at end of file tells curl the upload is complete, and a
// read error aborts it.
size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *request = static_cast<FtpSession::Request *>(user);
    const qint64 got = request->source->read(buffer, qint64(size * count));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// Progress callback; the download arguments are unused. A non-zero return aborts the transfer.
// Progress is reported once curl knows a total or has sent something, with a speed worked out from
// the bytes sent and the time since perform() started the clock.
int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
{
    auto *request = static_cast<FtpSession::Request *>(user);
    if (!request->observer)
        return 0;
    if (request->observer->abortRequested()) {
        request->aborted = true;
        return 1;
    }
    if (uploaded > 0 || uploadTotal > 0)
        request->observer->transferProgress(qint64(uploaded),
                                            UploadAndVerify::speedText(qint64(uploaded), request->clock.elapsed()));
    return 0;
}

} // namespace

// The handle is made once and reused, so curl can keep the control connection across requests. If
// curl_easy_init fails, m_curl stays null and every perform() returns false.
FtpSession::FtpSession(const FtpAccount &account, const TransferLimits &limits) : m_account(account), m_limits(limits)
{
    initialiseCurlOnce();
    m_curl = curl_easy_init();
}

// Cleaning up the handle closes any connection it still holds.
FtpSession::~FtpSession()
{
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL *>(m_curl));
}

QString FtpSession::folderUrl(const QString &folder) const
{
    QString url = QStringLiteral("ftp://%1:%2/").arg(m_account.host).arg(m_account.port);
    // An absolute path: the first separator is part of it ("%2F").
    for (const QString &part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        url += QStringLiteral("%2F") + QString::fromLatin1(segment(part));
    // Only the bare root still ends in "/" at this point.
    if (url.endsWith(QLatin1Char('/')))
        return url;
    // "%2Fhttpdocs%2FShows" names one absolute folder for a single CWD.
    return url + QLatin1Char('/');
}

bool FtpSession::perform(Request &request)
{
    auto *curl = static_cast<CURL *>(m_curl);
    // The host is checked on every request, so a value holding a scheme, path or user cannot
    // reshape the URL.
    if (!curl || !FtpAccount::isPlainHost(m_account.host))
        return false;
    // Clears the previous request's options while keeping live connections, so a field left at its
    // default really means curl's default.
    curl_easy_reset(curl);
    request.replyLimit = m_limits.replyBytes;
    const QByteArray user = m_account.user.toUtf8();
    const QByteArray password = m_account.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(m_account.caFile);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    // Only FTP is allowed, so the request cannot be taken over to another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // With tls on, CURLUSESSL_ALL makes the request fail rather than fall back to plain FTP.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(m_account.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // Together with the next line, the server's certificate and its host name are both checked.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // curl sends one CWD with the whole path, which the leading %2F makes absolute.
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_limits.connectSeconds));
    // Bounds the wait for each reply. The two low-speed options below drop a transfer that moves
    // less than 1 byte per second for stallSeconds.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_limits.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_limits.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onReply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &request);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(curl, CURLOPT_NOBODY, request.nobody ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, request.ascii ? 1L : 0L);
    if (!request.customRequest.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.customRequest.constData());
    // The quote list is built for this request only and freed right after curl_easy_perform.
    curl_slist *quote = nullptr;
    for (const QByteArray &command : request.postQuote)
        quote = curl_slist_append(quote, command.constData());
    if (quote)
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, quote);
    if (request.source) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(curl, CURLOPT_READDATA, &request);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.uploadSize));
        // Progress callbacks are switched on only for uploads. The clock starts just before the
        // transfer, so the speed covers it alone.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
        request.clock.start();
    }
    request.result = curl_easy_perform(curl);
    curl_slist_free_all(quote);
    // The options pointed at our buffers: drop them before they go.
    curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    // Holds the last FTP reply code, or 0 when none came. list() reads it to tell "no such file"
    // apart from other failures.
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    m_lastReplyCode = int(code);
    return request.result == CURLE_OK;
}

bool FtpSession::connect()
{
    // A request on the root with nobody set only logs in.
    Request r;
    r.url = QStringLiteral("ftp://%1:%2/").arg(m_account.host).arg(m_account.port).toUtf8();
    return perform(r);
}

bool FtpSession::changeFolder(const QString &folder)
{
    Request r;
    r.url = folderUrl(folder).toUtf8();
    return perform(r);
}

bool FtpSession::store(const QString &localPath, const QString &folder, const QString &name, qint64 size,
                       TransferObserver *observer)
{
    // A local file that cannot be opened returns false before the observer hears anything.
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Request r;
    r.url = (folderUrl(folder) + QString::fromLatin1(segment(name))).toUtf8();
    r.nobody = false;
    r.source = &file;
    r.uploadSize = size;
    r.observer = observer;
    if (observer)
        observer->transferStarted(size);
    const bool ok = perform(r);
    // transferFinished follows each transferStarted, whether or not perform() succeeded.
    if (observer)
        observer->transferFinished();
    return ok && !r.aborted;
}

std::optional<QString> FtpSession::currentFolder(const QString &folder)
{
    Request r;
    r.url = folderUrl(folder).toUtf8();
    r.ascii = true;
    // PWD runs after the CWD into the folder, so its reply names that folder.
    r.postQuote << QByteArray("PWD");
    if (!perform(r))
        return std::nullopt;
    // 257 "<folder>" ...: the last such reply, quotes inside doubled.
    static const QRegularExpression reply(QStringLiteral("^257 \"((?:[^\"]|\"\")*)\""));
    // The search runs from the end because curl can send a PWD of its own at login. The last 257
    // reply is the one after the CWD, and "/a""b" yields /a"b.
    for (auto it = r.replies.crbegin(); it != r.replies.crend(); ++it) {
        const QRegularExpressionMatch m = reply.match(QString::fromUtf8(*it));
        if (m.hasMatch())
            return m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return std::nullopt;
}

std::optional<QStringList> FtpSession::list(const QString &folder, const QString &name)
{
    if (!isSafeCommandArgument(name))
        return std::nullopt;
    Request r;
    r.url = folderUrl(folder).toUtf8();
    r.nobody = false;
    r.ascii = true;
    // The name goes to the server as written, which is why it was checked for control characters.
    r.customRequest = "LIST " + name.toUtf8();
    r.receiveLimit = m_limits.replyBytes;
    if (!perform(r)) {
        // 450/550: the server has no such file.
        if (!r.overLimit && (m_lastReplyCode == 550 || m_lastReplyCode == 450))
            return QStringList();
        return std::nullopt;
    }
    QStringList lines;
    // Accepts both CRLF and LF line ends and drops blank lines.
    for (const QString &line : QString::fromUtf8(r.received).split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

bool FtpSession::rename(const QString &folder, const QString &from, const QString &to)
{
    if (!isSafeCommandArgument(from) || !isSafeCommandArgument(to))
        return false;
    Request r;
    r.url = folderUrl(folder).toUtf8();
    // Both commands run in the folder after the CWD. A failure of either fails the request.
    r.postQuote << "RNFR " + from.toUtf8() << "RNTO " + to.toUtf8();
    if (perform(r))
        return true;
    // Some servers will not rename onto an existing file: remove it first.
    Request again;
    again.url = r.url;
    // The "*" lets a missing target pass, so the rename is still tried.
    again.postQuote << "*DELE " + to.toUtf8() << "RNFR " + from.toUtf8() << "RNTO " + to.toUtf8();
    return perform(again);
}

void FtpSession::removeQuietly(const QString &folder, const QString &name)
{
    if (!isSafeCommandArgument(name))
        return;
    Request r;
    r.url = folderUrl(folder).toUtf8();
    // The "*" and the unchecked result mean a file already gone is no error.
    r.postQuote << "*DELE " + name.toUtf8();
    perform(r);
}

std::optional<QByteArray> FtpSession::fetch(const QString &folder, const QString &name, qint64 limit)
{
    Request r;
    r.url = (folderUrl(folder) + QString::fromLatin1(segment(name))).toUtf8();
    r.nobody = false;
    // A file larger than the limit fails the whole fetch instead of coming back cut short.
    r.receiveLimit = limit;
    if (!perform(r))
        return std::nullopt;
    return r.received;
}

bool FtpAccount::isPlainHost(const QString &host)
{
    // Allows letters, digits, dots and hyphens, or a bracketed IPv6 literal. So "a-b.c" passes,
    // while "user@host" and "host/x" fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9.-]+$|^\\[[0-9A-Fa-f:.]+\\]$"));
    return plain.match(host).hasMatch();
}

} // namespace rw::publishing
