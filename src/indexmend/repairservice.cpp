/*
 * Runs one check or repair over the data folder's show database and test library, and reports
 * through Prompts and a RepairLog. run() first refuses without writing anything: no folder, a
 * folder it cannot write (unless checking only), the lock held, no show database, or too little
 * disk. It then opens the log and hands each target to processTarget. processTarget tests the file
 * header, opens the file read-only, backs it up and checks it. It then stops (check only),
 * recovers a page-damaged file into a new file that is swapped in by renames, or passes index-only
 * damage to mendIndexes, which rebuilds the indexes in place. Each change is followed by
 * finalCheck, and timed() wraps every step, which needs m_log to be set first.
 */
#include "repairservice.h"

#include "connection.h"
#include "databasefile.h"
#include "instancelock.h"
#include "keys.h"
#include "recovery.h"
#include "setaside.h"
#include "sql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>
#include <QtEndian>
#include <cstdio>
#include <ctime>

namespace rw::indexmend {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Large caches: a check and a reindex read every page once or more.
void tuneForWholeFileWork(const QSqlDatabase &db)
{
    for (const char *pragma : {"PRAGMA cache_size=-262144", "PRAGMA mmap_size=1073741824"}) {
        try {
            sql::run(db, QLatin1String(pragma));
        } catch (const sql::SqlError &) {
        }
    }
}

// Uses the C library rename with names in the local file encoding. Unlike QFile::rename, it does
// not refuse a target that already exists.
bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Used for the disk-space estimate. A missing file or -wal adds 0.
qint64 fileSizeWithLog(const QString &file)
{
    return QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size();
}

// SQLite makes an empty -wal and -shm beside a file it only reads; a run
// that found none there leaves none behind. Used once the reading
// connection has closed (the folder's lock keeps others away).
class SideFiles {
public:
    // Records whether the side files existed at construction, so it must be built before the
    // connection that may create them is opened.
    explicit SideFiles(const QString &file)
        : m_wal(file + QStringLiteral("-wal")), m_shm(file + QStringLiteral("-shm")),
          m_hadWal(QFileInfo::exists(m_wal)), m_hadShm(QFileInfo::exists(m_shm))
    {
    }
    void tidy() const
    {
        // A -wal is removed only if it is new and empty. The -shm goes with it only when it is new
        // too, so files that were there before the run are never touched.
        if (!m_hadWal && QFileInfo::exists(m_wal) && QFileInfo(m_wal).size() == 0) {
            QFile::remove(m_wal);
            if (!m_hadShm)
                QFile::remove(m_shm);
        }
    }

private:
    QString m_wal;
    QString m_shm;
    bool m_hadWal;
    bool m_hadShm;
};

} // namespace

struct RepairService::Outcome {
    // Failed is the default, so an early return that sets only reason reports a failure.
    enum class Kind { Sound, DamageFound, Mended, Recovered, Failed } kind = Kind::Failed;
    QString reason;       // Failed: why; DamageFound: what
    bool dataChanged = false;
    int setAside = 0;
    QString setAsideFile;
    qint64 lost = 0;
    QString damagedName;
};

RepairService::RepairService(const DataPaths &paths, Prompts &prompts, const Clock &clock)
    : m_paths(paths), m_prompts(prompts), m_clock(clock)
{
}

QString RepairService::completedText()
{
    return QStringLiteral("Process Completed") + kCrLf + QStringLiteral("Check Log File for details");
}

QString RepairService::runningText()
{
    return QStringLiteral("Ringwell is running on this data folder - close it and start the repair again");
}

QString RepairService::cannotWriteText(const QString &folder)
{
    return QStringLiteral("Cannot write to the data folder ") + native(folder);
}

QString RepairService::failedText(const QString &reason)
{
    return QStringLiteral("Repair failed: ") + reason + kCrLf + QStringLiteral("Your data has not been changed");
}

