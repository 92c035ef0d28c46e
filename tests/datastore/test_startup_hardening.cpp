#include "classrecordrules.h"
#include "databasefile.h"
#include "ddl.h"
#include "deletions.h"
#include "schema.h"
#include "schemacheck.h"
#include "sql.h"
#include "testdatafolder.h"
#include "validation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A plain SQLite file of another program.
void makeForeignDatabase(const QString &path, qint32 applicationId)
{
    const QString name = QStringLiteral("foreign_%1").arg(applicationId);
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        QVERIFY(d.open());
        sql::run(d, QStringLiteral("PRAGMA application_id=%1").arg(applicationId));
        sql::run(d, QStringLiteral("CREATE TABLE notes (t TEXT)"));
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QFile::Permissions modeOf(const QString &path)
{
    return QFileInfo(path).permissions();
}

int countOf(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    return sql::scalar(db, statement, values).toInt();
}

} // namespace

class TestStartupHardening : public QObject {
    Q_OBJECT
private slots:
    void brokenFirstStartCountsAsNew_data();
    void brokenFirstStartCountsAsNew();
    void newDatabaseIsStampedAndOwnerOnly();
    void foreignFileIsRefusedUntouched_data();
    void foreignFileIsRefusedUntouched();
    void existingPermissionsAreKept();
    void readOnlyDatabaseIsRefusedUntouched();
    void olderDatabaseWithoutIdIsStamped();
    void schemaDamage_data();
    void schemaDamage();
    void schemaCheckListsFindings();
    void fullCheckReportsProgressAndDamage();
    void durableCommits();
    void registerRepairEndsOnNullKeys_data();
    void registerRepairEndsOnNullKeys();
    void keyFieldsStoreEmptyNotNull_data();
    void keyFieldsStoreEmptyNotNull();
    void olderNullKeysAreConverted();
    void resultsKeepTheFirst24CharactersOfAStandard();
    void classDeletionTakesItsClassEntries();
    void textsWithNulAreRefused();
    void numbersBeyond64BitsFailTheRangeCheck();
    void olderDataFolderIsAnnouncedOnce_data();
    void olderDataFolderIsAnnouncedOnce();
};

// ---- an interrupted first start ------------------------------------------

void TestStartupHardening::brokenFirstStartCountsAsNew_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("zero-length file") << "empty";
    QTest::newRow("database without tables") << "no tables";
    QTest::newRow("half-made temporary beside no database") << "temporary";
    QTest::newRow("stale log beside an empty file") << "stale log";
}

void TestStartupHardening::brokenFirstStartCountsAsNew()
{
    QFETCH(QString, kind);
    TestDataFolder f;
    QString failure;
    QVERIFY(f.paths.ensureFolders(&failure));
    const QString file = f.paths.showDatabaseFile();
    if (kind == QLatin1String("empty")) {
        writeFile(file, {});
    } else if (kind == QLatin1String("no tables")) {
        makeForeignDatabase(file, 0);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
        d.setDatabaseName(file);
        QVERIFY(d.open());
        sql::run(d, QStringLiteral("DROP TABLE notes"));
        d.close();
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("drop"));
    } else if (kind == QLatin1String("temporary")) {
        writeFile(file + QStringLiteral(".new"), QByteArray("SQLite format 3\0half", 20));
    } else {
        writeFile(file, {});
        writeFile(file + QStringLiteral("-wal"), QByteArray(4096, 'x'));
    }
    f.open();
    QVERIFY(f.prompts.records().isEmpty());
    QVERIFY(sql::tableExists(f.store->db(), QStringLiteral("Riders")));
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".new")));
    f.reopen();
    QVERIFY(f.prompts.records().isEmpty());
}

