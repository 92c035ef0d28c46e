/*
 * Exercises the test library, an SQLite file of organisations, standards, tests and their
 * movements, through TestLibrary and its rule functions. Most slots build a LibraryFixture, whose
 * TestDataFolder supplies the paths, the clock and ScriptedPrompts, then open the library and add
 * rows through the fixture helpers. The prompts record each message the library raises and answer
 * confirmations in the order they were scripted, so a test can check both the exact wording and
 * what a Yes, No or Cancel leaves behind. The slots cover opening (creating the starter library,
 * reopening, and refusing unusable files without touching them), list order, new-row defaults,
 * guarded movement insertion, the reserved test number, cascading deletion, movement value checks,
 * max-score arithmetic, start-up through a DataStore and the limits the file itself enforces.
 */
#include "ddl.h"
#include "sql.h"
#include "testdatafolder.h"
#include "testlibrary.h"
#include "testlibrarycompanion.h"
#include "testlibraryrules.h"
#include "testlibraryschema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace rw;
using rw::test::ScriptedPrompts;
using rw::test::TestDataFolder;

namespace {

// Every deletion confirmation checked below must offer exactly these three buttons.
const Buttons kYesNoCancel = Button::Yes | Button::No | Button::Cancel;

// Hashes the whole file so a test can prove it was not changed; a path that cannot be opened for
// reading, such as a folder, hashes to an empty array both before and after, so the comparison
// still holds.
QByteArray fileHash(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Reads a single-value query on the library's own connection as an int, letting tests count rows
// straight from the tables rather than through TestLibrary's readers.
int count(const TestLibrary &lib, const QString &statement, const QVariantList &values = {})
{
    return sql::scalar(lib.db(), statement, values).toInt();
}

// A library folder of its own, opened on the starter library.
struct LibraryFixture {
    // Declared before library so it is constructed first: library's initializer reads
    // folder.clock.
    TestDataFolder folder;
    TestLibrary library{folder.clock};

    LibraryFixture()
    {
        folder.paths.ensureFolders(nullptr);
    }

    // On failure, failure receives the reason text; unusableFileIsReportedAndLeftAlone compares it
    // with openFailure().
    bool open(QString *failure = nullptr) { return library.open(folder.paths, folder.prompts, failure); }
    ScriptedPrompts &prompts() { return folder.prompts; }
    QString file() const { return folder.paths.testLibraryFile(); }

    // The add helpers turn a failed insert into 0 through value_or(0), so callers can check the
    // returned key is above 0.
    int addOrganisation(const QString &name, int seq = 0)
    {
        LibraryOrganisation o = TestLibrary::newOrganisation();
        o.organisation = name;
        o.seq = seq;
        return library.insertOrganisation(o).value_or(0);
    }
    int addStandard(int org, const QString &name, int seq = 0)
    {
        LibraryStandard s = TestLibrary::newStandard(org);
        s.standard = name;
        s.seq = seq;
        return library.insertStandard(s).value_or(0);
    }
    // maxScore is set to movements × 10, so 3 movements give 30; the 0 passed to createTest
    // reappears as each generated movement's decimal places, as
    // refusedMovementValueKeepsTheStoredValue shows.
    int addTest(int standard, const QString &identifier, int year, int movements = 3)
    {
        LibraryTest t = library.newTest(standard);
        t.testIdentifier = identifier;
        t.releaseYear = year;
        t.numberMovements = movements;
        t.maxScore = movements * 10;
        return library.createTest(t, 0).value_or(0);
    }
};

} // namespace

class TestTestLibrary : public QObject {
    Q_OBJECT
private slots:
    void firstOpenCreatesTheStarterLibrary();
    void reopeningKeepsTheLibrary();
    void emptyFileBecomesTheStarterLibrary();
    void unusableFileIsReportedAndLeftAlone_data();
    void unusableFileIsReportedAndLeftAlone();
    void closedLibraryReadsAsEmpty();
    void standardsInSeqThenNameOrder();
    void versionsNewestFirstWithTestIdYear();
    void testWithStandardJoinsTheThreeLevels();
    void newRowDefaults();
    void createTestMakesItsMovements();
    void movementInsertIsGuarded();
    void chooseYourOwnNumberIsNeverGiven();
    void chooseYourOwnNumberIsReservedInAnOlderLibrary();
    void organisationDeletionYesThroughout();
    void organisationDeletionNoAtSecondStandard();
    void cancelAtATestKeepsEarlierTests();
    void movementChecks_data();
    void movementChecks();
    void refusedMovementValueKeepsTheStoredValue();
    void calculatedMaxScoreTakesTheStoredMultiplier_data();
    void calculatedMaxScoreTakesTheStoredMultiplier();
    void dataStoreOpensTheLibraryAtStartUp();
    void dataStoreStartsWithoutAnUnusableLibrary();
    void libraryEnforcesItsLimits_data();
    void libraryEnforcesItsLimits();
};

void TestTestLibrary::firstOpenCreatesTheStarterLibrary()
{
    LibraryFixture f;
    // The fixture starts with no library file, so open must build one from the starter library.
    QVERIFY(!QFile::exists(f.file()));
    QVERIFY(f.open());
    QVERIFY(f.library.isOpen());
    QVERIFY(f.library.createdFromStarter());
    QVERIFY(QFile::exists(f.file()));
    // A successful open leaves no file with the ".new" suffix beside the library.
    QVERIFY(!QFile::exists(f.file() + ".new"));
    // Only the owner may read or write the file: every group and other read or write bit must be
    // clear.
    QCOMPARE(QFile::permissions(f.file()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // Creating the starter library raises no message at all.
    QVERIFY(f.prompts().records().isEmpty());

    const QList<LibraryOrganisation> orgs = f.library.organisations();
    QVERIFY(orgs.size() >= 2);
    // Organisations come back in non-decreasing seq order.
    for (int i = 1; i < orgs.size(); ++i)
        QVERIFY(orgs.at(i - 1).seq <= orgs.at(i).seq);
}

void TestTestLibrary::reopeningKeepsTheLibrary()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int org = f.addOrganisation("Kept Org", 99);
    QVERIFY(org > 0);
    f.library.close();

    // A second TestLibrary on the same folder shows the row was written to the file, not just held
    // by the first instance.
    TestLibrary again(f.folder.clock);
    QVERIFY(again.open(f.folder.paths, f.prompts()));
    QVERIFY(!again.createdFromStarter());
    QCOMPARE(again.organisation(org)->organisation, QStringLiteral("Kept Org"));
}

void TestTestLibrary::emptyFileBecomesTheStarterLibrary()
{
    LibraryFixture f;
    // A zero-byte file at the library path is treated like a missing one and filled with the
    // starter library.
    QFile empty(f.file());
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(f.open());
    QVERIFY(f.library.createdFromStarter());
    QVERIFY(!f.library.organisations().isEmpty());
}

void TestTestLibrary::unusableFileIsReportedAndLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << "garbage" << "file is not a database";
    QTest::newRow("another database") << "other" << "The table RingwellOrganisations is missing.";
    QTest::newRow("a field missing") << "nocode" << "The field Code of the table RingwellTests is missing.";
    QTest::newRow("damaged pages") << "damaged" << "The file is damaged: ";
    QTest::newRow("a folder") << "folder" << "It is not a file.";
}

void TestTestLibrary::unusableFileIsReportedAndLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    LibraryFixture f;
    const QString file = f.file();

