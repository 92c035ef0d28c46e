/*
 * Runs the repair service in-process against folders damaged in set ways, and checks what each run
 * leaves behind: the exit code, the single message shown, the repaired database, the backup,
 * damaged, set-aside and log files, and the key sequences. Each run builds its own scripted
 * prompts and a fixed clock, so the file names carry one known stamp and the log one known time.
 * The files are read afterwards through read-only connections of their own, and row snapshots
 * taken before the damage are compared with those taken after.
 */
#include "connection.h"
#include "damagedfolder.h"
#include "ddl.h"
#include "repairservice.h"
#include "schemacheck.h"
#include "scriptedprompts.h"
#include "sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using rw::indexmend::RepairService;
using rw::test::DamagedFolder;

namespace {

const QDateTime kNow(QDate(2026, 3, 7), QTime(9, 41, 5));
// kNow written in the file-name stamp form, year to second. The two must agree.
const QString kStamp = QStringLiteral("20260307-094105");

struct Run {
    int exitCode = -1;
    QList<test::ScriptedPrompts::Record> messages;
};

// Fresh prompts for each call mean the recorded messages belong to this run alone.
Run repair(const DataPaths &paths, bool checkOnly = false)
{
    test::ScriptedPrompts prompts;
    FixedClock clock(kNow);
    RepairService service(paths, prompts, clock);
    RepairService::Options options;
    options.checkOnly = checkOnly;
    Run r;
    r.exitCode = service.run(options).exitCode;
    r.messages = prompts.records();
    return r;
}

QString readLog(const DamagedFolder &f)
{
    QFile log(f.dataFolder() + QStringLiteral("/indexmend.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

bool soundAndAsDescribed(const QString &file)
{
    sql::ScopedConnection c(file, QStringLiteral("QSQLITE_OPEN_READONLY"), true);
    // A file passes only if the integrity check reports "ok" and its tables and indexes match the
    // program's schema description without a difference.
    return sql::scalar(c.db(), QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok")
        && schemacheck::compare(c.db()).isEmpty();
}

qint64 sequenceOf(const QString &file, const QString &table)
{
    sql::ScopedConnection c(file, QStringLiteral("QSQLITE_OPEN_READONLY"), true);
    // sqlite_sequence holds the last AUTOINCREMENT key handed out for each table.
    return sql::scalar(c.db(), QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table}).toLongLong();
}

} // namespace

class TestIndexmendRepair : public QObject {
    Q_OBJECT
private slots:
    void indexDamageIsMendedInPlace_data();
    void indexDamageIsMendedInPlace();
    void checkOnlyNamesTheDamageAndWritesOnlyTheLog();
    void damagedPagesAreRecoveredIntoANewFile_data();
    void damagedPagesAreRecoveredIntoANewFile();
    void fileCutToHalfKeepsEveryRowOfSurvivingPages();
    void emptyFileIsRefusedUntouched();
    void rowsBreakingAUniqueIndexAreSetAside();
    void rowsOnlyInTheLogAreKept();
    void readOnlyFolder();
    void noFolderAndNoDatabaseAreNeverCreated();
    void olderFileKeepsItsVersion();
};

void TestIndexmendRepair::indexDamageIsMendedInPlace_data()
{
    // Three kinds of damage, each of which the repair should mend in place.
    QTest::addColumn<QString>("damage");
    QTest::newRow("Riders_RiderKey dropped") << "drop";
    QTest::newRow("index leaf bytes altered") << "alter";
    QTest::newRow("key sequence behind its table") << "sequence";
}

void TestIndexmendRepair::indexDamageIsMendedInPlace()
{
    QFETCH(QString, damage);
    DamagedFolder f;
    const auto before = DamagedFolder::rows(f.database());
    // The highest key is taken before the damage, for the sequence check afterwards.
    const qint64 highestRider = f.value(QStringLiteral("SELECT max(RiderIndex) FROM Riders")).toLongLong();
    if (damage == QLatin1String("drop")) {
        f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
    } else if (damage == QLatin1String("alter")) {
        const auto pages = f.leafPages(QStringLiteral("Riders_RiderKey"));
        // More than two leaf pages means the second page has another after it.
        QVERIFY(pages.size() > 2);
        QVERIFY(f.alterIndexEntry(pages.at(1).number));
        // The integrity check must see the altered entry, which proves the damage took effect.
        const QString check = f.value(QStringLiteral("PRAGMA integrity_check")).toString();
        QVERIFY2(check.contains(QLatin1String("missing from index Riders_RiderKey")), qPrintable(check));
    } else {
        f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
        // With the sequence at 3, far below the 600 rider keys, new riders could be given keys
        // already in use. The repair must raise it again.
        f.run(QStringLiteral("UPDATE sqlite_sequence SET seq = 3 WHERE name = 'Riders'"));
    }

    const Run r = repair(f.paths());
    QCOMPARE(r.exitCode, 0);
    // A successful repair shows exactly one information message.
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().kind, MessageKind::Information);
    QCOMPARE(r.messages.first().text, QStringLiteral("Process Completed\r\nCheck Log File for details"));

    QVERIFY(soundAndAsDescribed(f.database()));
    QCOMPARE(DamagedFolder::rows(f.database()), before);
    const QString backup = f.dataFolder() + QStringLiteral("/ringwell-backup-") + kStamp + QStringLiteral(".sqlite");
    QVERIFY(QFileInfo::exists(backup));
    QCOMPARE(DamagedFolder::rows(backup), before);
    // The mask 0x0077 covers the group and other permission bits, so the backup must be open to
    // its owner alone.
    QCOMPARE(QFileInfo(backup).permissions() & 0x0077, QFile::Permissions());
    QVERIFY(sequenceOf(f.database(), QStringLiteral("Riders")) >= highestRider);
    // A repair made in place leaves no damaged copy behind.
    QVERIFY(f.filesStartingWith(QStringLiteral("ringwell-damaged")).isEmpty());

    const QString log = readLog(f);
    // The log header carries the fixed clock's time.
    QVERIFY(log.contains(QStringLiteral("==== indexmend 2026-03-07 09:41:05 repair on ")));
    QVERIFY(log.contains(QStringLiteral("written: ") + QDir::toNativeSeparators(backup)));
    QVERIFY(log.contains(QStringLiteral("reindex of ringwell.sqlite: ")));
    QVERIFY(log.contains(QStringLiteral("==== sound and complete")));
}

void TestIndexmendRepair::checkOnlyNamesTheDamageAndWritesOnlyTheLog()
{
    DamagedFolder f;
    f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
    const QByteArray hashBefore = DamagedFolder::hash(f.database());
    const QStringList filesBefore = f.filesStartingWith(QString());

    const Run r = repair(f.paths(), true);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().kind, MessageKind::Warning);
    QVERIFY(r.messages.first().text.contains(QLatin1String("Riders_RiderKey")));
    QCOMPARE(DamagedFolder::hash(f.database()), hashBefore);
    QStringList expected = filesBefore;
    expected << QStringLiteral("indexmend.log");
    expected.sort();
    // The log is the only new file. The expected list is sorted to match the name order of the
    // listing.
    QCOMPARE(f.filesStartingWith(QString()), expected);

    // A sound folder passes the check.
    repair(f.paths());
    const Run again = repair(f.paths(), true);
    QCOMPARE(again.exitCode, 0);
}

void TestIndexmendRepair::damagedPagesAreRecoveredIntoANewFile_data()
{
    QTest::addColumn<bool>("lastPage");
    QTest::newRow("a Riders leaf page in the middle zeroed") << false;
    QTest::newRow("the last Riders leaf page zeroed") << true;
}

void TestIndexmendRepair::damagedPagesAreRecoveredIntoANewFile()
{
    QFETCH(bool, lastPage);
    DamagedFolder f;
    const auto before = DamagedFolder::rows(f.database());
    const qint64 highestRider = f.value(QStringLiteral("SELECT max(RiderIndex) FROM Riders")).toLongLong();
    const auto pages = f.leafPages(QStringLiteral("Riders"));
    // With more than four leaf pages, the middle one (index 2 when there are 5) is neither the
    // first nor the last.
    QVERIFY(pages.size() > 4);
    const DamagedFolder::Page page = lastPage ? pages.last() : pages.at(pages.size() / 2);
    f.zeroPage(page.number);
    // Hashing after the damage lets the kept copy be checked byte for byte below.
    const QByteArray damagedHash = DamagedFolder::hash(f.database());

    const Run r = repair(f.paths());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().kind, MessageKind::Warning);
    const QString damagedName = QStringLiteral("ringwell-damaged-") + kStamp + QStringLiteral(".sqlite");
    // The count of unread rows equals the cells on the zeroed page, counted before it was zeroed.
    QCOMPARE(r.messages.first().text, QStringLiteral("Data recovered into a new database\r\n%1 rows could not be read\r\n"
                                                     "The damaged file is kept as %2")
                                          .arg(page.cells)
                                          .arg(damagedName));

