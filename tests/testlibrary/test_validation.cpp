/*
 * Exercises LibraryValidator against small libraries that SmallLibrary builds by clearing four
 * Ringwell tables and inserting rows with chosen keys. Each test runs one validation entry point
 * and then checks what it produced: the texts recorded by the fixture's prompts, the per-check
 * counts, the button captions, the legend and the ValidationGridModel it fills. Questions asked
 * during validateLogic are answered from replies queued with reply(), and clear() empties the
 * record between runs. Several tests call the same validator twice. This shows state carried
 * between calls: two-stage buttons, logic that resumes after the test it stopped on, and counters
 * that restart on a fresh run.
 */
#include "libraryvalidation.h"
#include "selectorfixture.h"
#include "sql.h"

#include <QTest>

using namespace rw;
using rw::test::LibraryFolder;

namespace {

// Suffix of every logic-error question; logicFindings builds each expected prompt as the error
// text followed by this.
const QString kStopQuestion = QStringLiteral("\r\n\r\nDo you want to stop now and view record(s)?");

// An empty library to which rows are added with the keys the messages name.
struct SmallLibrary {
    // Supplies both the library and the scripted prompts that every validator in this file is
    // given.
    LibraryFolder f;
    // Declared after f, so it is initialised from f.library only once f exists.
    QSqlDatabase db = f.library.db();