    if (kind == QLatin1String("garbage")) {
        QFile g(file);
        QVERIFY(g.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' give SQLite a file without a database header.
        g.write(QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("folder")) {
        // A directory sits where the library file should be.
        QVERIFY(QDir().mkpath(file));
    } else {
        {
            // The handle lives in an inner block so it is destroyed before
            // removeDatabase("prepare") runs; otherwise Qt warns that the connection is still in
            // use.
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "prepare");
            d.setDatabaseName(file);
            QVERIFY(d.open());
            if (kind == QLatin1String("other")) {
                sql::run(d, "CREATE TABLE Something (a INTEGER)");
            } else {
                // The full schema is built so that, for nocode, exactly one column is missing and
                // that single field is what gets reported.
                testlibraryschema::create(d);
                if (kind == QLatin1String("nocode"))
                    sql::run(d, "ALTER TABLE RingwellTests DROP COLUMN Code");
                // 400 organisations with names zero-padded to 80 digits by printf('%080d', i) make
                // the table's data run past eight 4096-byte blocks, so there is table data at the
                // offset the damaged case overwrites.
                sql::run(d, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                            "INSERT INTO RingwellOrganisations (Organisation, Seq) SELECT printf('%080d', i), i FROM n");
            }
            d.close();
        }
        QSqlDatabase::removeDatabase("prepare");
        if (kind == QLatin1String("damaged")) {
            // Overwrite a page in the middle of the table's data.
            QFile g(file);
            QVERIFY(g.open(QIODevice::ReadWrite));
            // Guarantees that the block written at offset 5 × 4096 lies wholly inside the file.
            QVERIFY(g.size() > 8 * 4096);
            g.seek(5 * 4096);
            g.write(QByteArray(4096, '\xff'));
        }
    }
    // Hashed after preparation, so the later comparison covers only what the failed open might do.
    const QByteArray before = fileHash(file);

    QString failure;
    QVERIFY(!f.open(&failure));
    QVERIFY(!f.library.isOpen());
    QCOMPARE(f.library.openFailure(), failure);
    // Exactly one message: an error whose text starts with the fixed header and the file path,
    // each ended by CRLF.
    QCOMPARE(f.prompts().records().size(), 1);
    const auto message = f.prompts().records().first();
    QCOMPARE(message.kind, MessageKind::Error);
    QVERIFY(message.text.startsWith("The test library could not be opened:\r\n" + file + "\r\n"));
    QVERIFY2(message.text.contains(reason), qPrintable(message.text));
    QVERIFY(message.text.contains("The file has been left as it is."));

    // Never replaced or emptied.
    QCOMPARE(fileHash(file), before);
    QVERIFY(!QFile::exists(file + ".new"));
    // After the failed open the library stays closed and reads as empty.
    QVERIFY(f.library.organisations().isEmpty());
}

void TestTestLibrary::closedLibraryReadsAsEmpty()
{
    // A library that was never opened gives empty or absent reads, refuses writes with no value or
    // Outcome::Failed, and raises no message.
    LibraryFixture f;
    QVERIFY(f.library.organisations().isEmpty());
    QVERIFY(!f.library.testWithStandard(1).has_value());
    QVERIFY(!f.library.insertOrganisation(TestLibrary::newOrganisation()).has_value());
    QCOMPARE(f.library.deleteTest(1), Outcome::Failed);
    QVERIFY(f.prompts().records().isEmpty());
}

void TestTestLibrary::standardsInSeqThenNameOrder()
{
    LibraryFixture f;
    QVERIFY(f.open());
    // Names sort by seq, then by name ignoring case: Intro (seq 1), then elementary before Novice
    // (both seq 2); in plain code-point order the uppercase N would come before the lowercase e.
    const int org = f.addOrganisation("Org");
    f.addStandard(org, "Novice", 2);
    f.addStandard(org, "elementary", 2);
    f.addStandard(org, "Intro", 1);
    QStringList names;
    for (const LibraryStandard &s : f.library.standardsOf(org))
        names << s.standard;
    QCOMPARE(names, QStringList({"Intro", "elementary", "Novice"}));
}

void TestTestLibrary::versionsNewestFirstWithTestIdYear()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int standard = f.addStandard(f.addOrganisation("Org"), "Prelim");
    // Listed newest release first whatever the identifier: 2010, 2006, 2002, each shown as
    // identifier, " year ", then year.
    f.addTest(standard, "Prelim 2", 2002);
    f.addTest(standard, "Prelim 1", 2010);
    f.addTest(standard, "Prelim 2", 2006);

