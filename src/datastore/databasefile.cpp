/*
 * Decides what the file in the data folder is and builds new show databases. inspect() reads the
 * 100-byte SQLite header, checks the application id in it and, when that id is 0, looks at the
 * table catalogue, ending in Missing, Foreign, ReadOnly or Ours. createNew() builds the database
 * under a ".new" name and renames it over the real one only after the schema and any fill have
 * succeeded. olderFormatTables() and olderFormatNotice() find and describe files of an older data
 * folder, which are left untouched.
 */
#include "databasefile.h"

#include "connection.h"
#include "newdatabase.h"
#include "prompts.h"
#include "schema.h"
#include "sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QtEndian>
#include <algorithm>
#include <cstdio>

namespace rw::databasefile {

namespace {

using Connection = sql::ScopedConnection;

QString foreignText(const QString &file, const QString &why)
{
    return QStringLiteral("The file %1 is not a Ringwell show database (%2)." ).arg(QDir::toNativeSeparators(file), why)
        + kCrLf + QStringLiteral("It has been left as it is. Move it out of the data folder and start again.");
}

bool writable(const QFileInfo &fi)
{
    return isWritable(fi.absoluteFilePath());
}

// The write-ahead log, its shared-memory index and the rollback journal.
void removeSideFiles(const QString &file)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

} // namespace

bool isWritable(const QString &path)
{
    // The owner's write bit as well: the program may run with rights that
    // ignore it, but a file made read-only is meant to stay unchanged.
    const QFileInfo fi(path);
    return fi.isWritable() && (fi.permissions() & QFileDevice::WriteOwner);
}

Inspection inspect(const QString &file)
{
    Inspection r;
    const QFileInfo fi(file);
    // An empty file counts as missing, the same as an absent one.
    if (!fi.exists() || fi.size() == 0) {
        r.state = State::Missing;
        return r;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        r.state = State::ReadOnly;
        r.reason = QStringLiteral("The show database %1 cannot be read.").arg(QDir::toNativeSeparators(file));
        return r;
    }
    const QByteArray header = f.read(100);
    f.close();
    // A SQLite file opens with a 16-byte magic string ending in a NUL, inside a 100-byte header;
    // anything shorter is not one.
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        r.state = State::Foreign;
        r.reason = foreignText(file, QStringLiteral("it is not a database file"));
        return r;
    }
    // The application id is the big-endian 32-bit value at offset 68 of the header.
    const qint32 applicationId = qFromBigEndian<qint32>(header.constData() + 68);
    if (applicationId != 0 && applicationId != kApplicationId) {
        r.state = State::Foreign;
        r.reason = foreignText(file, QStringLiteral("it belongs to another program"));
        return r;
    }
    if (applicationId == 0) {
        // Made before the id was kept, or not ours: the catalogue decides.
        Connection c(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
        // -1 stands for a catalogue that could not be read, 0 for a database with no tables.
        int tables = -1;
        bool hasOurs = false;
        if (c.ok()) {
            try {
                tables = sql::scalar(c.db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"))
                             .toInt();
                hasOurs = sql::tableExists(c.db(), QStringLiteral("Preferences"))
                    && sql::tableExists(c.db(), QStringLiteral("Shows"));
            } catch (const sql::SqlError &) {
                tables = -1;
            }
        }
        // A database with no tables is handled like a missing file.
        if (tables == 0) {
            r.state = State::Missing;
            return r;
        }
        // Both Preferences and Shows must exist for the file to count as ours.
        if (!hasOurs) {
            r.state = State::Foreign;
            r.reason = foreignText(file, tables < 0 ? QStringLiteral("it cannot be read")
                                                    : QStringLiteral("it holds no Ringwell tables"));
            return r;
        }
        // The file is used as ours, flagged as still lacking the application id.
        r.needsStamp = true;
    }
    const QFileInfo folder(fi.absolutePath());
    // The folder must be writable too, since SQLite makes its side files beside the database.
    if (!writable(fi) || !writable(folder)) {
        r.state = State::ReadOnly;
        r.reason = QStringLiteral("The show database %1 is read-only.").arg(QDir::toNativeSeparators(file)) + kCrLf
            + QStringLiteral("Ringwell has not changed it. Make the file and its folder writable, and start again.");
        return r;
    }
    r.state = State::Ours;
    return r;
}

bool createNew(const QString &file, QString *reason, const Fill &fill)
{
    // Building under another name means a failure never leaves a half-made database under the real
    // one.
    const QString temp = file + QStringLiteral(".new");
    QFile::remove(temp);
    // Leftovers of an earlier attempt are cleared first.
    removeSideFiles(temp);
    bool built = false;
    {
        // Made owner-only before SQLite writes anything into it; the log
        // files SQLite makes beside it take the same permissions.
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *reason = QStringLiteral("Cannot create the show database %1: %2")
                          .arg(QDir::toNativeSeparators(file), f.errorString());
            return false;
        }
        f.close();
        Connection c(temp, {});
        if (!c.ok()) {
            *reason = QStringLiteral("Cannot create the show database %1: %2").arg(QDir::toNativeSeparators(file), c.error());
        } else {
            try {
                const QSqlDatabase d = c.db();
                // The build runs under a rollback journal with full syncs; WAL is switched on
                // last, and since SQLite keeps that mode in the file it holds when the file is
                // opened again.
                sql::run(d, QStringLiteral("PRAGMA journal_mode=DELETE"));
                sql::run(d, QStringLiteral("PRAGMA synchronous=FULL"));
                // The id is what inspect() later checks at offset 68; user_version records the
                // layout the file was made with.
                sql::run(d, QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId));
                sql::run(d, QStringLiteral("PRAGMA user_version=%1").arg(kLayoutVersion));
                layDownNewDatabase(d);
                if (fill)
                    fill(d);
                sql::run(d, QStringLiteral("PRAGMA journal_mode=WAL"));
                built = true;
            } catch (const sql::SqlError &e) {
                *reason = QStringLiteral("Cannot create the show database %1: %2")
                              .arg(QDir::toNativeSeparators(file), e.text());
            }
        }
    }
    // By here the connection has closed at the end of its block, so the temp file and its side
    // files can go.
    if (!built) {
        QFile::remove(temp);
        removeSideFiles(temp);
        return false;
    }
    // Whatever a half-made database left beside the real name goes first:
    // a stale log must never be read against the new file.
    removeSideFiles(file);
    removeSideFiles(temp);
    // If the rename fails the temp file goes, and the reason names the real file.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(temp);
        *reason = QStringLiteral("Cannot put the new show database in place as %1").arg(QDir::toNativeSeparators(file));
        return false;
    }
    return true;
}