QString RepairService::recoveredText(qint64 lost, const QString &damagedName)
{
    return QStringLiteral("Data recovered into a new database") + kCrLf + QString::number(lost)
        + QStringLiteral(" rows could not be read") + kCrLf + QStringLiteral("The damaged file is kept as ")
        + damagedName;
}

// Sends the step name to the progress callback if one is set, then times the work in wall-clock
// and CPU milliseconds. The CPU figure scales clock ticks: 250000 ticks at 1000000 per second
// gives 250 ms. Both times go into m_result; only the wall time goes into the log.
void RepairService::timed(const QString &step, const std::function<void()> &work)
{
    if (m_progress)
        m_progress(step);
    QElapsedTimer t;
    t.start();
    const std::clock_t cpuStart = std::clock();
    work();
    const qint64 ms = t.elapsed();
    const qint64 cpu = qint64(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
    m_result.steps << StepTime{step, ms, cpu};
    m_log->step(step, ms);
}

// QSQLITE_OPEN_URI lets the file: name with immutable=1, built in processTarget for read-only
// folders, be read as a URI. The writable case waits up to 5 s on a busy file instead.
QString RepairService::openOptions(bool readOnlyFolder) const
{
    // A folder that cannot be written is read as it lies: no log is
    // replayed and no shared-memory file made.
    return readOnlyFolder ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")
                          : QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000");
}

RunResult RepairService::run(const Options &options)
{
    // Resets the result of any earlier run. The stamp is taken once, so the backup, set-aside and
    // damaged files of one run share it.
    m_result = {};
    m_stamp = m_clock.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString folder = m_paths.dataFolder;

    // Refusals come first, and write nothing: not even the log.
    if (!QFileInfo(folder).isDir()) {
        m_prompts.error(failedText(QStringLiteral("there is no data folder ") + native(folder)));
        return m_result;
    }
    // An unwritable folder never takes the lock and allows only a check-only run.
    const bool readOnlyFolder = !databasefile::isWritable(folder);
    InstanceLock lock(m_paths.lockFile());
    if (readOnlyFolder) {
        if (!options.checkOnly) {
            m_prompts.error(cannotWriteText(folder));
            return m_result;
        }
    } else if (!lock.tryLock()) {
        m_prompts.error(lock.heldByAnotherCopy() ? runningText() : lock.failureReason());
        return m_result;
    }
    // The show database comes first and must exist. The test library is looked at only if it
    // exists or is required.
    QList<Target> targets{showDatabase(m_paths), testLibrary(m_paths)};
    if (!QFileInfo(targets.first().file).isFile()) {
        m_prompts.error(failedText(QStringLiteral("there is no show database ") + native(targets.first().file)));
        return m_result;
    }
    // Example: a 300 MB show database with a 20 MB -wal and an 80 MB library need 2 × (320 + 80) =
    // 800 MB. The MB figure is rounded up, so one byte over 800 MB shows as 801. A negative free
    // figure means unknown and does not stop the run.
    if (!options.checkOnly) {
        // A backup and a new copy of each file may be written beside it.
        qint64 needed = 0;
        for (const Target &t : targets)
            needed += 2 * fileSizeWithLog(t.file);
        const qint64 free = QStorageInfo(folder).bytesAvailable();
        if (free >= 0 && free < needed) {
            m_prompts.error(failedText(QStringLiteral("the disk holding %1 has %2 MB free; the repair needs %3 MB")
                                           .arg(native(folder))
                                           .arg(free / (1024 * 1024))
                                           .arg((needed + 1024 * 1024 - 1) / (1024 * 1024))));
            return m_result;
        }
    }

    // In a read-only folder the log stays closed, and every line() call below is then silently
    // ignored.
    RepairLog log(folder + QLatin1Char('/') + logFileName());
    // m_log points at this local log and is valid only during this call; timed() and the steps
    // write through it.
    m_log = &log;
    if (!readOnlyFolder) {
        if (log.open(QStringLiteral("==== indexmend %1 %2 on %3")
                         .arg(m_clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                              options.checkOnly ? QStringLiteral("check only") : QStringLiteral("repair"), native(folder))))
            m_result.logFile = log.fileName();
    }

    QStringList warnings;
    bool allSound = true;
    for (const Target &t : targets) {
        if (!QFileInfo::exists(t.file) && !t.required) {
            log.line(QStringLiteral("%1: not found, nothing to check (Ringwell lays it down at its next start)")
                         .arg(t.fileName()));
            continue;
        }
        log.line(t.fileName() + QLatin1Char(':'));
        const Outcome o = processTarget(t, options, readOnlyFolder);
        switch (o.kind) {
        case Outcome::Kind::Sound:
        case Outcome::Kind::Mended:
            // A mend that set rows aside is reported as a warning and keeps the run from counting
            // as sound.
            if (o.setAside > 0) {
                allSound = false;
                warnings << QStringLiteral("The indexes of %1 have been repaired").arg(t.fileName()) + kCrLf
                        + QStringLiteral("%1 rows that broke a unique index were moved to %2")
                              .arg(o.setAside)
                              .arg(QFileInfo(o.setAsideFile).fileName());
            }
            break;
        case Outcome::Kind::DamageFound:
            allSound = false;
            warnings << QStringLiteral("Damage found in %1:").arg(t.fileName()) + kCrLf + o.reason;
            break;
        case Outcome::Kind::Recovered: {
            allSound = false;
            QString text = recoveredText(o.lost, o.damagedName);
            if (o.setAside > 0)
                text += kCrLf
                    + QStringLiteral("%1 rows that broke a unique index were moved to %2")
                          .arg(o.setAside)
                          .arg(QFileInfo(o.setAsideFile).fileName());
            warnings << text;
            break;
        }
        // A failure stops the whole run: later targets are not processed. Warnings gathered so far
        // are shown first. When data was already changed, the reason is shown as is, because
        // failedText would say nothing was changed.
        case Outcome::Kind::Failed:
            log.line(QStringLiteral("  failed: ") + o.reason);
            log.line(QStringLiteral("==== not sound"));
            for (const QString &w : warnings)
                m_prompts.warning(w);
            m_prompts.error(o.dataChanged ? o.reason : failedText(o.reason));
            return m_result;
        }
    }
    log.line(allSound ? QStringLiteral("==== sound and complete") : QStringLiteral("==== not sound"));
    for (const QString &w : warnings)
        m_prompts.warning(w);
    // Only a run in which every target was sound sets kSound; any other run keeps the reset
    // result's exit code.
    if (allSound) {
        m_prompts.information(options.checkOnly ? QStringLiteral("No damage found") + kCrLf
                                                      + QStringLiteral("Check Log File for details")
                                                : completedText());
        m_result.exitCode = kSound;
    }
    return m_result;
}

RepairService::Outcome RepairService::processTarget(const Target &target, const Options &options, bool readOnlyFolder)
{
    Outcome o;
    const QFileInfo fi(target.file);
    // An empty file fails before any open, so SQLite cannot turn it into a fresh database.
    if (fi.size() == 0) {
        o.reason = QStringLiteral("the file %1 is empty").arg(native(target.file));
        return o;
    }
    {
        QFile f(target.file);
        const QByteArray header = f.open(QIODevice::ReadOnly) ? f.read(100) : QByteArray();
        // The SQLite header is 100 bytes and begins with the 16-byte magic string, trailing NUL
        // included. A shorter read or a different start means the file is not a database.
        if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
            o.reason = QStringLiteral("the file %1 is not a database").arg(native(target.file));
            return o;
        }
        // The header holds the application id as a big-endian 32-bit value at offset 68. Zero
        // means none was set, and only required targets are held to the program's id.
        const qint32 id = qFromBigEndian<qint32>(header.constData() + 68);
        if (target.required && id != 0 && id != databasefile::kApplicationId) {
            o.reason = QStringLiteral("the file %1 belongs to another program").arg(native(target.file));
            return o;
        }
    }

    // In a read-only folder the file is opened as an immutable URI, so SQLite takes no locks and
    // ignores any side files.
    const QString name = readOnlyFolder
        ? QUrl::fromLocalFile(target.file).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1")
        : target.file;
    CheckResult check;
    // Built before the connection opens, so it sees only the side files that were there before
    // this run.
    const SideFiles sideFiles(target.file);
    {
        // Read-only, so that closing it never writes a log back into a
        // damaged file; writable_schema lets a cut-short file still read.
        sql::ScopedConnection source(name, openOptions(readOnlyFolder), !readOnlyFolder);
        if (!source.ok()) {
            o.reason = QStringLiteral("%1 cannot be opened: %2").arg(native(target.file), source.error());
            return o;
        }
        const QSqlDatabase db = source.db();
        tuneForWholeFileWork(db);
        try {
            // A failure is ignored; the check then runs without it.
            sql::run(db, QStringLiteral("PRAGMA writable_schema=ON"));
        } catch (const sql::SqlError &) {
        }
        if (!options.checkOnly) {
            const QString backup = freeSideName(m_paths.dataFolder, target.baseName, QStringLiteral("backup"), m_stamp);
            timed(QStringLiteral("backup of ") + target.fileName(), [&] {
                QFile f(backup);
                // The backup file is first made empty, with NewOnly and owner-only permissions, so
                // an existing file is never overwritten and VACUUM INTO fills a file that already
                // has those permissions.
                bool made = f.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                    && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
                f.close();
                QString why = f.errorString();
                if (made) {
                    try {
                        sql::exec(db, QStringLiteral("VACUUM INTO ?"), {backup});
                    } catch (const sql::SqlError &e) {
                        made = false;
                        why = e.text();
                    }
                }
                if (made) {
                    m_log->line(QStringLiteral("  written: ") + native(backup));
                } else {
                    // A failed backup removes whatever was written and is logged, but the repair
                    // goes on.
                    QFile::remove(backup);
                    m_log->line(QStringLiteral("  no backup could be made (%1): the file itself is kept as it is")
                                    .arg(why));
                }
            });
        }
        timed(QStringLiteral("check of ") + target.fileName(), [&] { check = checkDatabase(db, target); });
        for (const QString &line : check.lines())
            m_log->line(QStringLiteral("  found: ") + line);
        if (check.sound())
            m_log->line(QStringLiteral("  found: nothing, the file is sound"));

        // The connection is closed before tidy() so SQLite's own side files can be removed. The
        // message keeps 10 findings: 13 findings show 10 and "... and 3 more in the log".
        if (options.checkOnly) {
            source.close();
            sideFiles.tidy();
            if (check.sound()) {
                o.kind = Outcome::Kind::Sound;
            } else {
                o.kind = Outcome::Kind::DamageFound;
                const QStringList lines = check.lines();
                o.reason = lines.mid(0, 10).join(kCrLf);
                if (lines.size() > 10)
                    o.reason += kCrLf + QStringLiteral("... and %1 more in the log").arg(lines.size() - 10);
            }
            return o;
        }
        // Page damage is handled by recovery even when index problems were also found.
        if (check.pageDamage()) {
            const QString newFile = target.file + QStringLiteral(".recovered");
            // r stays Failed unless recovery succeeds, and then carries recovery's reason.
            Outcome r;
            timed(QStringLiteral("recovery of ") + target.fileName(), [&] {
                const RecoveryResult rec = recoverInto(db, target, newFile, [&] {
                    return freeSideName(m_paths.dataFolder, target.baseName, QStringLiteral("setaside"), m_stamp);
                });
                for (const QString &line : rec.logLines())
                    m_log->line(line);
                for (const QString &line : rec.setAside.lines)
                    m_log->line(QStringLiteral("  set aside: ") + line);
                if (!rec.setAsideFile.isEmpty())
                    m_log->line(QStringLiteral("  written: ") + native(rec.setAsideFile));
                if (!rec.ok) {
                    r.reason = rec.reason;
                    return;
                }
                r.kind = Outcome::Kind::Recovered;
                r.lost = rec.lost();
                r.setAside = rec.setAside.count();
                r.setAsideFile = rec.setAsideFile;
            });
            if (r.kind != Outcome::Kind::Recovered)
                return r;
            // The damaged file must be closed before it is checked against, renamed or tidied.
            source.close();
            sideFiles.tidy();
            QString problems;
            // The new file is checked under the target's own description before anything is
            // renamed.
            if (!finalCheck({newFile, target.baseName, target.tables, target.views, target.required}, &problems)) {
                QFile::remove(newFile);
                r.kind = Outcome::Kind::Failed;
                r.reason = QStringLiteral("the recovered copy of %1 does not pass the check: %2")
                               .arg(target.fileName(), problems);
                return r;
            }
            // The damaged file and its log are kept side by side under the
            // new name; no old log may stay beside the new file.
            const QString damaged = freeSideName(m_paths.dataFolder, target.baseName, QStringLiteral("damaged"), m_stamp);
            // Order matters: the damaged file moves aside first and its -wal follows it; a stale
            // -shm and -journal are removed so they cannot be applied to the new file; then the
            // new file moves in.
            if (!renameFile(target.file, damaged)) {
                QFile::remove(newFile);
                r.kind = Outcome::Kind::Failed;
                r.reason = QStringLiteral("%1 cannot be renamed").arg(native(target.file));
                return r;
            }
            if (QFileInfo::exists(target.file + QStringLiteral("-wal")))
                renameFile(target.file + QStringLiteral("-wal"), damaged + QStringLiteral("-wal"));
            QFile::remove(target.file + QStringLiteral("-shm"));
            QFile::remove(target.file + QStringLiteral("-journal"));
            if (!renameFile(newFile, target.file)) {
                // If the new file cannot take the name, the damaged file and its -wal are moved
                // back so the folder is left as it was.
                renameFile(damaged, target.file);
                renameFile(damaged + QStringLiteral("-wal"), target.file + QStringLiteral("-wal"));
                QFile::remove(newFile);
                r.kind = Outcome::Kind::Failed;
                r.reason = QStringLiteral("the recovered file cannot be put in place as %1").arg(native(target.file));
                return r;
            }
            m_log->line(QStringLiteral("  kept: ") + native(damaged));
            m_log->line(QStringLiteral("  written: ") + native(target.file) + QStringLiteral(" (recovered, %1 rows lost)")
                                                                                  .arg(r.lost));
            r.damagedName = QFileInfo(damaged).fileName();
            return r;
        }
        // Damage that is neither page damage nor confined to indexes is refused, and the file is
        // left unchanged.
        if (!check.indexesOnly()) {
            o.reason = QStringLiteral("%1 does not match its description and cannot be mended here: %2")
                           .arg(target.fileName(), check.lines().join(QStringLiteral("; ")));
            return o;
        }
    }
    // The read-only connection has closed at the end of the block above, before the file is opened
    // for writing.
    sideFiles.tidy();
    return mendIndexes(target, check);
}