    QStringList listed;
    for (const LibraryTest &t : f.library.testsOf(standard))
        listed << t.testIdYear();
    QCOMPARE(listed, QStringList({"Prelim 1 year 2010", "Prelim 2 year 2006", "Prelim 2 year 2002"}));

    // The query that windows show carries the same computed column.
    QSqlQuery q = sql::exec(f.library.db(), TestLibrary::testsOfSql(), {standard});
    QStringList fromQuery;
    while (q.next())
        fromQuery << q.value("TestIDYear").toString();
    QCOMPARE(fromQuery, listed);
}

void TestTestLibrary::testWithStandardJoinsTheThreeLevels()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int org = f.addOrganisation("Joined Org", 5);
    LibraryStandard s = TestLibrary::newStandard(org);
    s.standard = "Novice";
    s.version = "V2";
    const int standard = f.library.insertStandard(s).value();
    // 12 movements through addTest give a max score of 12 × 10 = 120, checked through the join
    // below.
    const int test = f.addTest(standard, "Novice 9", 2021, 12);

    const auto joined = f.library.testWithStandard(test);
    QVERIFY(joined.has_value());
    QCOMPARE(joined->organisation.fcc, org);
    QCOMPARE(joined->organisation.organisation, QStringLiteral("Joined Org"));
    QCOMPARE(joined->organisation.seq, 5);
    QCOMPARE(joined->standard.standard, QStringLiteral("Novice"));
    QCOMPARE(joined->standard.version, QStringLiteral("V2"));
    QCOMPARE(joined->test.testIdentifier, QStringLiteral("Novice 9"));
    QCOMPARE(joined->test.numberMovements, 12);
    QCOMPARE(joined->test.maxScore, 120);

    // An unknown test number gives no value.
    QVERIFY(!f.library.testWithStandard(test + 1000).has_value());
    // A test whose standard has gone is not a test that can be scored.
    sql::exec(f.library.db(), "DELETE FROM RingwellStandards WHERE StandardFCC = ?", {standard});
    QVERIFY(!f.library.testWithStandard(test).has_value());
}

void TestTestLibrary::newRowDefaults()
{
    LibraryFixture f;
    // Defaults are read without opening the library.
    const LibraryOrganisation o = TestLibrary::newOrganisation();
    QCOMPARE(o.seq, 0);
    QCOMPARE(o.orgPriceBand, 0);
    const LibraryTest t = f.library.newTest(7);
    QCOMPARE(t.standardFcc, 7);
    QCOMPARE(t.priceBand, 0);
    QVERIFY(t.testIdentifier.isEmpty());
    // The release year must equal the year of TestDataFolder::today().
    QCOMPARE(t.releaseYear, TestDataFolder::today().year());
    QCOMPARE(t.numberMovements, 1);
    QCOMPARE(t.maxScore, 1);
    QCOMPARE(t.minutes, 5);
}