void TestStartupHardening::newDatabaseIsStampedAndOwnerOnly()
{
    TestDataFolder f;
    const QSqlDatabase db = f.open().db();
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA application_id")).toInt(), databasefile::kApplicationId);
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), databasefile::kLayoutVersion);
    QCOMPARE(modeOf(f.paths.showDatabaseFile()) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    for (const QString &folder : {f.paths.ringwell, f.paths.dataFolder, f.paths.input, f.paths.output})
        QCOMPARE(modeOf(folder) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ---- files that are not ours ----------------------------------------------

void TestStartupHardening::foreignFileIsRefusedUntouched_data()
{
    QTest::addColumn<qint32>("applicationId");
    QTest::addColumn<bool>("sqlite");
    QTest::newRow("another program's database") << qint32(0x12345678) << true;
    QTest::newRow("an unmarked database with other tables") << qint32(0) << true;
    QTest::newRow("not a database at all") << qint32(0) << false;
}

void TestStartupHardening::foreignFileIsRefusedUntouched()
{
    QFETCH(qint32, applicationId);
    QFETCH(bool, sqlite);
    TestDataFolder f;
    QString failure;
    QVERIFY(f.paths.ensureFolders(&failure));
    const QString file = f.paths.showDatabaseFile();
    if (sqlite)
        makeForeignDatabase(file, applicationId);
    else
        writeFile(file, QByteArray("a letter to the secretary\n").repeated(20));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray before = in.readAll();
    in.close();

    DataStore store(f.prompts, f.clock);
    QVERIFY(!store.open(f.paths, &failure));
    QCOMPARE(f.prompts.records().size(), 1);
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Error);
    QVERIFY2(f.prompts.lastText().contains(QDir::toNativeSeparators(file)), qPrintable(f.prompts.lastText()));
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("is not a Ringwell show database")));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), before);
    QCOMPARE(modeOf(file) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
}

void TestStartupHardening::existingPermissionsAreKept()
{
    TestDataFolder f;
    f.open();
    f.store.reset();
    const QFile::Permissions folderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup;
    const QFile::Permissions fileMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(f.paths.dataFolder, folderMode));
    QVERIFY(QFile::setPermissions(f.paths.showDatabaseFile(), fileMode));
    f.open();
    QCOMPARE(modeOf(f.paths.dataFolder) & 0x7077, folderMode);
    QCOMPARE(modeOf(f.paths.showDatabaseFile()) & 0x7077, fileMode);
}

void TestStartupHardening::readOnlyDatabaseIsRefusedUntouched()
{
    TestDataFolder f;
    f.open();
    f.store.reset();
    const QString file = f.paths.showDatabaseFile();
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
    f.prompts.clear();
    DataStore store(f.prompts, f.clock);
    QVERIFY(!store.open(f.paths));
    QCOMPARE(f.prompts.records().size(), 1);
    QVERIFY2(f.prompts.lastText().contains(QStringLiteral("is read-only")), qPrintable(f.prompts.lastText()));
    QCOMPARE(modeOf(file) & 0x7077, QFile::ReadOwner);

    // A read-only data folder stays so as well.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(f.paths.dataFolder, QFile::ReadOwner | QFile::ExeOwner));
    f.prompts.clear();
    QVERIFY(!store.open(f.paths));
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("is read-only")));
    QCOMPARE(modeOf(f.paths.dataFolder) & 0x7077, QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY(QFile::setPermissions(f.paths.dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestStartupHardening::olderDatabaseWithoutIdIsStamped()
{
    TestDataFolder f;
    sql::run(f.open().db(), QStringLiteral("PRAGMA application_id=0"));
    f.reopen();
    QVERIFY(f.prompts.records().isEmpty());
    QCOMPARE(sql::scalar(f.store->db(), QStringLiteral("PRAGMA application_id")).toInt(), databasefile::kApplicationId);
}

// ---- damage found at every start -------------------------------------------

void TestStartupHardening::schemaDamage_data()
{
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<bool>("repairable");
    QTest::addColumn<QString>("expected"); // a line of the message
    QTest::newRow("dropped unique index")
        << QStringList{"DROP INDEX Entries_ShowBridleNumber"} << true << "Index Entries_ShowBridleNumber is missing";
    QTest::newRow("index no longer unique")
        << QStringList{"DROP INDEX Entries_ShowBridleNumber",
                       "CREATE INDEX Entries_ShowBridleNumber ON Entries (Show, BridleNumber)"}
        << true << "Index Entries_ShowBridleNumber does not match its description: it is not unique";
    QTest::newRow("broken lookup view")
        << QStringList{"DROP VIEW EntriesView", "CREATE VIEW EntriesView AS SELECT * FROM Entries"} << true
        << "View EntriesView: the view differs from its description";
    QTest::newRow("dropped lookup view") << QStringList{"DROP VIEW HorsesView"} << true
                                         << "View HorsesView: the view is missing";
    QTest::newRow("column missing")
        << QStringList{"ALTER TABLE Owners DROP COLUMN Fax"} << false << "Field Fax is missing from table Owners";
}

void TestStartupHardening::schemaDamage()
{
    QFETCH(QStringList, damage);
    QFETCH(bool, repairable);
    QFETCH(QString, expected);
    TestDataFolder f;
    {
        const QSqlDatabase db = f.open().db();
        for (const QString &s : damage)
            sql::run(db, s);
    }
    f.store.reset();
    f.prompts.clear();
    DataStore store(f.prompts, f.clock);
    QString failure;
    QCOMPARE(store.open(f.paths, &failure), repairable);
    QVERIFY(!store.lastStartCheckedInFull()); // a clean start: catalogue checks only
    QCOMPARE(f.prompts.records().size(), 1);
    const QStringList lines = f.prompts.lastText().split(kCrLf);
    QVERIFY2(lines.contains(expected), qPrintable(f.prompts.lastText()));
    if (!repairable) {
        QCOMPARE(f.prompts.records().first().helpTopic, 7289);
        QCOMPARE(lines.value(0), QStringLiteral("DataModule"));
        QCOMPARE(lines.value(1), QStringLiteral("Integrity check failed for: Owners"));
        QCOMPARE(lines.last(), QStringLiteral("TheProgram will now halt"));
        return;
    }
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Warning);
    QVERIFY(schemacheck::compare(store.db()).isEmpty());
    store.close();
    f.prompts.clear();
    QVERIFY(store.open(f.paths));
    QVERIFY(f.prompts.records().isEmpty());
}

void TestStartupHardening::schemaCheckListsFindings()
{
    TestDataFolder f;
    const QSqlDatabase db = f.open().db();
    QVERIFY(schemacheck::compare(db).isEmpty());
    sql::run(db, QStringLiteral("DROP INDEX Judges_JudgeKey"));
    sql::run(db, QStringLiteral("DROP VIEW RidersView"));
    const QList<schemacheck::Finding> found = schemacheck::compare(db);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).kind, schemacheck::Finding::Kind::MissingIndex);
    QCOMPARE(found.at(0).table, QStringLiteral("Judges"));
    QCOMPARE(found.at(0).object, QStringLiteral("Judges_JudgeKey"));
    QCOMPARE(found.at(1).kind, schemacheck::Finding::Kind::MissingView);
    QVERIFY(found.at(0).repairable() && found.at(1).repairable());
    schemacheck::repair(db, found);
    QVERIFY(schemacheck::compare(db).isEmpty());
}