    SmallLibrary()
    {
        // Movements are deleted first and organisations last, so each test starts with empty
        // tables whatever LibraryFolder ships with.
        for (const char *table : {"RingwellMovements", "RingwellTests", "RingwellStandards", "RingwellOrganisations"})
            sql::exec(db, QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    // Seq and OrgPriceBand are fixed at 0; only the key and name vary.
    void organisation(int fcc, const QString &name)
    {
        sql::exec(db, "INSERT INTO RingwellOrganisations (FCC, Organisation, Seq, OrgPriceBand) VALUES (?, ?, 0, 0)",
                  {fcc, name});
    }
    // The organisation key is not checked here, so a standard can point at an organisation that
    // does not exist, as the orphan with 99 does.
    void standard(int fcc, int organisation, const QString &name)
    {
        sql::exec(db, "INSERT INTO RingwellStandards (StandardFCC, OrganisationFCC, Standard, Seq) VALUES (?, ?, ?, 0)",
                  {fcc, organisation, name});
    }
    // MaxScore is stored as given, not computed, so a test can declare a total that its movements
    // do not add up to; ReleaseYear, Minutes and PriceBand are fixed.
    void test(int number, int standard, const QString &identifier, int movements, int maxScore)
    {
        sql::exec(db,
                  "INSERT INTO RingwellTests (TestNumber, TestIdentifier, ReleaseYear, NumberMovements, MaxScore, "
                  "Minutes, StandardFCC, PriceBand) VALUES (?, ?, 2020, ?, ?, 5, ?, 0)",
                  {number, identifier, movements, maxScore, standard});
    }
    // The defaults give each movement 10 marks at multiplier 1, so two default movements add up to
    // 20, the figure the MaxScore message in logicStopsAndContinuesAfterTheTest expects.
    void movement(int test, int number, const QString &collective = QStringLiteral("N"), int marks = 10,
                  double multiplier = 1)
    {
        sql::exec(db,
                  "INSERT INTO RingwellMovements (TestNumber, MovementNumber, MaxMarks, Multiplier, Collective, "
                  "DecimalPlaces) VALUES (?, ?, ?, ?, ?, 0)",
                  {test, number, marks, multiplier, collective});
    }
    // A sound library: one organisation, one standard, test 5 of `codes`.
    void soundTest(const QString &codes, int number = 5)
    {
        organisation(1, "Club");
        standard(2, 1, "Novice");
        // One movement per code and 10 per movement, so "NNY" declares 3 movements and MaxScore
        // 30, matching what the default movements add up to.
        test(number, 2, "N 1", int(codes.size()), int(codes.size()) * 10);
        for (int i = 0; i < codes.size(); ++i)
            movement(number, i + 1, codes.mid(i, 1));
    }
};

} // namespace

class TestLibraryValidation : public QObject {
    Q_OBJECT
private slots:
    void organisationWithoutStandardsComesFirstInRed();
    void twoStageButtonStopsOnFaults();
    void logicFindings_data();
    void logicFindings();
    void logicStopsAndContinuesAfterTheTest();
    void logicCancelEndsWithoutSummary();
    void validateAllOnASoundLibrary();
    void validateAllCountsEachFault();
    void clickingALineRunsItsCheckAgain();
    void titleClickSortsThenReverses();
};

void TestLibraryValidation::organisationWithoutStandardsComesFirstInRed()
{
    SmallLibrary lib;
    lib.soundTest("NNY");
    lib.organisation(9, "Zeta Club"); // no standards; sorts last by name
    LibraryValidator v(lib.f.library, lib.f.prompts());
    // Only organisation 9 lacks a standard, so exactly one error is reported.
    v.validateOrganisations();
    QCOMPARE(lib.f.prompts().texts(), QStringList{"1 Record(s) in error highlighted Red"});
    QCOMPARE(v.count(LibraryCheck::OrganisationsWithoutStandard), 1);
    QVERIFY(v.gridShown());
    QCOMPARE(v.legend(), std::optional<BlankKind>(BlankKind::Standard));
    const ValidationGridModel &g = v.grid();
    QCOMPARE(g.shownColumns(), (QList<ValidationColumn>{ValidationColumn::Organisation, ValidationColumn::Standard}));
    // Zeta Club sorts last by name yet is row 0: the row in error is listed ahead of the sound
    // ones.
    QCOMPARE(g.data(g.index(0, int(ValidationColumn::Organisation))).toString(), QStringLiteral("Zeta Club"));
    QVERIFY(g.rowInError(0));
    QVERIFY(!g.rowInError(1));
    // Only the empty Standard cell of the faulty row is marked blank, which matches the legend's
    // Standard kind.
    QCOMPARE(g.blankKindAt(0, int(ValidationColumn::Standard)), std::optional<BlankKind>(BlankKind::Standard));
    QCOMPARE(g.blankKindAt(0, int(ValidationColumn::Organisation)), std::nullopt);
    QCOMPARE(v.status(), QStringLiteral("Check each organisation has a Standard"));

    // A fresh run starts counting at 0 again.
    sql::exec(lib.db, "DELETE FROM RingwellOrganisations WHERE FCC = 9");
    lib.f.prompts().clear();
    // Same validator, now with no fault: the count drops to 0 instead of keeping the earlier 1.
    v.validateOrganisations();
    QCOMPARE(v.count(LibraryCheck::OrganisationsWithoutStandard), 0);
    QCOMPARE(lib.f.prompts().texts(), QStringList{"Every record has a Standard"});
}

void TestLibraryValidation::twoStageButtonStopsOnFaults()
{
    SmallLibrary lib;
    lib.soundTest("NNY");
    lib.standard(7, 99, "Orphan"); // no organisation and no test
    LibraryValidator v(lib.f.library, lib.f.prompts());
    // Stage 1 finds standard 7 has no organisation, stops there and changes the button caption to
    // "Continue Validation".
    v.validateStandards();
    QCOMPARE(lib.f.prompts().texts(), QStringList{"1 Record(s) in error highlighted Red"});
    QCOMPARE(v.standardsCaption(), QStringLiteral("Continue Validation"));
    QCOMPARE(v.legend(), std::optional<BlankKind>(BlankKind::Organisation));
    lib.f.prompts().clear();
    v.validateStandards(); // stage 2
    QCOMPARE(v.status(), QStringLiteral("Check each standard has a Test"));
    QCOMPARE(v.standardsCaption(), QStringLiteral("Validate Standards"));
    QCOMPARE(v.count(LibraryCheck::StandardsWithoutTest), 1);
    QCOMPARE(v.legend(), std::optional<BlankKind>(BlankKind::TestIdentifier));

    // Without faults in stage 1 the second stage follows at once.
    SmallLibrary sound;
    sound.soundTest("NNY");
    LibraryValidator w(sound.f.library, sound.f.prompts());
    // validateTests is two-stage as well; with no fault in stage 1, a single call reports both
    // stages and leaves the caption at "Validate Tests".
    w.validateTests();
    QCOMPARE(sound.f.prompts().texts(), (QStringList{"Every record has a Standard", "Every record has a MovementFCC"}));
    QCOMPARE(w.testsCaption(), QStringLiteral("Validate Tests"));
}

void TestLibraryValidation::logicFindings_data()
{
    QTest::addColumn<int>("movements");                // NumberMovements
    QTest::addColumn<QList<int>>("numbers");           // movement numbers
    QTest::addColumn<QString>("codes");                // collectives
    QTest::addColumn<QStringList>("errors");

    // Each row expects the listed error texts in order; for example 10 declared against 9 movement
    // rows reports the shortfall.
    QTest::newRow("10 declared, 9 rows")
        << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << "NNNNNNNNN"
        << QStringList{"Number of Movement records for TestNumber 5 is wrong\r\n Should be 10 Only 9 found"};
    // The third movement carries number 4, so the message names 4 and says it should be 3.
    QTest::newRow("numbered 1, 2, 4") << 3 << QList<int>{1, 2, 4} << "NNN"
                                      << QStringList{"Movement number incorrect for test number 5\r\n movement "
                                                     "number 4\r\n Should be 3"};
    // These three rows set out the collective cases checked: "NNYYA" fails at movement 5, "NYN"
    // fails at 3, and eight codes with six Y fail on the count.
    QTest::newRow("N N Y Y A") << 5 << QList<int>{1, 2, 3, 4, 5} << "NNYYA"
                               << QStringList{"Movement Collective incorrect for test number 5\r\n movement number 5"};
    QTest::newRow("N Y N") << 3 << QList<int>{1, 2, 3} << "NYN"
                           << QStringList{"Movement Collective incorrect for test number 5\r\n movement number 3"};
    QTest::newRow("six collectives")
        << 8 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "NNYYYYYY"
        << QStringList{"Number of Collective movements is greater than 5 for test number 5"};
    // "NNNNNNNN" passes, and so does "NAAAAA", which has five collectives, one under the count
    // that fails.
    QTest::newRow("all N") << 8 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "NNNNNNNN" << QStringList{};
    QTest::newRow("five collectives") << 6 << QList<int>{1, 2, 3, 4, 5, 6} << "NAAAAA" << QStringList{};
}

void TestLibraryValidation::logicFindings()
{
    QFETCH(int, movements);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, codes);
    QFETCH(QStringList, errors);
    SmallLibrary lib;
    lib.organisation(1, "Club");
    lib.standard(2, 1, "Novice");
    // MaxScore is rows × 10 to match the default marks, e.g. 9 rows gives 90, so only the fault
    // each row sets up is reported.
    lib.test(5, 2, "N 1", movements, int(numbers.size()) * 10);
    for (int i = 0; i < numbers.size(); ++i)
        lib.movement(5, numbers.at(i), codes.mid(i, 1));
    LibraryValidator v(lib.f.library, lib.f.prompts());
    // One No per expected error keeps validation going past every question so all findings and the
    // summary get recorded.
    for (int i = 0; i < errors.size(); ++i)
        lib.f.prompts().reply(Button::No);
    v.validateLogic();
    QStringList expected;
    for (const QString &e : errors)
        expected << e + kStopQuestion;
    // The final summary is "Logic failed with n errors" when any error was found, or "Logic check
    // completed without (further) problems" when none was.
    expected << (errors.isEmpty() ? QStringLiteral("Logic check completed without (further) problems")
                                  : QStringLiteral("Logic failed with %1 errors").arg(errors.size()));
    QCOMPARE(lib.f.prompts().texts(), expected);
    QCOMPARE(v.count(LibraryCheck::Logic), int(errors.size()));
    if (!errors.isEmpty())
        QCOMPARE(lib.f.prompts().records().first().buttons, Button::Yes | Button::No | Button::Cancel);
}

void TestLibraryValidation::logicStopsAndContinuesAfterTheTest()
{
    SmallLibrary lib;
    lib.organisation(1, "Club");
    lib.standard(2, 1, "Novice");
    // Test 5 adds up to 20, not 25; test 6 is missing a movement.
    lib.test(5, 2, "A", 2, 25);
    lib.movement(5, 1);
    lib.movement(5, 2);
    lib.test(6, 2, "B", 2, 20);
    lib.movement(6, 1);
    LibraryValidator v(lib.f.library, lib.f.prompts());
    // Yes to test 5's MaxScore question (2 movements × 10 = 20 against the stored 25) stops the
    // run there.
    lib.f.prompts().reply(Button::Yes, "MaxScore Calculated 20 incorrect for test number 5\r\nValue stored in "
                                       "database is 25");
    v.validateLogic();
    // A stopped run leaves the caption at "Continue Logic Validate" and shows test 5's two
    // movement rows with every column.
    QCOMPARE(v.logicCaption(), QStringLiteral("Continue Logic Validate"));
    QVERIFY(v.gridShown());
    QCOMPARE(v.grid().rowCount(), 2); // the test's movements
    QCOMPARE(v.grid().shownColumns().size(), kValidationColumnCount);
    QCOMPARE(v.count(LibraryCheck::Logic), 1);

    lib.f.prompts().clear();
    lib.f.prompts().reply(Button::Yes, "Number of Movement records for TestNumber 6");
    v.validateLogic(); // goes on with test 6 and keeps counting
    QCOMPARE(v.count(LibraryCheck::Logic), 2);
    // Test 6's fault shows the test's own row, and the MoveFcc column is hidden.
    QCOMPARE(v.grid().rowCount(), 1); // the test's row
    QVERIFY(!v.grid().isShown(ValidationColumn::MoveFcc));

    lib.f.prompts().clear();
    v.validateLogic(); // nothing after test 6
    QCOMPARE(lib.f.prompts().texts(), QStringList{"Logic failed with 2 errors"});
    // Once no test is left, the summary is shown and the caption returns to "Validate Test Logic".
    QCOMPARE(v.logicCaption(), QStringLiteral("Validate Test Logic"));

    // A fresh run starts again at 0 and from the first test.
    lib.f.prompts().clear();
    // Two No replies let a fresh run go through both tests; the count is 2 again, not 4.
    lib.f.prompts().reply(Button::No).reply(Button::No);
    v.validateLogic();
    QCOMPARE(v.count(LibraryCheck::Logic), 2);
}

void TestLibraryValidation::logicCancelEndsWithoutSummary()
{
    SmallLibrary lib;
    lib.organisation(1, "Club");
    lib.standard(2, 1, "Novice");
    // Test 5 declares 3 movements but has 1, and test 6 has none, so the first question is asked
    // at test 5.
    lib.test(5, 2, "A", 3, 30);
    lib.movement(5, 1);
    lib.test(6, 2, "B", 3, 30);
    LibraryValidator v(lib.f.library, lib.f.prompts());
    // Cancel ends the run after the first question: no summary, no grid, and the caption
    // unchanged.
    lib.f.prompts().reply(Button::Cancel);
    v.validateLogic();
    QCOMPARE(lib.f.prompts().texts().size(), 1);
    QCOMPARE(v.logicCaption(), QStringLiteral("Validate Test Logic"));
    QVERIFY(!v.gridShown());
}

void TestLibraryValidation::validateAllOnASoundLibrary()
{
    SmallLibrary lib;
    lib.soundTest("NNNY");
    LibraryValidator v(lib.f.library, lib.f.prompts());
    // Running twice on one validator shows that lines and prompts do not pile up across runs.
    for (int run = 0; run < 2; ++run) {
        lib.f.prompts().clear();
        const QList<ValidationLine> lines = v.validateAll();
        // One line per LibraryCheck, in the order of starts below.
        QCOMPARE(lines.size(), kLibraryCheckCount);
        const QStringList starts = {"Check all Organisations have a Standard", "Check all Standards have an Organisation",
                                    "Check all Standards have a Test",         "Check all Tests have a Standard",
                                    "Check all Tests have a Movement",         "Check all Movements have a Test",
                                    "Check the logic of Tests and their Movements"};
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines.at(i).text, starts.at(i) + " returned 0 errors");
            QVERIFY(!lines.at(i).inError());
        }
        // A whole run with no faults produces only the single "Validation Completed" prompt.
        QCOMPARE(lib.f.prompts().texts(), QStringList{"Validation Completed"});
    }
    // The starter library is sound too.
    LibraryFolder starter;
    LibraryValidator s(starter.library, starter.prompts());
    for (const ValidationLine &line : s.validateAll())
        QVERIFY2(!line.inError(), qPrintable(line.text));
}

