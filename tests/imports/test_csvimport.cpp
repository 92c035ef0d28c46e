// Riders and horses from the Input folder's comma-separated files: the
// checks before anything is written, rows already in the register by their
// values or by a number, one transaction for the whole import.
#include "csvregisterimport.h"
#include "importfixture.h"
#include "testdatafolder.h"

#include <QtTest>

using namespace rw;
using namespace rw::imports;
using namespace rw::test::imports;
using rw::test::TestDataFolder;

namespace {

// A run of `letters` copies of `c`, for values just under or over a length limit, e.g. name(26) is
// 26 x's.
QString name(int letters, QChar c = QLatin1Char('x'))
{
    return QString(letters, c);
}

} // namespace

// Each test seeds the register, writes the import file into the folder's Input path, clears the
// prompts, runs CsvRegisterImport and compares the prompt texts in order and the register read
// back.
class TestCsvImport : public QObject {
    Q_OBJECT

private slots:
    void riders_data();
    void riders();
    void horses_data();
    void horses();
    void missingFileAndNameInAnyCase();
    void oneTransactionForTheWholeImport();
    void riderMessagesCarryHelp();
};

void TestCsvImport::riders_data()
{
    // `before` is seeded with addRider, `file` is written as raw bytes, `messages` lists every
    // prompt in order, and `after` is the whole register afterwards.
    QTest::addColumn<Grid>("before");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Grid>("after");
    // The fixture as the register should hold it: quotes resolved and the leading zeros of 007123
    // kept, since numbers are stored as text.
    const Grid fixtureRows = {{"Smith, Jr", "Ann", "007123", "", ""},
                              {"O\"Brien", QStringLiteral("Si\u00e2n"), "", "TB9", ""},
                              {"Price", QStringLiteral("Jo \u00a3"), "", "", "RC1"}};
    const QByteArray header = "Surname,FirstName,BDNumber,TBNumber,RCNumber\r\n";
    QTest::newRow("fixture, Windows-1252") << Grid{} << windows1252(kRidersFixture) << QStringList{"Import Completed"}
                                           << fixtureRows;
    QTest::newRow("fixture, UTF-8 with BOM and LF")
        << Grid{} << utf8BomLf(kRidersFixture) << QStringList{"Import Completed"} << fixtureRows;
    // One rider over the limit fails validation for the whole file, so the valid Jones row is not
    // written either.
    QTest::newRow("first name of 26")
        << Grid{} << header + "Smith," + name(26).toLatin1() + ",,,\r\nJones,Al,,,\r\n"
        << QStringList{"Smith First name greater than 25 letters", "Validation failed, please correct errors and rerun"}
        << Grid{};
    // Importing the fixture a second time: each exact match is reported with its five fields
    // joined by spaces, empty ones still taking a space, and skipped, yet the import still
    // completes.
    QTest::newRow("again")
        << fixtureRows << windows1252(kRidersFixture)
        << QStringList{"Smith, Jr Ann 007123   - Record exists, input ignored",
                       QStringLiteral("O\"Brien Si\u00e2n  TB9  - Record exists, input ignored"),
                       QStringLiteral("Price Jo \u00a3   RC1 - Record exists, input ignored"), "Import Completed"}
        << fixtureRows;
    // A BD number held by another rider rejects the row even though the names differ.
    QTest::newRow("BD held")
        << Grid{{"Smith", "Ann", "007123", "", ""}} << header + "Lee,Jo,007123,,\r\n"
        << QStringList{"Lee Jo - British Dressage number007123 exists, record not inserted", "Import Completed"}
        << Grid{{"Smith", "Ann", "007123", "", ""}};
    QTest::newRow("TB and RC held")
        << Grid{{"Smith", "Ann", "", "T1", "R1"}} << header + "Lee,Jo,,T1,\r\nLee,Al,,,R1\r\n"
        << QStringList{"Lee Jo - Trail Blazers number T1 exists, record not inserted",
                       "Lee Al - Riding Club number R1 exists, record not inserted", "Import Completed"}
        << Grid{{"Smith", "Ann", "", "T1", "R1"}};
    // With every number blank, rows match on their values: the held Smith Ann is reported, the
    // first Smith Bo is inserted and the repeated Smith Bo then matches it, so each row is checked
    // against rows written earlier in the same import.
    QTest::newRow("blank numbers: same names exist, a repeated row exists")
        << Grid{{"Smith", "Ann", "", "", ""}} << header + "Smith,Ann,,,\r\nSmith,Bo,,,\r\nSmith,Bo,,,\r\n"
        << QStringList{"Smith Ann    - Record exists, input ignored", "Smith Bo    - Record exists, input ignored",
                       "Import Completed"}
        << Grid{{"Smith", "Ann", "", "", ""}, {"Smith", "Bo", "", "", ""}};
    // Validation goes on after the first error: Break, the empty surname, the 150-letter surname
    // (shown as its first 100 letters and "...") and the 19-letter BD number each give a message
    // before the one failure line; nothing is written.
    QTest::newRow("surname Break, empty and too long, values cut to 100")
        << Grid{} << header + "Break,Al,,,\r\n,Al,,,\r\n" + name(150).toLatin1() + ",Al," + name(19, 'n').toLatin1() + ",,\r\n"
        << QStringList{"The value Break and Bridle Number cannot be used as a surname",
                       " Surname name less than 1 letter!", name(100) + "... Surname name greater than 36 letters",
                       name(100) + "... BD number greater than 18 letters",
                       "Validation failed, please correct errors and rerun"}
        << Grid{};
    // A header with no rows gives its own message and writes nothing.
    QTest::newRow("no rows") << Grid{} << header << QStringList{"No records in Import file"} << Grid{};
}