RepairService::Outcome RepairService::mendIndexes(const Target &target, const CheckResult &check)
{
    Outcome o;
    // The third argument is true here, as for every connection that is not on a read-only folder.
    sql::ScopedConnection conn(target.file, QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"), true);
    if (!conn.ok()) {
        o.reason = QStringLiteral("%1 cannot be opened for writing: %2").arg(native(target.file), conn.error());
        return o;
    }
    const QSqlDatabase db = conn.db();
    tuneForWholeFileWork(db);
    timed(QStringLiteral("reindex of ") + target.fileName(), [&] {
        try {
            sql::run(db, QStringLiteral("PRAGMA synchronous=FULL"));
            // The floors are computed once, before any change, so both attempts raise the
            // sequences to the same values.
            const QHash<QString, qint64> floors = keyFloors(db, target, check.tablesWithIndexProblems);
            Breakers breakers;
            // The whole mend runs in one transaction that is committed only at its end. breakers
            // is empty on the first pass and holds the offending rows on the second.
            auto attempt = [&] {
                sql::Transaction tx(db);
                deleteBreakers(db, breakers);
                sql::run(db, QStringLiteral("REINDEX"));
                schemacheck::repair(db, check.findings, target.tables, target.views);
                raiseSequences(db, floors);
                tx.commit();
            };
            try {
                attempt();
            } catch (const sql::SqlError &e) {
                // Only a unique-index violation is retried, and only once; a failure on the second
                // pass goes to the outer catch.
                if (!e.isUniqueViolation())
                    throw;
                // Rows the damaged index let in twice: kept aside, never
                // dropped, and the indexes built without them.
                breakers = findBreakers(db, target);
                // If no offending rows can be found, the original error is rethrown.
                if (breakers.count() == 0)
                    throw;
                o.setAsideFile = freeSideName(m_paths.dataFolder, target.baseName, QStringLiteral("setaside"), m_stamp);
                // The rows are copied out before the second attempt deletes them from the file.
                copyBreakers(db, breakers, o.setAsideFile);
                for (const QString &line : breakers.lines)
                    m_log->line(QStringLiteral("  set aside: ") + line);
                m_log->line(QStringLiteral("  written: ") + native(o.setAsideFile));
                attempt();
                o.setAside = breakers.count();
            }
            o.kind = Outcome::Kind::Mended;
        } catch (const sql::SqlError &e) {
            o.kind = Outcome::Kind::Failed;
            o.reason = QStringLiteral("the indexes of %1 could not be rebuilt: %2").arg(target.fileName(), e.text());
        }
    });
    // Closed before the final check, which opens its own read-only connection.
    conn.close();
    if (o.kind != Outcome::Kind::Mended)
        return o;
    for (const schemacheck::Finding &f : check.findings)
        m_log->line(QStringLiteral("  rebuilt: ") + f.object);
    QString problems;
    if (!finalCheck(target, &problems)) {
        o.kind = Outcome::Kind::Failed;
        // The file was changed, so the reason is shown as is rather than as "not changed".
        o.dataChanged = true;
        o.reason = QStringLiteral("The indexes of %1 were rebuilt, but the file still fails its check:").arg(target.fileName())
            + kCrLf + problems + kCrLf + QStringLiteral("Check Log File for details");
    }
    return o;
}

bool RepairService::finalCheck(const Target &target, QString *problems)
{
    CheckResult check;
    bool opened = true;
    // Built before the checking connection is opened, so only side files that SQLite creates
    // during the check are removed.
    const SideFiles sideFiles(target.file);
    timed(QStringLiteral("final check of ") + QFileInfo(target.file).fileName(), [&] {
        sql::ScopedConnection conn(target.file, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"), true);
        if (!conn.ok()) {
            opened = false;
            *problems = conn.error();
            return;
        }
        tuneForWholeFileWork(conn.db());
        check = checkDatabase(conn.db(), target);
    });
    sideFiles.tidy();
    // If the file could not be opened, problems already holds the connection error.
    if (!opened)
        return false;
    for (const QString &line : check.lines())
        m_log->line(QStringLiteral("  final check found: ") + line);
    if (!check.sound()) {
        *problems = check.lines().mid(0, 10).join(kCrLf);
        return false;
    }
    m_log->line(QStringLiteral("  final check: sound"));
    return true;
}

} // namespace rw::indexmend