    // The damaged file is kept byte for byte; no old log beside the new one.
    QCOMPARE(DamagedFolder::hash(f.dataFolder() + QLatin1Char('/') + damagedName), damagedHash);
    QVERIFY(!QFileInfo::exists(f.database() + QStringLiteral("-wal")));
    QVERIFY(soundAndAsDescribed(f.database()));
    QCOMPARE(QFileInfo(f.database()).permissions() & 0x0077, QFile::Permissions());
    // The new database is left in WAL journal mode.
    QCOMPARE(f.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));

    const auto after = DamagedFolder::rows(f.database());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() != QLatin1String("Riders"))
            QCOMPARE(after.value(it.key()), it.value());
    }
    // Riders lacks exactly the rows of that page, and the others are as they were.
    const QStringList riders = after.value(QStringLiteral("Riders"));
    // The surviving riders number exactly the rows before minus the cells of the zeroed page.
    QCOMPARE(riders.size(), before.value(QStringLiteral("Riders")).size() - page.cells);
    for (const QString &row : riders)
        QVERIFY(before.value(QStringLiteral("Riders")).contains(row));
    // No key given before is handed out again.
    QVERIFY(sequenceOf(f.database(), QStringLiteral("Riders")) >= highestRider);

    const QString log = readLog(f);
    QVERIFY(log.contains(QStringLiteral("Riders: %1 rows read, %2 rows lost").arg(riders.size()).arg(page.cells)));
    QVERIFY(log.contains(QStringLiteral("kept: ")));
    // The log records that no backup could be made.
    QVERIFY(log.contains(QLatin1String("no backup could be made")));
}