void TestTestLibrary::createTestMakesItsMovements()
{
    LibraryFixture f;
    QVERIFY(f.open());
    LibraryTest t = f.library.newTest(f.addStandard(f.addOrganisation("Org"), "Std"));
    t.testIdentifier = "Ten";
    t.numberMovements = 10;
    // The 1 passed here becomes the decimal places of all ten generated movements.
    const auto number = f.library.createTest(t, 1);
    QVERIFY(number.has_value());
    const QList<LibraryMovement> moves = f.library.movementsOf(*number);
    QCOMPARE(moves.size(), 10);
    // Generated movements are numbered 1 to n in order and start with collective "N".
    for (int i = 0; i < moves.size(); ++i) {
        QCOMPARE(moves.at(i).movementNumber, i + 1);
        QCOMPARE(moves.at(i).decimalPlaces, 1);
        QCOMPARE(moves.at(i).collective, QStringLiteral("N"));
    }
    QVERIFY(f.prompts().records().isEmpty());
}

void TestTestLibrary::movementInsertIsGuarded()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int test = f.addTest(f.addStandard(f.addOrganisation("Org"), "Std"), "T", 2020, 2);
    LibraryMovement m;
    m.testNumber = test;
    // Movement 3 of a test that addTest gave two movements.
    m.movementNumber = 3;

    // Outside the guard the insert gives no value, raises one error message and leaves the count
    // at 2.
    QVERIFY(!f.library.insertMovement(m).has_value());
    QCOMPARE(f.prompts().records().size(), 1);
    QCOMPARE(f.prompts().records().first().kind, MessageKind::Error);
    QCOMPARE(f.prompts().lastText(), QStringLiteral("An extra movement record cannot be inserted from here"));
    QCOMPARE(f.library.movementsOf(test).size(), 2);

    {
        // While allowed is alive the insert goes through; once it goes out of scope at the end of
        // the block, inserts are refused again.
        const auto allowed = f.library.allowMovementInsertion();
        QVERIFY(f.library.insertMovement(m).has_value());
    }
    QCOMPARE(f.library.movementsOf(test).size(), 3);
    // Switched off again once the editor's insert is done.
    QVERIFY(!f.library.insertMovement(m).has_value());
}

void TestTestLibrary::chooseYourOwnNumberIsNeverGiven()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int standard = f.addStandard(f.addOrganisation("Org"), "Std");
    // Each new test must be numbered above kChooseYourOwnTestNumber, and no row may take number
    // 367.
    for (int i = 0; i < 3; ++i)
        QVERIFY(f.addTest(standard, QString("T%1").arg(i), 2020, 1) > kChooseYourOwnTestNumber);
    QCOMPARE(count(f.library, "SELECT count(*) FROM RingwellTests WHERE TestNumber = 367"), 0);

    // Not even a key given by hand.
    bool refused = false;
    try {
        // Even an explicit key is rejected by the database itself, and sql::exec reports it by
        // throwing sql::SqlError.
        sql::exec(f.library.db(), "INSERT INTO RingwellTests (TestNumber, TestIdentifier) VALUES (367, 'X')");
    } catch (const sql::SqlError &) {
        refused = true;
    }
    QVERIFY(refused);
}

void TestTestLibrary::chooseYourOwnNumberIsReservedInAnOlderLibrary()
{
    LibraryFixture f;
    {
        // A library from before the reservation: tables only, 365 tests.
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "older");
        d.setDatabaseName(f.file());
        QVERIFY(d.open());
        for (const schema::TableDef &t : testlibraryschema::tables())
            sql::run(d, ddl::createTableSql(t));
        // Inserts 365 tests named T1 to T365, leaving TestNumber for the database to assign.
        sql::run(d, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 365) "
                    "INSERT INTO RingwellTests (TestIdentifier) SELECT 'T' || i FROM n");
        d.close();
    }
    QSqlDatabase::removeDatabase("older");

    // After opening this file, new tests must be numbered above 365, must skip
    // kChooseYourOwnTestNumber and must leave 367 unused.
    QVERIFY(f.open());
    const int standard = f.addStandard(f.addOrganisation("Org"), "Std");
    QList<int> numbers;
    for (int i = 0; i < 3; ++i)
        numbers << f.addTest(standard, QString("N%1").arg(i), 2020, 1);
    QVERIFY(!numbers.contains(kChooseYourOwnTestNumber));
    QVERIFY(numbers.first() > 365);
    QCOMPARE(count(f.library, "SELECT count(*) FROM RingwellTests WHERE TestNumber = 367"), 0);
}