void TestStartupHardening::fullCheckReportsProgressAndDamage()
{
    TestDataFolder f;
    QList<int> steps;
    f.open();
    f.store->setProgress([&steps](int done, int, const QString &) { steps << done; });
    QCOMPARE(f.store->checkInFull(), QString());
    QVERIFY(steps.size() > schema::permanentTables().size());

    // A page overwritten on the disk: only the full check reads every page.
    const QSqlDatabase db = f.store->db();
    for (int i = 0; i < 400; ++i)
        sql::exec(db, QStringLiteral("INSERT INTO Riders (Surname, FirstName) VALUES (?, ?)"),
                  {QStringLiteral("Surname %1").arg(i), QStringLiteral("First")});
    const int page = sql::scalar(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Riders_RiderKey'"))
                         .toInt();
    const int pageSize = sql::scalar(db, QStringLiteral("PRAGMA page_size")).toInt();
    f.store.reset(); // checkpoints the log into the file
    {
        QFile file(f.paths.showDatabaseFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(page - 1) * pageSize + 8));
        file.write(QByteArray(200, '\x7f'));
    }
    steps.clear();
    f.open();
    f.store->setProgress([&steps](int done, int, const QString &) { steps << done; });
    QVERIFY(!f.store->checkInFull().isEmpty());

    // After an unclean end the start checks in full, reporting its progress.
    f.store->setProgress({});
    f.store.reset();
    QFile marker(f.paths.sessionMarkerFile());
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    f.prompts.clear();
    steps.clear();
    DataStore store(f.prompts, f.clock);
    store.setProgress([&steps](int done, int, const QString &) { steps << done; });
    QVERIFY(!store.open(f.paths));
    QVERIFY(!steps.isEmpty());
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("Integrity check failed for: Riders")));
}

void TestStartupHardening::durableCommits()
{
    TestDataFolder f;
    const QSqlDatabase db = f.open().db();
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
}

// ---- register repair ---------------------------------------------------------

void TestStartupHardening::registerRepairEndsOnNullKeys_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("key");
    QTest::newRow("horses") << "Horses" << "HorsesExtra" << "HorseIndex";
}

