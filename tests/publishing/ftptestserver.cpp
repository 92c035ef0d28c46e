/*
 * Runs a Python FTP test server script as a child process inside a private temporary folder, and
 * learns its real port from what the script prints. The password file, served site folder, CA
 * certificate and command log all live in m_dir, so account, siteFile, siteFolder and commands
 * read what that same process wrote. The constructor starts the server at once. restart stops it
 * and asks for the old port again, the destructor calls stop, and kill skips the polite terminate
 * step. isRunning is m_port > 0, and only a parsed port line sets m_port.
 */
#include "ftptestserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

namespace rw::test {

FtpTestServer::FtpTestServer(const QStringList &faults, const QString &listDate) : m_faults(faults), m_listDate(listDate)
{
    // Port 0 lets the script pick a free port; start stores the one it reports.
    start(0);
}

bool FtpTestServer::restart()
{
    stop();
    const int port = m_port;
    // Clearing the port first means a failed start leaves it 0, so restart returns false, as it
    // also does when the server comes up on a different port.
    m_port = 0;
    start(port);
    return m_port == port;
}

void FtpTestServer::kill()
{
    m_process.kill();
    // The wait is bounded at 5 seconds so a stuck process cannot hang the test.
    m_process.waitForFinished(5000);
}

void FtpTestServer::start(int port)
{
    const QStringList &faults = m_faults;
    const QString &listDate = m_listDate;
    const QString script = qEnvironmentVariable("RINGWELL_SOURCE_DIR") + QStringLiteral("/scripts/ftp-test-server");
    QFile pw(m_dir.filePath(QStringLiteral("password")));
    // The script gets the password through this file; on failure m_error is set and m_port stays
    // 0.
    if (!pw.open(QIODevice::WriteOnly) || pw.write(password().toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write the password file");
        return;
    }
    pw.close();
    QStringList arguments{script,
                          QStringLiteral("--root"), m_dir.filePath(QStringLiteral("site")),
                          QStringLiteral("--password-file"), pw.fileName(),
                          QStringLiteral("--cert-out"), m_dir.filePath(QStringLiteral("ca.pem")),
                          QStringLiteral("--command-log"), m_dir.filePath(QStringLiteral("commands.log"))};
    // An empty listDate leaves the --list-date option out entirely.
    if (!listDate.isEmpty())
        arguments << QStringLiteral("--list-date") << listDate;
    // Faults go last, passed through unchanged as script options such as --no-tls.
    arguments << QStringLiteral("--port") << QString::number(port) << faults;
    // Separate channels keep the port and certificate lines apart from stderr, which becomes the
    // error text on failure.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    QByteArray out;
    // Polls in 500 ms steps for up to 20 seconds, stopping early when nothing arrived and the
    // process has already exited.
    while (waited.elapsed() < 20000) {
        if (!m_process.waitForReadyRead(500) && m_process.state() != QProcess::Running)
            break;
        out += m_process.readAllStandardOutput();
        const qsizetype at = out.indexOf("port ");
        const qsizetype end = out.indexOf('\n', at);
        // Ready needs a complete "port N" line, plus a "certificate" mention exactly when --no-tls
        // is absent. For example, "port 40123\n" gives mid from at + 5 up to the newline, "40123".
        if (at >= 0 && end > at && out.contains("certificate") == !faults.contains(QStringLiteral("--no-tls"))) {
            m_port = out.mid(at + 5, end - at - 5).trimmed().toInt();
            return;
        }
    }
    // Reached on timeout or early exit.
    m_error = QStringLiteral("the server did not start: ") + QString::fromUtf8(m_process.readAllStandardError());
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

void FtpTestServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Terminate first, and kill only if the process is still alive after 5 seconds.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

publishing::FtpAccount FtpTestServer::account() const
{
    publishing::FtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = m_port;
    a.user = QStringLiteral("web");
    a.password = password();
    // tls is set true whatever faults the server was started with.
    a.tls = true;
    a.caFile = m_dir.filePath(QStringLiteral("ca.pem"));
    return a;
}

QString FtpTestServer::sitePath(const QString &relative) const
{
    return m_dir.filePath(QStringLiteral("site/") + relative);
}

QByteArray FtpTestServer::siteFile(const QString &relative) const
{
    QFile f(sitePath(relative));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FtpTestServer::siteFolder(const QString &relative) const
{
    // Plain files only, sorted by name; a missing folder gives an empty list.
    return QDir(sitePath(relative)).entryList(QDir::Files, QDir::Name);
}

QStringList FtpTestServer::commands() const
{
    QFile f(m_dir.filePath(QStringLiteral("commands.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // One entry per non-empty log line; a missing log gives an empty list.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace rw::test