void TestLibraryValidation::validateAllCountsEachFault()
{
    SmallLibrary lib;
    lib.soundTest("NNY");
    lib.organisation(8, "Alone");        // organisation without standard
    // This one standard is counted by both standard checks, once each.
    lib.standard(7, 99, "Orphan");       // standard without organisation and without test
    // Test 11's single default movement matches its MaxScore 10, so only test 12 counts as a logic
    // error.
    lib.test(11, 98, "Lost", 1, 10);     // test without standard
    lib.movement(11, 1);
    lib.test(12, 2, "Empty", 2, 20);     // test without movements: also a logic error
    lib.movement(77, 1);                 // movement without test
    LibraryValidator v(lib.f.library, lib.f.prompts());
    const QList<ValidationLine> lines = v.validateAll();
    QList<int> counts;
    for (const ValidationLine &l : lines)
        counts << l.count;
    // Each of the seven checks finds exactly one fault.
    QCOMPARE(counts, (QList<int>{1, 1, 1, 1, 1, 1, 1}));
    QCOMPARE(lines.last().text, QStringLiteral("Check the logic of Tests and their Movements returned 1 errors"));
    QVERIFY(lines.last().inError());
    QCOMPARE(lib.f.prompts().texts(), QStringList{"Validation Completed"});
    // validateAll reports through its lines and one final prompt; it does not leave the grid
    // shown.
    QVERIFY(!v.gridShown());
}

