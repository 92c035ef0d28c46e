#pragma once

#include "ftpaccount.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// scripts/ftp-test-server run for one test on a free loopback port, with
// its own site folder, password file and certificate; stopped when the
// object goes. Fault options are passed as the script takes them.
namespace rw::test {

class FtpTestServer {
public:
    explicit FtpTestServer(const QStringList &faults = {}, const QString &listDate = QStringLiteral("06-05-24"));
    ~FtpTestServer();

    bool isRunning() const { return m_port > 0; }
    QString error() const { return m_error; }
    // The account that logs in (explicit FTPS, the certificate as CA file).
    publishing::FtpAccount account() const;
    // A file of the site: "httpdocs/Results/7$Results.HTML".
    QString sitePath(const QString &relative) const;
    QByteArray siteFile(const QString &relative) const;
    QStringList siteFolder(const QString &relative) const;
    // The commands the server received ("CLEAR USER web", "TLS STOR ...").
    QStringList commands() const;
    void stop();
    // Killed at once, as a server lost in the middle of a transfer.
    void kill();
    // Started again on the same port and site.
    bool restart();

    static QString password() { return QStringLiteral("s3cret-Word"); }

private:
    void start(int port);

    QStringList m_faults;
    QString m_listDate;
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

} // namespace rw::test