void TestTestLibrary::organisationDeletionYesThroughout()
{
    LibraryFixture f;
    QVERIFY(f.open());
    // Movements already in the starter library are counted first, so the final count proves that
    // only the new tests' movements were removed.
    const int before = count(f.library, "SELECT count(*) FROM RingwellMovements");
    const int org = f.addOrganisation("Doomed Org");
    QList<int> standards;
    for (const QString &s : {QStringLiteral("Std A"), QStringLiteral("Std B")}) {
        const int standard = f.addStandard(org, s);
        standards << standard;
        for (int t = 1; t <= 3; ++t)
            f.addTest(standard, s + QString::number(t), 2000 + t);
    }

    // Nine answers: one for the organisation, one for each of the two standards and one for each
    // of the six tests.
    for (int i = 0; i < 9; ++i)
        f.prompts().reply(Button::Yes);
    QCOMPARE(f.library.deleteOrganisation(org), Outcome::Done);

    // Confirmation texts break lines with LF then CR ("\n\r") and keep a space before some breaks,
    // so the expected strings must match character for character.
    const QString lfcr = "\n\r";
    QStringList expected{"Are you sure that you want to delete Organisation " + lfcr + "Doomed Org " + lfcr
                         + "and all the standards associated with it?"};
    // Expected prompt order: the organisation first, then each standard followed by its own three
    // tests, released in 2001, 2002 and 2003.
    for (const QString &s : {QStringLiteral("Std A"), QStringLiteral("Std B")}) {
        expected << "Are you sure that you want to delete: " + lfcr + "Standard: " + s + " " + lfcr
                + "and all tests associated with it?";
        for (int t = 1; t <= 3; ++t)
            expected << "Are you sure that you want to delete test" + lfcr + "Test Identifier: " + s
                    + QString::number(t) + " released in " + QString::number(2000 + t)
                    + " and all movements associated with it?";
    }
    QCOMPARE(f.prompts().texts(), expected);
    for (const auto &r : f.prompts().records()) {
        QCOMPARE(r.kind, MessageKind::Confirmation);
        QCOMPARE(r.buttons, kYesNoCancel);
    }

    QVERIFY(!f.library.organisation(org).has_value());
    QCOMPARE(count(f.library, "SELECT count(*) FROM RingwellStandards WHERE OrganisationFCC = ?", {org}), 0);
    for (int standard : standards)
        QCOMPARE(count(f.library, "SELECT count(*) FROM RingwellTests WHERE StandardFCC = ?", {standard}), 0);
    // Only the doomed tests' movements went; the starter library is whole.
    QCOMPARE(count(f.library, "SELECT count(*) FROM RingwellMovements"), before);
}

void TestTestLibrary::organisationDeletionNoAtSecondStandard()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int org = f.addOrganisation("Half Org");
    const int first = f.addStandard(org, "First");
    const int second = f.addStandard(org, "Second");
    QList<int> firstTests, secondTests;
    for (int t = 1; t <= 3; ++t) {
        firstTests << f.addTest(first, QString("F%1").arg(t), 2020);
        secondTests << f.addTest(second, QString("S%1").arg(t), 2020);
    }

    // Each scripted answer carries the start of the prompt it is meant for; the run asks about the
    // organisation, then First and its three tests, then Second, where it is answered No.
    f.prompts()
        .reply(Button::Yes, "Are you sure that you want to delete Organisation")
        .reply(Button::Yes, "Are you sure that you want to delete: \n\rStandard: First ")
        .reply(Button::Yes, "Are you sure that you want to delete test")
        .reply(Button::Yes, "Are you sure that you want to delete test")
        .reply(Button::Yes, "Are you sure that you want to delete test")
        .reply(Button::No, "Are you sure that you want to delete: \n\rStandard: Second ");
    // No at the second standard gives Abandoned, yet what was deleted before it stays deleted;
    // scriptUsedUp confirms all six answers were consumed.
    QCOMPARE(f.library.deleteOrganisation(org), Outcome::Abandoned);
    QVERIFY(f.prompts().scriptUsedUp());
    QCOMPARE(f.prompts().records().size(), 6);

    // The first standard went with its tests and movements; the rest stays.
    QVERIFY(!f.library.standard(first).has_value());
    for (int t : firstTests) {
        QVERIFY(!f.library.test(t).has_value());
        // First's tests lose their movements along with their rows.
        QVERIFY(f.library.movementsOf(t).isEmpty());
    }
    QVERIFY(f.library.organisation(org).has_value());
    QVERIFY(f.library.standard(second).has_value());
    for (int t : secondTests)
        QCOMPARE(f.library.movementsOf(t).size(), 3);
}