void TestLibraryValidation::clickingALineRunsItsCheckAgain()
{
    SmallLibrary lib;
    lib.soundTest("NNY");
    lib.organisation(8, "Alone");
    LibraryValidator v(lib.f.library, lib.f.prompts());
    v.validateAll();
    lib.f.prompts().clear();
    // Rerunning a single check after validateAll shows its prompt and grid as if it had been run
    // on its own.
    v.rerun(LibraryCheck::OrganisationsWithoutStandard);
    QCOMPARE(lib.f.prompts().texts(), QStringList{"1 Record(s) in error highlighted Red"});
    QVERIFY(v.gridShown());
    QCOMPARE(v.count(LibraryCheck::OrganisationsWithoutStandard), 1);
}

void TestLibraryValidation::titleClickSortsThenReverses()
{
    SmallLibrary lib;
    lib.soundTest("NNY");
    // Standard 3 under organisation 1 has no tests; organisation 8 has no standard, which gives a
    // blank Standard cell.
    lib.standard(3, 1, "Advanced"); // a standard without tests
    lib.organisation(8, "Alone");
    LibraryValidator v(lib.f.library, lib.f.prompts());
    v.validateOrganisations();
    ValidationGridModel &g = v.grid();
    const int standard = int(ValidationColumn::Standard);
    // In the first, ascending order, the blank Standard cell is on row 0.
    QVERIFY(g.isBlank(0, ValidationColumn::Standard));
    g.sortByTitle(standard); // already ascending: now descending
    QCOMPARE(g.sortOrder(), Qt::DescendingOrder);
    // Descending puts "Novice" above "Advanced" and moves the blank cell to the last row.
    QCOMPARE(g.data(g.index(0, standard)).toString(), QStringLiteral("Novice"));
    QVERIFY(g.isBlank(g.rowCount() - 1, ValidationColumn::Standard));
    g.sortByTitle(standard);
    QCOMPARE(g.sortOrder(), Qt::AscendingOrder);
    QVERIFY(g.isBlank(0, ValidationColumn::Standard));
}

QTEST_GUILESS_MAIN(TestLibraryValidation)
#include "test_validation.moc"