void TestCsvImport::riders()
{
    QFETCH(Grid, before);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, messages);
    QFETCH(Grid, after);
    TestDataFolder f;
    DataStore &store = f.open();
    for (const QStringList &r : before)
        addRider(store, r);
    QVERIFY(writeFile(f.paths.input + "/ImportRiders.csv", file));
    // Clearing drops prompts raised while opening the store, so only the import's prompts are
    // compared.
    f.prompts.clear();
    CsvRegisterImport import(store, Register::Riders);
    QVERIFY(import.open());
    const Outcome outcome = import.importRows();
    QCOMPARE(f.prompts.texts(), messages);
    // The outcome is Done exactly when the last prompt is "Import Completed"; validation failures
    // and an empty file must give another outcome.
    QCOMPARE(outcome == Outcome::Done, messages.last() == "Import Completed");
    QCOMPARE(rw::test::imports::riders(store), after);
    // Every rider has its extra row, dated today.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM Riders r JOIN RidersExtra x ON x.RiderIndex = r.RiderIndex "
                                     "WHERE x.DateCreated IS NOT NULL").toInt(),
             after.size());
}

void TestCsvImport::horses_data()
{
    QTest::addColumn<Grid>("before");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Grid>("after");
    const QByteArray header = "HorseName,HorseBDNumber,Passport\r\n";
    // A held passport number rejects a horse whose name differs.
    QTest::newRow("held passport")
        << Grid{{"Bee", "", "P1"}} << header + "Cee,,P1\r\n"
        << QStringList{"P1 - Passport number exists, record not inserted", "Import Completed"} << Grid{{"Bee", "", "P1"}};
    // Cee is rejected for the held B1, Bee B1 P1 is an exact match reported without "input
    // ignored", and only Dee is added.
    QTest::newRow("held BD, exists, new")
        << Grid{{"Bee", "B1", "P1"}} << header + "Cee,B1,\r\nBee,B1,P1\r\nDee,,\r\n"
        << QStringList{"B1 - British Dressage number exists, record not inserted", "Bee B1 P1 - Record exists",
                       "Import Completed"}
        << Grid{{"Bee", "B1", "P1"}, {"Dee", "", ""}};
    // 36 letters is within the horse name limit; the next row shows 37 failing and stopping Dee as
    // well.
    QTest::newRow("name of 36 is in") << Grid{} << header + name(36).toLatin1() + ",,\r\n"
                                      << QStringList{"Import Completed"} << Grid{{name(36), "", ""}};
    QTest::newRow("name of 37 is out")
        << Grid{} << header + name(37).toLatin1() + ",,\r\nDee,,\r\n"
        << QStringList{name(37) + " Horse name greater than 36 letters", "Validation failed, please correct errors and rerun"}
        << Grid{};
    // Tea is refused as a horse name, which fails the whole file.
    QTest::newRow("Tea is out") << Grid{} << header + "Tea,,\r\n"
                                << QStringList{"The values Lunch, Tea and Withdrawn cannot be used as a Horse Name",
                                               "Validation failed, please correct errors and rerun"}
                                << Grid{};
    // Both number checks run on the same row, each message naming the horse.
    QTest::newRow("numbers too long")
        << Grid{} << header + "Dee," + name(19).toLatin1() + "," + name(25).toLatin1() + "\r\n"
        << QStringList{"Dee BDNumber greater than 18 letters", "Dee Passport greater than 24 letters",
                       "Validation failed, please correct errors and rerun"}
        << Grid{};
}