void TestStartupHardening::registerRepairEndsOnNullKeys()
{
    QFETCH(QString, main);
    QFETCH(QString, extra);
    QFETCH(QString, key);
    TestDataFolder f;
    {
        const QSqlDatabase db = f.open().db();
        // The layout of an older database, whose key field took NULL.
        const schema::TableDef &t = schema::tableRef(extra);
        sql::run(db, QStringLiteral("DROP TABLE ") + extra);
        sql::run(db, ddl::createTableSql(t).remove(
                         QStringLiteral(" CONSTRAINT \"key_%1\" NOT NULL ON CONFLICT REPLACE DEFAULT 0").arg(key)));
        for (const QString &s : ddl::createIndexSql(t))
            sql::run(db, s);
        sql::run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(main, key));
        // A NULL key, which sorts last, and a key of no register row: the
        // walk from the last row used to stop at neither.
        sql::run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)").arg(extra, key));
        sql::run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (77)").arg(extra, key));
    }
    f.reopen();
    const QSqlDatabase db = f.store->db();
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM %1").arg(extra)), 1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT %1 FROM %2").arg(key, extra)), 1);
    QCOMPARE(f.prompts.records().size(), 1);
    QVERIFY(f.prompts.lastText().startsWith(QStringLiteral("Horse Record count descrepency.") + kCrLf
                                            + QStringLiteral("Horse Records: 1") + kCrLf
                                            + QStringLiteral("Horse Extras: 0")));
}

// ---- unique keys and NULL ------------------------------------------------------

void TestStartupHardening::keyFieldsStoreEmptyNotNull_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("row");
    QVariantMap result{{"ClassDate", "2025-06-01"},
                       {"ClassIdentifier", "A1"},
                       {"ClassTestNumber", 4},
                       {"HorseName", "Dobbin"},
                       {"RiderSurname", "Smith"},
                       {"RiderFirstName", QVariant(QMetaType(QMetaType::QString))},
                       {"TotalPoints", 200},
                       {"CollectivePoints", 30},
                       {"PenaltyPoints", 0},
                       {"Percentage", 66.0},
                       {"SortPoints", 6600030},
                       {"OpenRestrictedHors", "O"}};
    QTest::newRow("result without first name") << "ClassRecords" << result;
    QTest::newRow("judge without first name")
        << "Judges" << QVariantMap{{"Surname", "Brown"}, {"FirstName", QVariant(QMetaType(QMetaType::QString))}};
}

void TestStartupHardening::keyFieldsStoreEmptyNotNull()
{
    QFETCH(QString, table);
    QFETCH(QVariantMap, row);
    TestDataFolder f;
    const QSqlDatabase db = f.open().db();
    sql::insertRow(db, table, row);
    try {
        sql::insertRow(db, table, row);
        QFAIL("the second row with the same key was stored");
    } catch (const sql::SqlError &e) {
        QVERIFY2(e.isUniqueViolation(), qPrintable(e.text()));
    }
    const QString firstName = table == QLatin1String("Judges") ? "FirstName" : "RiderFirstName";
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ''").arg(table, firstName)), 1);
}

void TestStartupHardening::olderNullKeysAreConverted()
{
    TestDataFolder f;
    {
        const QSqlDatabase db = f.open().db();
        // The layout before key fields were NOT NULL.
        sql::run(db, QStringLiteral("DROP VIEW IF EXISTS EntriesView"));
        sql::run(db, QStringLiteral("DROP TABLE Judges"));
        sql::run(db, QStringLiteral("CREATE TABLE Judges (JudgeIndex INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "Surname TEXT NOT NULL, FirstName TEXT)"));
        sql::run(db, QStringLiteral("CREATE UNIQUE INDEX Judges_JudgeKey ON Judges (Surname COLLATE NOCASE, "
                                    "FirstName COLLATE NOCASE)"));
        sql::run(db, QStringLiteral("INSERT INTO Judges (Surname, FirstName) VALUES ('Brown', NULL), ('Green', 'Al')"));
    }
    f.reopen();
    const QSqlDatabase db = f.store->db();
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Judges WHERE FirstName IS NULL")), 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Judges WHERE FirstName = ''")), 1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT JudgeIndex FROM Judges WHERE Surname = 'Green'")), 2);
    QVERIFY_THROWS_EXCEPTION(sql::SqlError,
                             sql::run(db, QStringLiteral("INSERT INTO Judges (Surname, FirstName) VALUES ('brown', NULL)")));
    QVERIFY(schemacheck::compare(db).isEmpty());
}

// ---- texts and numbers at the edges ---------------------------------------------

