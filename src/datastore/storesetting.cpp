/*
 * Turns a PostgreSQL address into a StoreSetting and back. resolve takes the first source that is
 * present, in the order command line, RINGWELL_DATABASE, settings file, and hands it to parse,
 * which checks the scheme, rejects passwords and unknown query items, and requires a host, user
 * and database. url and applyTo write the setting out again as an address or as Qt connection
 * settings, and describe gives a one-line account for messages.
 */
#include "storesetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace rw {

namespace {

// The sslmode values parse accepts; any other value makes the address an unknown setting.
const QStringList kSslModes = {QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
                               QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

} // namespace

QString StoreSetting::settingsFile(const DataPaths &paths)
{
    return paths.dataFolder + QStringLiteral("/database.conf");
}

QString StoreSetting::describe(const DataPaths &paths) const
{
    if (!isServer())
        return QStringLiteral("SQLite file %1").arg(QDir::toNativeSeparators(paths.showDatabaseFile()));
    // The port is an int and takes its own arg call; the string pairs fill %1,%2 and %4,%5 around
    // it.
    return QStringLiteral("PostgreSQL database %1 on %2:%3 as %4 (sslmode %5)")
        .arg(database, host)
        .arg(port)
        .arg(user, sslMode);
}

void StoreSetting::applyTo(QSqlDatabase &d) const
{
    d.setHostName(host);
    d.setPort(port);
    d.setUserName(user);
    d.setDatabaseName(database);
    // connect_timeout=10 caps the wait on an unreachable server at ten seconds.
    d.setConnectOptions(QStringLiteral("sslmode=%1;connect_timeout=10;application_name=ringwell").arg(sslMode));
}

QString StoreSetting::url() const
{
    // Built without a password, in the same form that parse reads.
    QUrl u;
    u.setScheme(QStringLiteral("postgresql"));
    u.setUserName(user);
    u.setHost(host);
    u.setPort(port);
    u.setPath(QLatin1Char('/') + database);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("sslmode"), sslMode);
    u.setQuery(q);
    return u.toString();
}

bool StoreSetting::parse(const QString &text, StoreSetting *out, QString *error)
{
    // The scheme is compared lowercased, so both spellings are accepted in any case.
    const QUrl u(text.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        *error = QStringLiteral("The database address must read postgresql://USER@HOST[:PORT]/DATABASE[?sslmode=MODE]");
        return false;
    }
    if (!u.password().isEmpty()) {
        // Never accepted, so that it cannot end up in a file, a process list
        // or a message.
        *error = QStringLiteral("The database address must not hold a password: put it in ~/.pgpass");
        return false;
    }
    StoreSetting s;
    s.host = u.host();
    // The port falls back to 5432 when the address names none.
    s.port = u.port(5432);
    s.user = u.userName();
    // mid(1) drops the leading slash: "/show" gives "show", while "/a/b" gives "a/b", which the
    // check below rejects.
    s.database = u.path().mid(1);
    const QUrlQuery query(u);
    // Each query item must be a known sslmode; a repeated sslmode leaves the last one, and any
    // other key fails the whole address.
    for (const auto &item : query.queryItems()) {
        if (item.first == QLatin1String("sslmode") && kSslModes.contains(item.second)) {
            s.sslMode = item.second;
        } else {
            *error = QStringLiteral("The database address has an unknown setting: %1").arg(item.first);
            return false;
        }
    }
    if (s.host.isEmpty() || s.user.isEmpty() || s.database.isEmpty() || s.database.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("The database address must name a user, a server and a database: "
                                "postgresql://USER@HOST[:PORT]/DATABASE");
        return false;
    }
    *out = s;
    return true;
}

bool StoreSetting::resolve(const QString &commandLineUrl, const DataPaths &paths, StoreSetting *out, QString *error)
{
    *out = StoreSetting{};
    if (!commandLineUrl.isEmpty())
        return parse(commandLineUrl, out, error);
    const QString fromEnvironment = qEnvironmentVariable("RINGWELL_DATABASE");
    if (!fromEnvironment.isEmpty())
        return parse(fromEnvironment, out, error);
    QFile f(settingsFile(paths));
    // No settings file is not an error: the SQLite file is used.
    if (!f.exists())
        return true;
    // The file names a server and a user: readable by its owner alone, as
    // the other settings of the installation.
    if (f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)) {
        *error = QStringLiteral("%1 may be readable by its owner only (chmod 600)").arg(QDir::toNativeSeparators(f.fileName()));
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(f.fileName()));
        return false;
    }
    // Only the first line counts, trimmed; a blank first line also means the SQLite file.
    const QString line = QString::fromUtf8(f.readAll()).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (line.isEmpty())
        return true;
    return parse(line, out, error);
}

} // namespace rw