void TestTestLibrary::cancelAtATestKeepsEarlierTests()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int standard = f.addStandard(f.addOrganisation("Org"), "Std");
    const int t1 = f.addTest(standard, "One", 2020);
    const int t2 = f.addTest(standard, "Two", 2020);
    const int t3 = f.addTest(standard, "Three", 2020);

    // Yes to the standard, Yes to test One, then Cancel at the prompt for test Two.
    f.prompts().reply(Button::Yes).reply(Button::Yes).reply(Button::Cancel, "Are you sure that you want to delete test\n\rTest Identifier: Two released in 2020");
    // Cancel stops the run with Outcome::Cancelled: One is already gone, while Two, Three and the
    // standard remain.
    QCOMPARE(f.library.deleteStandard(standard), Outcome::Cancelled);
    QVERIFY(!f.library.test(t1).has_value());
    QVERIFY(f.library.test(t2).has_value());
    QVERIFY(f.library.test(t3).has_value());
    QVERIFY(f.library.standard(standard).has_value());

    // No at the standard itself changes nothing.
    f.prompts().clear();
    // A single No at the standard's own prompt gives Abandoned and deletes nothing, so the two
    // surviving tests are still listed.
    f.prompts().reply(Button::No);
    QCOMPARE(f.library.deleteStandard(standard), Outcome::Abandoned);
    QCOMPARE(f.library.testsOf(standard).size(), 2);
}

void TestTestLibrary::movementChecks_data()
{
    using V = testlibraryrules::Verdict;
    // Each row gives the field, the input text, the expected verdict, the message kind (-1 for no
    // message) and the exact message; enums are carried in int columns.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int none = -1;
    const int error = int(MessageKind::Error);
    const int warning = int(MessageKind::Warning);
    // Warnings append this sentence after a CRLF.
    const QString outside = "This is outside the normal range but could still be correct";
    using F = TestLibrary::MovementField;

    // Decimal places accept 0, 1 and 3 only; 2 is refused.
    QTest::newRow("decimal 0") << int(F::DecimalPlaces) << "0" << int(V::Accepted) << none << "";
    QTest::newRow("decimal 1") << int(F::DecimalPlaces) << "1" << int(V::Accepted) << none << "";
    QTest::newRow("decimal 3") << int(F::DecimalPlaces) << "3" << int(V::Accepted) << none << "";
    QTest::newRow("decimal 2") << int(F::DecimalPlaces) << "2" << int(V::Refused) << error
                               << "Invalid Input: 2\r\nUse 0, 1 or 3";
    // Multipliers below 5, including fractions, are accepted, 5 is warned about but kept, and
    // zero, negatives and non-numbers are refused with the same message.
    QTest::newRow("multiplier 1") << int(F::Multiplier) << "1" << int(V::Accepted) << none << "";
    QTest::newRow("multiplier 4") << int(F::Multiplier) << "4" << int(V::Accepted) << none << "";
    QTest::newRow("multiplier 1.5") << int(F::Multiplier) << "1.5" << int(V::Accepted) << none << "";
    QTest::newRow("multiplier 5") << int(F::Multiplier) << "5" << int(V::Warned) << warning
                                  << "Multiplier of 5 entered\r\n" + outside;
    QTest::newRow("multiplier 0") << int(F::Multiplier) << "0" << int(V::Refused) << error
                                  << "Invalid Input: 0\r\nMust be greater than 0";
    // A coefficient of 0.5 is kept: it counts half in every sum.
    QTest::newRow("multiplier 0.5") << int(F::Multiplier) << "0.5" << int(V::Accepted) << none << "";
    QTest::newRow("multiplier 0.0") << int(F::Multiplier) << "0.0" << int(V::Refused) << error
                                    << "Invalid Input: 0.0\r\nMust be greater than 0";
    QTest::newRow("multiplier -2") << int(F::Multiplier) << "-2" << int(V::Refused) << error
                                   << "Invalid Input: -2\r\nMust be greater than 0";
    QTest::newRow("multiplier text") << int(F::Multiplier) << "x" << int(V::Refused) << error
                                     << "Invalid Input: x\r\nMust be greater than 0";
    // Maximum marks of 10 pass, 11 draws a warning, and 0 or less is refused.
    QTest::newRow("marks 10") << int(F::MaxMarks) << "10" << int(V::Accepted) << none << "";
    QTest::newRow("marks 11") << int(F::MaxMarks) << "11" << int(V::Warned) << warning
                              << "Maximum Movement Marks of 11 entered\r\n" + outside;
    QTest::newRow("marks 0") << int(F::MaxMarks) << "0" << int(V::Refused) << error
                             << "Invalid Input: 0\r\nMust be greater than 0";
    QTest::newRow("marks -1") << int(F::MaxMarks) << "-1" << int(V::Refused) << error
                              << "Invalid Input: -1\r\nMust be greater than 0";
    // Lowercase y is accepted; X is not one of the allowed codes.
    QTest::newRow("collective y") << int(F::Collective) << "y" << int(V::Accepted) << none << "";
    QTest::newRow("collective X") << int(F::Collective) << "X" << int(V::Refused) << error
                                  << "Invalid Input: X\r\nUse N, Y, A or F";
}