void TestStartupHardening::resultsKeepTheFirst24CharactersOfAStandard()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QString standard = QStringLiteral("Elementary Freestyle to Music Championship"); // 42 characters
    const QVariantMap row{{"ClassDate", "2025-06-01"}, {"ClassIdentifier", "A1"},   {"ClassTestNumber", 4},
                          {"HorseName", "Dobbin"},     {"RiderSurname", "Smith"},   {"RiderFirstName", "Ann"},
                          {"TotalPoints", 200},        {"CollectivePoints", 30},    {"PenaltyPoints", 0},
                          {"Percentage", 66.0},        {"SortPoints", 6600030},     {"OpenRestrictedHors", "O"},
                          {"ClassTestStandard", standard}};
    Outcome outcome = Outcome::Failed;
    QVERIFY(classrecordrules::insertResult(store, row, &outcome));
    QCOMPARE(outcome, Outcome::Done);
    QVERIFY(f.prompts.records().isEmpty());
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT ClassTestStandard FROM ClassRecords")).toString(),
             standard.left(24));
}

void TestStartupHardening::classDeletionTakesItsClassEntries()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    sql::run(db, QStringLiteral("INSERT INTO Shows (ShowIndex, StartDate) VALUES (1, '2025-06-01')"));
    sql::run(db, QStringLiteral("INSERT INTO Classes (ClassFCC, Date, Identifier, Show, Entries) VALUES "
                                "(10, '2025-06-01', 'A1', 1, 1), (11, '2025-06-01', 'A2', 1, 1)"));
    sql::run(db, QStringLiteral("INSERT INTO Entries (Show, BridleNumber) VALUES (1, 5)"));
    sql::run(db, QStringLiteral("INSERT INTO ShowClassEntries (Show, BridleNumber, ClassFCC) VALUES (1, 5, 10), (1, 5, 11)"));
    // The show deletion stops at the second class: the first class is gone
    // with its class entries, and nothing is left that cannot be deleted.
    f.prompts.reply(Button::Yes).reply(Button::Yes).reply(Button::No);
    QCOMPARE(deletions::deleteShow(store, 1), Outcome::Abandoned);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Classes")), 1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM ShowClassEntries WHERE ClassFCC = 10")), 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM ShowClassEntries WHERE ClassFCC = 11")), 1);
}

void TestStartupHardening::textsWithNulAreRefused()
{
    TestDataFolder f;
    const QSqlDatabase db = f.open().db();
    const QString hidden = QStringLiteral("Ann") + QChar(0) + QString(60, QLatin1Char('x'));
    try {
        sql::insertRow(db, QStringLiteral("Riders"), {{"Surname", "Smith"}, {"FirstName", hidden}});
        QFAIL("a text with a NUL was stored");
    } catch (const sql::SqlError &e) {
        QCOMPARE(e.text(), sql::kNulRefused);
    }
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) FROM Riders")), 0);
}

void TestStartupHardening::numbersBeyond64BitsFailTheRangeCheck()
{
    test::ScriptedPrompts prompts;
    int errors = 0;
    QVERIFY(validation::validateEditField(QStringLiteral("99999999999999999999999"), validation::FieldMode::NonBlank,
                                          errors, 999, 0, QStringLiteral("Class Interval"), prompts));
    QCOMPARE(errors, 1);
    QCOMPARE(prompts.lastText(), QStringLiteral("Class Interval must less than 999"));
}

// ---- older data folders ----------------------------------------------------------

void TestStartupHardening::olderDataFolderIsAnnouncedOnce_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("paradox tables") << QStringList{"Shows.DB", "Riders.DB", "notes.txt"};
    QTest::newRow("test library") << QStringList{"RingwellTests.mdb"};
}

void TestStartupHardening::olderDataFolderIsAnnouncedOnce()
{
    QFETCH(QStringList, files);
    TestDataFolder f;
    QString failure;
    QVERIFY(f.paths.ensureFolders(&failure));
    for (const QString &name : files)
        writeFile(f.paths.dataFolder + QLatin1Char('/') + name, "old");
    f.open();
    QCOMPARE(f.prompts.records().size(), 1);
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Information);
    const QString text = f.prompts.lastText();
    for (const QString &name : files)
        QCOMPARE(text.contains(name), name != QLatin1String("notes.txt"));
    QVERIFY(text.contains(QStringLiteral("not read yet")));
    f.prompts.clear();
    f.reopen();
    QVERIFY(f.prompts.records().isEmpty());
}

QTEST_GUILESS_MAIN(TestStartupHardening)
#include "test_startup_hardening.moc"