QStringList olderFormatTables(const QString &dataFolder)
{
    QStringList found;
    const QDir dir(dataFolder);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &n : names) {
        const QString base = QFileInfo(n).completeBaseName();
        const QString suffix = QFileInfo(n).suffix();
        // Example: Shows.DB counts when Shows is a permanent table, as name and suffix compare
        // without case; only files directly in the folder are looked at.
        const bool permanent = std::any_of(schema::permanentTables().cbegin(), schema::permanentTables().cend(),
                                           [&](const schema::TableDef &t) {
                                               return t.name.compare(base, Qt::CaseInsensitive) == 0;
                                           });
        if (permanent && suffix.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0)
            found << n;
        else if (n.compare(QLatin1String("RingwellTests.mdb"), Qt::CaseInsensitive) == 0)
            found << n;
    }
    return found;
}

QString olderFormatNotice(const QString &dataFolder, const QStringList &files)
{
    return QStringLiteral("The data folder %1 holds tables of an older Ringwell data folder:").arg(QDir::toNativeSeparators(dataFolder))
        + kCrLf + files.join(QStringLiteral(", ")) + kCrLf
        + QStringLiteral("These tables are not read yet; their import is coming in a later version. They are left as "
                         "they are, and a new, empty show database is made beside them.");
}

} // namespace rw::databasefile