void TestIndexmendRepair::fileCutToHalfKeepsEveryRowOfSurvivingPages()
{
    DamagedFolder f;
    const auto before = DamagedFolder::rows(f.database());
    const int pageSize = f.pageSize();
    // Half the file, rounded down to whole pages. For example, 41 pages of 4096 bytes give 167936
    // / 2 = 83968, then 20 pages, which is 81920 bytes.
    const qint64 half = f.fileSize() / 2 / pageSize * pageSize;
    // Rows on leaf pages that lie wholly in the first half, for the tables
    // whose upper pages lie there too.
    QHash<QString, int> surviving;
    {
        sql::ScopedConnection c(f.database(), QStringLiteral("QSQLITE_OPEN_READONLY"), true);
        // For each table, the query sums the cells on leaf pages inside the kept half and takes
        // the highest interior page number. ?1 is bound to the number of pages kept.
        QSqlQuery q = sql::exec(c.db(), QStringLiteral(
                                            "SELECT name, sum(CASE WHEN pagetype = 'leaf' AND pageno <= ?1 THEN ncell END), "
                                            "max(CASE WHEN pagetype <> 'leaf' THEN pageno END) FROM dbstat "
                                            "WHERE name IN (SELECT name FROM sqlite_master WHERE type = 'table') GROUP BY name"),
                                {half / pageSize});
        while (q.next()) {
            // A table counts only if it has no interior page (a null maximum) or all its interior
            // pages lie in the kept half, so its surviving leaves can still be reached.
            if (q.value(2).isNull() || q.value(2).toLongLong() <= half / pageSize)
                surviving.insert(q.value(0).toString(), q.value(1).toInt());
        }
    }
    // At least some horses must survive, so the checks below cover more than an empty case.
    QVERIFY(surviving.value(QStringLiteral("Horses")) > 0);
    f.cutTo(half);

    const Run r = repair(f.paths());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().kind, MessageKind::Warning);
    QVERIFY(r.messages.first().text.startsWith(QStringLiteral("Data recovered into a new database\r\n")));
    QVERIFY(soundAndAsDescribed(f.database()));
    const auto after = DamagedFolder::rows(f.database());
    // The rows gone from tables still listed are counted (no row of this
    // folder was ever deleted, so the keys skipped are rows lost); a table
    // whose entry in the catalogue is gone comes back empty, uncounted.
    qint64 gone = 0;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        gone += it.value().size() - after.value(it.key()).size();
    const qint64 ridersGone = before.value(QStringLiteral("Riders")).size() - after.value(QStringLiteral("Riders")).size();
    QVERIFY(ridersGone > 0);
    // The number is the first word of the message's second line.
    const QString counted = r.messages.first().text.section(QStringLiteral("\r\n"), 1, 1);
    QVERIFY(counted.endsWith(QLatin1String(" rows could not be read")));
    const qint64 n = counted.section(QLatin1Char(' '), 0, 0).toLongLong();
    // At least the lost riders are counted, and no more than the total lost across all tables.
    QVERIFY2(n >= ridersGone && n <= gone, qPrintable(counted));
    for (auto it = surviving.cbegin(); it != surviving.cend(); ++it) {
        // dbstat also lists tables outside the permanent set, which have no snapshot, so they are
        // skipped.
        if (!before.contains(it.key()))
            continue;
        QVERIFY2(after.value(it.key()).size() >= it.value(), qPrintable(it.key()));
        for (const QString &row : after.value(it.key()))
            QVERIFY(before.value(it.key()).contains(row));
    }
}

