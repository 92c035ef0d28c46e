/*
 * Keeps one FTP upload account in a key=value text file in the data folder, with every text value
 * percent-encoded. read parses that file leniently and refuses it when group or others have any
 * permission bit on it. readUsable wraps read and reports why no usable account is available.
 * write checks the account, writes a new file through QSaveFile and limits it to its owner; clear
 * deletes the file.
 */
#include "accountsettings.h"

#include "paths.h"
#include "prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace rw::publishing::accountsettings {

namespace {

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
// Any one of these bits on the file makes read refuse it, while kOwnerOnly is what write sets.
const QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;

// Values are percent-encoded so that no value can break a line.
QByteArray encoded(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

QString decoded(const QByteArray &value)
{
    return QUrl::fromPercentEncoding(value);
}

// Fills error only when the caller passed one, and always returns false so that write and clear
// can return its result directly.
bool failed(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QString settingsFile(const DataPaths &paths)
{
    return paths.dataFolder + QStringLiteral("/publishing.conf");
}

std::optional<FtpAccount> read(const DataPaths &paths, QString *error)
{
    const QString path = settingsFile(paths);
    QFile f(path);
    if (!f.exists())
        return std::nullopt;
    // The permissions are checked before the file is opened, so a file with group or other bits is
    // never parsed; writing the account again resets them.
    if (QFileInfo(path).permissions() & kOthers) {
        failed(error, path + QStringLiteral(" may be read by others: set the account again to protect it"));
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        failed(error, QStringLiteral("Cannot read ") + path);
        return std::nullopt;
    }
    FtpAccount account;
    while (!f.atEnd()) {
        // Reads at most 8191 bytes per call, so the rest of a longer line comes back as a separate
        // line on the next pass.
        const QByteArray line = f.readLine(8192).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Splits at the first '='. Lines with unknown keys are ignored, and a key that appears
        // again overwrites the earlier value.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = decoded(line.mid(eq + 1));
        // Only the exact value "off" turns TLS off, so an empty or unknown value leaves it on.
        if (key == "host")
            account.host = value;
        else if (key == "port")
            account.port = value.toInt();
        else if (key == "user")
            account.user = value;
        else if (key == "password")
            account.password = value;
        else if (key == "tls")
            account.tls = value != QLatin1String("off");
        else if (key == "cafile")
            account.caFile = value;
    }
    // A missing, non-numeric (toInt gives 0) or out-of-range port falls back to 21.
    if (account.port <= 0 || account.port > 65535)
        account.port = 21;
    return account;
}

std::optional<FtpAccount> readUsable(const DataPaths &paths, Prompts &prompts)
{
    QString error;
    std::optional<FtpAccount> account = read(paths, &error);
    // With no file, or with an account that isComplete rejects, error stays empty, so the user is
    // told no account is set.
    if (account && account->isComplete())
        return account;
    prompts.error(error.isEmpty() ? QStringLiteral("No publishing account is set: use --set-publishing-account")
                                  : error);
    return std::nullopt;
}

bool write(const DataPaths &paths, const FtpAccount &account, QString *error)
{
    if (!FtpAccount::isPlainHost(account.host))
        return failed(error, QStringLiteral("The host must be a name or an address, without scheme, user or path"));
    if (account.user.isEmpty())
        return failed(error, QStringLiteral("The user name must not be empty"));
    if (account.port <= 0 || account.port > 65535)
        return failed(error, QStringLiteral("The port must be between 1 and 65535"));
    if (!paths.ensureFolders(error))
        return false;
    const QString path = settingsFile(paths);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return failed(error, QStringLiteral("Cannot write ") + path);
    // Owner only, before anything is written to it.
    f.setPermissions(kOwnerOnly);
    f.write("# Ringwell: the results web site's upload account. Readable by its owner only.\n");
    f.write("host=" + encoded(account.host) + '\n');
    f.write("port=" + QByteArray::number(account.port) + '\n');
    f.write("user=" + encoded(account.user) + '\n');
    f.write("password=" + encoded(account.password) + '\n');
    f.write(QByteArray("tls=") + (account.tls ? "on" : "off") + '\n');
    f.write("cafile=" + encoded(account.caFile) + '\n');
    if (!f.commit())
        return failed(error, QStringLiteral("Cannot write ") + path);
    // Sets owner-only permissions again on the committed file at its final path.
    QFile::setPermissions(path, kOwnerOnly);
    return true;
}

bool clear(const DataPaths &paths, QString *error)
{
    const QString path = settingsFile(paths);
    // A file that is already absent counts as success.
    if (QFile::exists(path) && !QFile::remove(path))
        return failed(error, QStringLiteral("Cannot remove ") + path);
    return true;
}

} // namespace rw::publishing::accountsettings
