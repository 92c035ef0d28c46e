/*
 * Checks the starter library that a first open writes, since a new installation scores with it
 * straight away. initTestCase opens it once in a fresh folder and gathers every test from every
 * standard of every organisation into m_tests; Qt Test runs it before the other slots, which only
 * read that list and the open library. They check variety (organisations, standards, distinct test
 * numbers, an identifier released twice), that each test's movements add up to its max score, how
 * collective movements are laid out, and that texts fit their fields.
 */
#include "testdatafolder.h"
#include "testlibrary.h"
#include "testlibraryrules.h"

#include <QSet>
#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;

// The starter library is what a new installation scores its first show
// with: every test must give a correct score sheet straight away.
class TestStarterLibrary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hasSeveralOrganisationsStandardsAndTests();
    void everyTestAddsUp();
    void collectivesFollowTheTechnicalMovements();
    void textsFitTheirFields();

private:
    // Holds the paths, clock and prompts; m_library is only created in initTestCase, once the
    // folders exist.
    TestDataFolder m_folder;
    std::unique_ptr<TestLibrary> m_library;
    // Filled once in initTestCase and shared by all later slots.
    QList<LibraryTest> m_tests;
};

void TestStarterLibrary::initTestCase()
{
    m_folder.paths.ensureFolders(nullptr);
    m_library = std::make_unique<TestLibrary>(m_folder.clock);
    QVERIFY(m_library->open(m_folder.paths, m_folder.prompts));
    QVERIFY(m_library->createdFromStarter());
    for (const LibraryOrganisation &o : m_library->organisations()) {
        for (const LibraryStandard &s : m_library->standardsOf(o.fcc))
            m_tests << m_library->testsOf(s.standardFcc);
    }
}

void TestStarterLibrary::hasSeveralOrganisationsStandardsAndTests()
{
    const QList<LibraryOrganisation> orgs = m_library->organisations();
    // At least two organisations, each with at least two standards, and at least twelve tests
    // overall.
    QVERIFY(orgs.size() >= 2);
    for (const LibraryOrganisation &o : orgs)
        QVERIFY2(m_library->standardsOf(o.fcc).size() >= 2, qPrintable(o.organisation));
    QVERIFY(m_tests.size() >= 12);

    QSet<int> numbers;
    QSet<QString> collectiveCodes;
    bool twoVersions = false;
    QSet<QString> identifiers;
    for (const LibraryTest &t : m_tests) {
        QVERIFY(t.testNumber != kChooseYourOwnTestNumber);
        numbers << t.testNumber;
        // Set once an identifier turns up a second time, meaning one test exists in two versions.
        twoVersions = twoVersions || identifiers.contains(t.testIdentifier);
        identifiers << t.testIdentifier;
        for (const LibraryMovement &m : m_library->movementsOf(t.testNumber))
            collectiveCodes << m.collective;
        // Every test can be read the way scoring reads it.
        QVERIFY(m_library->testWithStandard(t.testNumber).has_value());
    }
    // A duplicate test number would shrink the set below the number of tests.
    QCOMPARE(numbers.size(), m_tests.size());
    QVERIFY(collectiveCodes.contains("Y"));
    QVERIFY(collectiveCodes.contains("A"));
    QVERIFY(twoVersions);
}

void TestStarterLibrary::everyTestAddsUp()
{
    for (const LibraryTest &t : m_tests) {
        const QList<LibraryMovement> moves = m_library->movementsOf(t.testNumber);
        const QByteArray name = t.testIdYear().toUtf8();
        // Each test has 10 to 30 movements, as many as numberMovements says.
        QVERIFY2(moves.size() >= 10 && moves.size() <= 30, name);
        QCOMPARE(moves.size(), t.numberMovements);
        QSet<double> multipliers;
        QSet<int> decimalPlaces;
        for (int i = 0; i < moves.size(); ++i) {
            const LibraryMovement &m = moves.at(i);
            QCOMPARE(m.movementNumber, i + 1);
            QCOMPARE(m.maxMarks, 10);
            multipliers << m.multiplier;
            decimalPlaces << m.decimalPlaces;
        }
        // Every movement is out of 10 with multiplier 1 or 2, so eight plain and two doubled
        // movements sum to 80 + 40 = 120, which must match the stored max score.
        QVERIFY2(testlibraryrules::maxScoreMatches(testlibraryrules::calculatedMaxScore(moves), t.maxScore), name);
        QVERIFY2(multipliers.contains(1.0) && multipliers.contains(2.0) && multipliers.size() == 2, name);
        // Every movement of a test shares one decimal-places value, which must be 0, 1 or 3.
        QVERIFY2(decimalPlaces.size() == 1, name);
        QVERIFY2(QSet<int>({0, 1, 3}).contains(*decimalPlaces.begin()), name);
        QVERIFY2(t.minutes > 0 && t.releaseYear > 1990 && t.priceBand == 0, name);
    }
}

void TestStarterLibrary::collectivesFollowTheTechnicalMovements()
{
    for (const LibraryTest &t : m_tests) {
        const QByteArray name = t.testIdYear().toUtf8();
        // current starts at N and may change once; after that a second change fails the check
        // inside the loop.
        QString current = QStringLiteral("N");
        int collectives = 0;
        for (const LibraryMovement &m : m_library->movementsOf(t.testNumber)) {
            if (m.collective != current) {
                QVERIFY2(current == QLatin1String("N"), name); // one change only, from N
                current = m.collective;
            }
            if (m.collective != QLatin1String("N"))
                ++collectives;
        }
        // The run must end in Y, A or F and hold three to five collective movements.
        QVERIFY2(QStringList({"Y", "A", "F"}).contains(current), name);
        QVERIFY2(collectives >= 3 && collectives <= 5, name);
    }
}

void TestStarterLibrary::textsFitTheirFields()
{
    for (const LibraryTest &t : m_tests) {
        // Identifiers take 1 to 12 characters.
        QVERIFY(!t.testIdentifier.isEmpty() && t.testIdentifier.size() <= 12);
        // Codes are listed blank-separated in the pick-your-own list.
        QVERIFY(!t.code.isEmpty() && t.code.size() <= 12 && !t.code.contains(' '));
        const auto joined = m_library->testWithStandard(t.testNumber);
        // A result carries the standard in 24 characters.
        QVERIFY(joined->standard.standard.size() <= 24);
        QVERIFY(!joined->standard.version.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestStarterLibrary)
#include "test_testlibrary_starter.moc"