void TestIndexmendRepair::emptyFileIsRefusedUntouched()
{
    DamagedFolder f;
    f.cutTo(0);
    const Run r = repair(f.paths());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().kind, MessageKind::Error);
    // The path is shown with native separators.
    QCOMPARE(r.messages.first().text, QStringLiteral("Repair failed: the file %1 is empty\r\nYour data has not been changed")
                                          .arg(QDir::toNativeSeparators(f.database())));
    QCOMPARE(f.fileSize(), 0);
    // No backup, damaged or set-aside copy is made.
    QVERIFY(f.filesStartingWith(QStringLiteral("ringwell-")).isEmpty());
}

void TestIndexmendRepair::rowsBreakingAUniqueIndexAreSetAside()
{
    DamagedFolder f;
    f.run(QStringLiteral("DROP INDEX Judges_JudgeKey"));
    // This judge differs from Judge2 Jo only in case, and the repair reports it as breaking
    // Judges_JudgeKey.
    f.run(QStringLiteral("INSERT INTO Judges (Surname, FirstName) VALUES ('judge2', 'JO')"));
    // The added judge holds the highest key.
    const qint64 twice = f.value(QStringLiteral("SELECT max(JudgeIndex) FROM Judges")).toLongLong();

    const Run r = repair(f.paths());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().kind, MessageKind::Warning);
    const QString setAside = QStringLiteral("ringwell-setaside-") + kStamp + QStringLiteral(".sqlite");
    QVERIFY2(r.messages.first().text.endsWith(QStringLiteral("1 rows that broke a unique index were moved to ") + setAside),
             qPrintable(r.messages.first().text));
    QVERIFY(soundAndAsDescribed(f.database()));
    // Five judges remain once the extra row is moved out.
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Judges")).toInt(), 5);
    {
        sql::ScopedConnection c(f.dataFolder() + QLatin1Char('/') + setAside, QStringLiteral("QSQLITE_OPEN_READONLY"), true);
        QVERIFY(c.ok());
        // The set-aside copy keeps the row's original key in SourceRowid.
        QCOMPARE(sql::scalar(c.db(), QStringLiteral("SELECT SourceRowid FROM Judges")).toLongLong(), twice);
        QCOMPARE(sql::scalar(c.db(), QStringLiteral("SELECT Surname FROM Judges")).toString(), QStringLiteral("judge2"));
    }
    QVERIFY(readLog(f).contains(QStringLiteral("Judges row %1 breaks the unique index Judges_JudgeKey").arg(twice)));
    // The key of the row set aside is never given again.
    QVERIFY(sequenceOf(f.database(), QStringLiteral("Judges")) >= twice);
}