void TestCsvImport::horses()
{
    QFETCH(Grid, before);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, messages);
    QFETCH(Grid, after);
    TestDataFolder f;
    DataStore &store = f.open();
    for (const QStringList &h : before)
        addHorse(store, h);
    QVERIFY(writeFile(f.paths.input + "/ImportHorses.csv", file));
    f.prompts.clear();
    CsvRegisterImport import(store, Register::Horses);
    QVERIFY(import.open());
    import.importRows();
    QCOMPARE(f.prompts.texts(), messages);
    QCOMPARE(rw::test::imports::horses(store), after);
    // Each horse read back has one HorsesExtra row, so the counts match.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM HorsesExtra").toInt(), after.size());
}

void TestCsvImport::missingFileAndNameInAnyCase()
{
    TestDataFolder f;
    DataStore &store = f.open();
    f.prompts.clear();
    CsvRegisterImport horsesImport(store, Register::Horses);
    // Opening with no file fails with one prompt naming the full path, and that prompt carries
    // help topic 0.
    QVERIFY(!horsesImport.open());
    QCOMPARE(f.prompts.texts(), QStringList{f.paths.input + "/ImportHorses.csv - File does not exist"});
    QCOMPARE(f.prompts.records().last().helpTopic, 0);

    // The same import object opens once the file exists; file name and header match whatever their
    // case, and LF line ends are accepted.
    QVERIFY(writeFile(f.paths.input + "/importhorses.CSV", "horsename,horsebdnumber,passport\nDee,,\n"));
    QVERIFY(horsesImport.open());
    // rows() holds the data rows without the header.
    QCOMPARE(horsesImport.rows(), (Grid{{"Dee", "", ""}}));

    QVERIFY(writeFile(f.paths.input + "/ImportRiders.csv", "Surname,FirstName\n\"Open,Al\n"));
    f.prompts.clear();
    CsvRegisterImport ridersImport(store, Register::Riders);
    QVERIFY(!ridersImport.open());
    QCOMPARE(f.prompts.texts(), QStringList{"ImportRiders.csv, line 2: a quoted value is not closed"});
}

// A database error part way through takes back every row already written.
void TestCsvImport::oneTransactionForTheWholeImport()
{
    TestDataFolder f;
    // RAISE(ABORT) in a TEMP TRIGGER is SQLite syntax, so the case is skipped on a server store.
    if (TestDataFolder::onServer())
        QSKIP("the refusing trigger is written for the file store");
    DataStore &store = f.open();
    // The trigger refuses Boom, the second data row, after Able has already been inserted.
    sql::run(store.db(), "CREATE TEMP TRIGGER refuse_boom BEFORE INSERT ON Riders WHEN NEW.Surname = 'Boom' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    QVERIFY(writeFile(f.paths.input + "/ImportRiders.csv",
                      "Surname,FirstName,BDNumber,TBNumber,RCNumber\nAble,Al,,,\nBoom,Bo,,,\nCole,Cy,,,\n"));
    f.prompts.clear();
    CsvRegisterImport import(store, Register::Riders);
    QVERIFY(import.open());
    // A single prompt and no Able rider or RidersExtra row left show that the rows written before
    // Boom were taken back.
    QCOMPARE(import.importRows(), Outcome::Failed);
    QVERIFY(!f.prompts.texts().contains("Import Completed"));
    QCOMPARE(f.prompts.texts().size(), 1);
    QCOMPARE(rw::test::imports::riders(store), Grid{});
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM RidersExtra").toInt(), 0);
}

void TestCsvImport::riderMessagesCarryHelp()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // A one-letter surname with an empty first name, which is expected to raise exactly two
    // prompts.
    QVERIFY(writeFile(f.paths.input + "/ImportRiders.csv", "Surname,FirstName,BDNumber,TBNumber,RCNumber\nA,,,,\n"));
    f.prompts.clear();
    CsvRegisterImport import(store, Register::Riders);
    QVERIFY(import.open());
    import.importRows();
    QCOMPARE(f.prompts.records().size(), 2);
    // Every prompt of a rider import, including the final failure line, must be an error carrying
    // help topic 7234.
    for (const auto &r : f.prompts.records()) {
        QCOMPARE(r.kind, MessageKind::Error);
        QCOMPARE(r.helpTopic, 7234);
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCsvImport)
#include "test_csvimport.moc"