void TestTestLibrary::movementChecks()
{
    using namespace testlibraryrules;
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(int, verdict);
    QFETCH(int, kind);
    QFETCH(QString, message);

    // The rule functions are called directly with their own ScriptedPrompts, so no library is
    // needed.
    ScriptedPrompts prompts;
    // The Refused default stands only if the switch matches no field.
    Verdict got = Verdict::Refused;
    switch (TestLibrary::MovementField(field)) {
    case TestLibrary::MovementField::DecimalPlaces: got = checkDecimalPlaces(value, prompts); break;
    case TestLibrary::MovementField::Multiplier: got = checkMultiplier(value, prompts); break;
    case TestLibrary::MovementField::MaxMarks: got = checkMaxMarks(value, prompts); break;
    case TestLibrary::MovementField::Collective: got = checkCollective(value, prompts); break;
    }
    QCOMPARE(int(got), verdict);
    // A kind of -1 means the check must raise no message at all.
    if (kind < 0) {
        QVERIFY(prompts.records().isEmpty());
    } else {
        QCOMPARE(prompts.records().size(), 1);
        QCOMPARE(int(prompts.records().first().kind), kind);
        QCOMPARE(prompts.lastText(), message);
    }
}

void TestTestLibrary::refusedMovementValueKeepsTheStoredValue()
{
    LibraryFixture f;
    QVERIFY(f.open());
    const int test = f.addTest(f.addStandard(f.addOrganisation("Org"), "Std"), "T", 2020, 2);
    const int fcc = f.library.movementsOf(test).first().movementFcc;
    using F = TestLibrary::MovementField;

    // setMovementValue applies the same checks: Refused leaves the stored value in place, while
    // Warned stores the value and still returns Done.
    QCOMPARE(f.library.setMovementValue(fcc, F::Multiplier, "2"), Outcome::Done);
    QCOMPARE(f.library.setMovementValue(fcc, F::Multiplier, "0"), Outcome::Refused);
    QCOMPARE(f.library.movement(fcc)->multiplier, 2.0);
    QCOMPARE(f.library.setMovementValue(fcc, F::Multiplier, "5"), Outcome::Done); // kept after the warning
    QCOMPARE(f.library.movement(fcc)->multiplier, 5.0);
    QCOMPARE(f.library.setMovementValue(fcc, F::DecimalPlaces, "2"), Outcome::Refused);
    // The refusal leaves the 0 that createTest(t, 0) gave the movement.
    QCOMPARE(f.library.movement(fcc)->decimalPlaces, 0);
    QCOMPARE(f.library.setMovementValue(fcc, F::Collective, "a"), Outcome::Done);
    // The collective is stored in uppercase even when entered in lowercase.
    QCOMPARE(f.library.movement(fcc)->collective, QStringLiteral("A"));
    QCOMPARE(f.library.setMovementValue(fcc, F::MaxMarks, "12"), Outcome::Done);
    QCOMPARE(f.library.movement(fcc)->maxMarks, 12);
}

void TestTestLibrary::calculatedMaxScoreTakesTheStoredMultiplier_data()
{
    // Each row gives per-movement marks and multipliers, the text the total should show, a stored
    // max score and whether they should match.
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QList<double>>("multipliers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("maxScore");
    QTest::addColumn<bool>("matches");

    // 8 × 10 × 1 + 2 × 10 × 2 = 80 + 40 = 120, shown as "120" and matching 120.
    QTest::newRow("8 x 10 + 2 x 20") << QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10}
                                     << QList<double>{1, 1, 1, 1, 1, 1, 1, 1, 2, 2} << "120" << 120 << true;
    // The same 120 compared against a stored 100 must not match.
    QTest::newRow("against 100") << QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10}
                                 << QList<double>{1, 1, 1, 1, 1, 1, 1, 1, 2, 2} << "120" << 100 << false;
    // Halves count as stored: neither rounded to 0 nor to the even neighbour.
    QTest::newRow("10 x 0.5") << QList<int>{10} << QList<double>{0.5} << "5" << 5 << true;
    // 10 × 1.5 + 10 × 2.5 = 15 + 25 = 40.
    QTest::newRow("1.5 and 2.5") << QList<int>{10, 10} << QList<double>{1.5, 2.5} << "40" << 40 << true;
    // 7 × 1.5 + 1 × 0 = 10.5, shown with its decimal and not matching 10; the multiplier of 0 adds
    // nothing.
    QTest::newRow("a half total") << QList<int>{7, 1} << QList<double>{1.5, 0} << "10.5" << 10 << false;
    // Thirty tenths add up to 3 exactly once the noise is taken off.
    QTest::newRow("tenths") << QList<int>(30, 1) << QList<double>(30, 0.1) << "3" << 3 << true;
}

