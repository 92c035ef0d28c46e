// What a new score sheet is given: the test's real movement rows from the
// library, the class's own test, and the refusal of a test whose rows or
// maximum score would make every percentage wrong.

#include "rowbuilders.h"
#include "sheetsetup.h"
#include "sql.h"
#include "testdatafolder.h"
#include "testlibrarycompanion.h"

#include <QTest>
#include <memory>

using namespace rw;
using namespace rw::test;

// init creates one library test with 40 movements and a maximum of 400, in a fresh data folder for
// each test. cleanup drops the folder, so the SQL change made by one data row never reaches the
// next.
class TestSheetSetup : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The loop stops at the first organisation that has any standard. It keeps that standard's
        // key for newTest and its name, because the expected caption is built from the name.
        m_folder = std::make_unique<TestDataFolder>();
        m_folder->open();
        TestLibrary &lib = library();
        const QList<LibraryOrganisation> organisations = lib.organisations();
        QVERIFY(!organisations.isEmpty());
        int standard = 0;
        for (const LibraryOrganisation &o : organisations) {
            const QList<LibraryStandard> standards = lib.standardsOf(o.fcc);
            if (!standards.isEmpty()) {
                standard = standards.first().standardFcc;
                m_standardName = standards.first().standard;
                break;
            }
        }
        // A standard of 0 means no organisation in the library had a standard, so there is nothing
        // to create the test under.
        QVERIFY(standard != 0);
        LibraryTest t = lib.newTest(standard);
        t.testIdentifier = QStringLiteral("Bench 40");
        t.releaseYear = 2024;
        t.numberMovements = 40;
        t.maxScore = 400;
        t.code = QStringLiteral("B40");
        // createTest returns an optional key; value_or(0) turns a failure into 0, which the next
        // check rejects.
        m_test = lib.createTest(t, 1).value_or(0);
        QVERIFY(m_test != 0);
    }

    void cleanup() { m_folder.reset(); }

    void aTestBringsItsOwnMovementRows()
    {
        // forTest works from the library alone. The result therefore has no class, and its caption
        // is built from the standard name, the test identifier and the release year: for a
        // standard named S it reads "Test - S Bench 40 Release Year 2024".
        const std::optional<SheetSetup> setup = sheetsetup::forTest(library(), m_folder->prompts, m_test);
        QVERIFY(setup);
        QCOMPARE(setup->movements.size(), 40);
        QCOMPARE(setup->movements.first().testNumber, m_test);
        QCOMPARE(setup->movements.last().movementNumber, 40);
        QCOMPARE(setup->test.code, QStringLiteral("B40"));
        // The maximum comes back as a floating value, hence 400.0 against the whole number 400 set
        // in init.
        QCOMPARE(setup->test.maxScore, 400.0);
        QCOMPARE(setup->caption, QStringLiteral("Test - ") + m_standardName + QStringLiteral(" Bench 40 Release Year 2024"));
        QVERIFY(!setup->sheetClass);
    }

    // Each row changes the library with one statement whose single ? is bound to the test number,
    // and gives the wording the refusal must contain. Deleting movement 40 leaves 39 rows against
    // the 40 the test declares; setting MaxScore to 0 leaves nothing to divide by for a
    // percentage.
    void aTestTheSheetCannotScoreIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a movement row missing")
            << "DELETE FROM RingwellMovements WHERE TestNumber = ? AND MovementNumber = 40"
            << "it is set up with 40 movements but the test library holds 39 movement rows for it.";
        QTest::newRow("no maximum score") << "UPDATE RingwellTests SET MaxScore = 0 WHERE TestNumber = ?"
                                          << "its maximum score is 0.";
    }

    void aTestTheSheetCannotScoreIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        // The change goes straight into the library's tables, so forTest must find the fault by
        // reading the rows as they now stand.
        sql::exec(library().db(), change, {m_test});
        // A refusal is an empty optional plus a message through the folder's prompts. If the
        // wording does not match, QVERIFY2 prints the message that was shown.
        QVERIFY(!sheetsetup::forTest(library(), m_folder->prompts, m_test));
        QVERIFY2(m_folder->prompts.lastText().contains(reason), qPrintable(m_folder->prompts.lastText()));
    }

    // A classTest of 0 means the class uses the test made in init; the other row stores
    // kChooseYourOwnTestNumber on the class instead.
    void aClassKnowsWhetherItsRidersChooseTheirTests_data()
    {
        QTest::addColumn<int>("classTest");
        QTest::addColumn<bool>("chooseYourOwn");
        QTest::newRow("the class's own test") << 0 << false;
        QTest::newRow("the choose-your-own test") << int(kChooseYourOwnTestNumber) << true;
    }

    void aClassKnowsWhetherItsRidersChooseTheirTests()
    {
        QFETCH(int, classTest);
        QFETCH(bool, chooseYourOwn);
        DataStore &store = *m_folder->store;
        const QDate day = TestDataFolder::today();
        const qint64 show = rows::addShow(store, day);
        // classTest ? classTest : m_test picks the test stored on the class row, with 0 falling
        // back to the init test.
        const qint64 classFcc = rows::addClass(store, show, day, QStringLiteral("04"), QStringLiteral("Novice"),
                                               classTest ? classTest : m_test);
        // The context always names m_test, even when the class row holds the choose-your-own
        // number. The 40 movement rows therefore come from the real test, while chooseYourOwn must
        // be read from the class in the store.
        ScoringContext context;
        context.testNumber = m_test;
        context.classIdentifier = QStringLiteral("04");
        context.classDate = day;
        context.classDateText = QStringLiteral("15/06/25");
        context.show = show;
        context.classFcc = classFcc;
        context.numberOfJudges = 1;
        context.description = QStringLiteral("Novice");
        context.entries = 6;
        const std::optional<SheetSetup> setup = sheetsetup::forClass(store, library(), context);
        QVERIFY(setup);
        QVERIFY(setup->sheetClass);
        QCOMPARE(setup->sheetClass->chooseYourOwn, chooseYourOwn);
        QCOMPARE(setup->sheetClass->classFcc, classFcc);
        QCOMPARE(setup->caption, QStringLiteral("Class 04 - Novice"));
        QCOMPARE(setup->movements.size(), 40);
        QCOMPARE(setup->entries, 6);

        // postedResults counts the results held for the class. It rises from 0 to 1 once a single
        // ClassRecords row with this ClassFCC is inserted.
        QCOMPARE(sheetsetup::postedResults(store, classFcc), 0);
        // The row's Percentage of 62.5 agrees with 250 total points out of the test's maximum of
        // 400.
        sql::insertRow(store.db(), QStringLiteral("ClassRecords"),
                       {{QStringLiteral("Show"), show}, {QStringLiteral("ClassFCC"), classFcc},
                        {QStringLiteral("ClassDate"), QStringLiteral("2025-06-15")},
                        {QStringLiteral("ClassIdentifier"), QStringLiteral("04")},
                        {QStringLiteral("ClassTestNumber"), m_test}, {QStringLiteral("HorseName"), QStringLiteral("Bay")},
                        {QStringLiteral("RiderSurname"), QStringLiteral("Ashby")},
                        {QStringLiteral("RiderFirstName"), QStringLiteral("Ann")}, {QStringLiteral("TotalPoints"), 250},
                        {QStringLiteral("CollectivePoints"), 40}, {QStringLiteral("PenaltyPoints"), 0},
                        {QStringLiteral("Percentage"), 62.5}, {QStringLiteral("SortPoints"), 62500040},
                        {QStringLiteral("OpenRestrictedHors"), QStringLiteral("O")}});
        QCOMPARE(sheetsetup::postedResults(store, classFcc), 1);
    }

private:
    // The library is reached through the current folder's store, so this is only usable between
    // init and cleanup.
    TestLibrary &library() { return testLibraryOf(*m_folder->store); }

    std::unique_ptr<TestDataFolder> m_folder;
    // Key of the test created in init; it stays 0 if creation failed.
    int m_test = 0;
    QString m_standardName;
};

QTEST_GUILESS_MAIN(TestSheetSetup)
#include "test_sheetsetup.moc"