void TestIndexmendRepair::rowsOnlyInTheLogAreKept()
{
    DamagedFolder f;
    // A program killed while it ran: its last rows are in the -wal only.
    QTemporaryDir copyRoot;
    // The copy goes into a second folder of its own, while the original connection stays open.
    const DataPaths copy = DataPaths::forDocuments(copyRoot.path());
    QVERIFY(QDir().mkpath(copy.dataFolder));
    QFile::copy(f.paths().testLibraryFile(), copy.testLibraryFile());
    {
        sql::ScopedConnection c(f.database(), QString(), true);
        // With automatic checkpoints turned off, the insert stays in the -wal file and is not
        // written into the database file.
        sql::run(c.db(), QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        sql::run(c.db(), QStringLiteral("INSERT INTO Riders (Surname) VALUES ('OnlyInTheLog')"));
        QVERIFY(QFileInfo(f.database() + QStringLiteral("-wal")).size() > 0);
        // The files are copied while the connection is open, because closing the last connection
        // would write the log back into the database file.
        for (const char *suffix : {"", "-wal", "-shm"})
            QVERIFY(QFile::copy(f.database() + QLatin1String(suffix), copy.showDatabaseFile() + QLatin1String(suffix)));
    }
    const Run r = repair(copy);
    QCOMPARE(r.exitCode, 0);
    const QString rider = QStringLiteral("SELECT count(*) FROM Riders WHERE Surname = 'OnlyInTheLog'");
    // Both the repaired database and its backup must hold the row that was only in the log.
    for (const QString &file : {copy.showDatabaseFile(),
                                copy.dataFolder + QStringLiteral("/ringwell-backup-") + kStamp + QStringLiteral(".sqlite")}) {
        sql::ScopedConnection c(file, QStringLiteral("QSQLITE_OPEN_READONLY"), true);
        QCOMPARE(sql::scalar(c.db(), rider).toInt(), 1);
    }
}

void TestIndexmendRepair::readOnlyFolder()
{
    DamagedFolder f;
    f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
    const QByteArray hashBefore = DamagedFolder::hash(f.database());
    const QStringList filesBefore = f.filesStartingWith(QString());
    const QFile::Permissions mode = QFileInfo(f.dataFolder()).permissions();
    // The owner can read and enter the folder but not write to it.
    QVERIFY(QFile::setPermissions(f.dataFolder(), QFile::ReadOwner | QFile::ExeOwner));

    const Run r = repair(f.paths());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages.first().kind, MessageKind::Error);
    QCOMPARE(r.messages.first().text,
             QStringLiteral("Cannot write to the data folder ") + QDir::toNativeSeparators(f.dataFolder()));

    // The check alone reads the file as it lies and finds the damage.
    const Run check = repair(f.paths(), true);
    QCOMPARE(check.exitCode, 1);
    QVERIFY(check.messages.last().text.contains(QLatin1String("Riders_RiderKey")));

    // The mode is restored before comparing. Even the check-only run added no file, not even its
    // log.
    QVERIFY(QFile::setPermissions(f.dataFolder(), mode));
    QCOMPARE(DamagedFolder::hash(f.database()), hashBefore);
    QCOMPARE(f.filesStartingWith(QString()), filesBefore);
}

void TestIndexmendRepair::noFolderAndNoDatabaseAreNeverCreated()
{
    QTemporaryDir root;
    // A fresh temporary root has no data folder yet.
    const DataPaths paths = DataPaths::forDocuments(root.path());
    Run r = repair(paths);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.messages.first().text.startsWith(QStringLiteral("Repair failed: there is no data folder ")));
    // Neither the missing folder nor any parent of it is created.
    QVERIFY(!QFileInfo::exists(paths.ringwell));

    // Now the folder exists but holds no show database.
    QVERIFY(QDir().mkpath(paths.dataFolder));
    r = repair(paths);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.messages.first().text.startsWith(QStringLiteral("Repair failed: there is no show database ")));
    QVERIFY(!QFileInfo::exists(paths.showDatabaseFile()));
    // Nothing is written into a folder with no database, not even a log.
    QVERIFY(!QFileInfo::exists(paths.dataFolder + QStringLiteral("/indexmend.log")));
}

void TestIndexmendRepair::olderFileKeepsItsVersion()
{
    // A file from before the schema upgrade: its indexes are those of its
    // own version, and upgrading it stays Ringwell's work.
    DamagedFolder f;
    // Dropping the two columns makes the file look like one from before the schema upgrade.
    f.run(QStringLiteral("ALTER TABLE ShowClassEntries DROP COLUMN TQFCC"));
    f.run(QStringLiteral("ALTER TABLE ShowClassEntries DROP COLUMN TQName"));
    f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
    const Run r = repair(f.paths());
    QCOMPARE(r.exitCode, 0);
    // The repair leaves the columns absent, so the file is not upgraded.
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM pragma_table_info('ShowClassEntries') "
                                    "WHERE name IN ('TQName', 'TQFCC')")).toInt(), 0);
    // The dropped index is built again.
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Riders_RiderKey'")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestIndexmendRepair)
#include "test_indexmend_repair.moc"