void TestTestLibrary::calculatedMaxScoreTakesTheStoredMultiplier()
{
    QFETCH(QList<int>, marks);
    QFETCH(QList<double>, multipliers);
    QFETCH(QString, shown);
    QFETCH(int, maxScore);
    QFETCH(bool, matches);
    QList<LibraryMovement> movements;
    for (int i = 0; i < marks.size(); ++i) {
        LibraryMovement m;
        m.maxMarks = marks.at(i);
        m.multiplier = multipliers.at(i);
        movements << m;
    }
    // The total is a double; maxScoreText formats it for display and maxScoreMatches compares it
    // with the integer stored score.
    const double total = testlibraryrules::calculatedMaxScore(movements);
    QCOMPARE(testlibraryrules::maxScoreText(total), shown);
    QCOMPARE(testlibraryrules::maxScoreMatches(total, maxScore), matches);
}

void TestTestLibrary::dataStoreOpensTheLibraryAtStartUp()
{
    TestDataFolder folder;
    // Opening the folder's DataStore also opens the test library at paths.testLibraryFile(),
    // creating it from the starter library.
    DataStore &store = folder.open();
    QVERIFY(testLibraryOf(store).isOpen());
    QVERIFY(testLibraryOf(store).createdFromStarter());
    QCOMPARE(testLibraryOf(store).fileName(), folder.paths.testLibraryFile());
    // A reopened store finds the file already there, so it is not built from the starter again.
    folder.reopen();
    QVERIFY(testLibraryOf(*folder.store).isOpen());
    QVERIFY(!testLibraryOf(*folder.store).createdFromStarter());
}

void TestTestLibrary::dataStoreStartsWithoutAnUnusableLibrary()
{
    TestDataFolder folder;
    folder.paths.ensureFolders(nullptr);
    QFile g(folder.paths.testLibraryFile());
    QVERIFY(g.open(QIODevice::WriteOnly));
    // 2048 bytes of 'z' leave an unusable library file.
    g.write(QByteArray(2048, 'z'));
    g.close();

    // The store opens anyway, the library stays closed, the error is reported, and the file keeps
    // its 2048 bytes.
    DataStore &store = folder.open(); // the show database still opens
    QVERIFY(store.isOpen());
    QVERIFY(!testLibraryOf(store).isOpen());
    QVERIFY(folder.prompts.lastText().startsWith("The test library could not be opened:"));
    QCOMPARE(QFileInfo(folder.paths.testLibraryFile()).size(), 2048);
}

void TestTestLibrary::libraryEnforcesItsLimits_data()
{
    QTest::addColumn<int>("movements");
    QTest::addColumn<int>("maxScore");
    QTest::addColumn<int>("priceBand");
    QTest::addColumn<bool>("stored");
    // 99 movements, a max score of 1000 and price band 10 are stored; one past any of them is
    // refused.
    QTest::newRow("at the limits") << 99 << 1000 << 10 << true;
    QTest::newRow("100 movements") << 100 << 1000 << 10 << false;
    QTest::newRow("maximum score 1001") << 20 << 1001 << 0 << false;
    QTest::newRow("price band 11") << 20 << 300 << 11 << false;
}

void TestTestLibrary::libraryEnforcesItsLimits()
{
    QFETCH(int, movements);
    QFETCH(int, maxScore);
    QFETCH(int, priceBand);
    QFETCH(bool, stored);
    TestDataFolder f;
    TestLibrary &library = testLibraryOf(f.open());
    QVERIFY(library.isOpen());
    // Takes the first standard of the starter library's first organisation.
    const int standardFcc = library.standardsOf(library.organisations().first().fcc).first().standardFcc;
    LibraryTest t = library.newTest(standardFcc);
    t.testIdentifier = QStringLiteral("Limits");
    t.numberMovements = movements;
    t.maxScore = maxScore;
    t.priceBand = priceBand;
    QCOMPARE(library.createTest(t, 0).has_value(), stored);
    // A refusal is reported through the prompts, while a stored test raises none.
    QCOMPARE(f.prompts.records().isEmpty(), stored);
    // Nor can a stored test be raised past them; the file's own checks hold too.
    if (stored) {
        const int number = library.testsOf(standardFcc).constLast().testNumber;
        QVERIFY(number > 0);
        // An UPDATE with no WHERE clause must throw: the file itself rejects price band 11 for any
        // row.
        QVERIFY_THROWS_EXCEPTION(sql::SqlError,
                                 sql::exec(library.db(), QStringLiteral("UPDATE RingwellTests SET PriceBand = 11")));
    }
}

QTEST_GUILESS_MAIN(TestTestLibrary)
#include "test_testlibrary.moc"
