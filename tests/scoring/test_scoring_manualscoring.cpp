/*
 * Checks the ManualScoring grid, which loads every start of a show from its stored results and
 * class entries, takes typed edits through setCell, and writes and ranks the changed rows on
 * save(). init builds a library test "Prelim 7" and a show with classes "1" and "2" using it, with
 * two entries each; the grid itself is built lazily by grid() so a test can change the data first.
 * Questions are answered with ScriptedPrompts queued before each call, and cleanup fails the test
 * if a queued answer was never used. Saves are checked through the ClassRecords table, while tab
 * moves, cancel and close go through chooseTab, cancelChanges and mayClose. Inserted rows come
 * from newrecord::Form.
 */
#include "classrecordrules.h"
#include "formats.h"
#include "manualscoring.h"
#include "newrecordform.h"
#include "resultrow.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"
#include "testlibrarycompanion.h"

#include <QTest>

using namespace rw;
using namespace rw::test;
using manualscoring::Column;
using manualscoring::ManualScoring;

namespace {

// Date of the show and its classes. Expected messages format it as 15/06/25.
const QDate kDay(2025, 6, 15);

} // namespace

// One fixture per test: init and cleanup run around every private slot.
class TestManualScoring : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setUpHasAResultOrAnEntryPerStart();
    void setUpStopsWhenAClassOrTestIsMissing_data();
    void setUpStopsWhenAClassOrTestIsMissing();
    void valuesAreStoredAsTypedWithTheirSortPoints_data();
    void valuesAreStoredAsTypedWithTheirSortPoints();
    void aStatusCommandStoresNoPointsAndNoPlace();
    void nothingToSave_data();
    void nothingToSave();
    void equalResultsAreReportedAndKeepTheUserOnTheTabOnce();
    void editsAreRefusedOutsideTheirRange_data();
    void editsAreRefusedOutsideTheirRange();
    void cancellingTheSaveWritesNothing();
    void changesOnTwoTabsAreWrittenAndRankedTogether();
    void aRefusedRowLeavesEveryResultAsItWas();
    void classesOfTheSameIdentifierOnTwoDaysSaveApart();
    void cancelAsksThreeTimesBeforeRevertingTheGrid();
    void closingWithChangesAsks();
    void changingRiderDetailsReKeysTheResultInPlace();
    void changingDetailsOfAStartWithoutAResultChangesNothing();
    void aReKeyThatClashesChangesNothing();
    void insertNewRecordChecksItsBoxes_data();
    void insertNewRecordChecksItsBoxes();
    void insertNewRecordRefusesAStartAlreadyInTheClass();
    void insertNewRecordAsksAboutUnknownRegisterRows();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class1 = 0;
    qint64 m_class2 = 0;
    // Test number returned by the library when init creates "Prelim 7". It is 0 only if creation
    // failed.
    int m_test = 0;
    // Built on first use by grid(), after any data changes the test makes.
    std::unique_ptr<ManualScoring> m_grid;

    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }
    void addEntry(qint64 classFcc, int bridle, QVariantMap extra = {});
    ManualScoring &grid();
    int indexOf(const QString &horse);
    void key(const QString &horse, const QString &pct, const QString &total, const QString &collective);
    ManualScoring::SaveResult saveAnsweringOk();
    std::optional<ResultRow> stored(const QString &horse, const QString &identifier = QStringLiteral("1"));
    int resultCount();
};

// Creates a test under the first organisation that has a standard, then the show, the two classes
// using that test, and four entries. Later tests find these starts as Horse 1 to Horse 4.
void TestManualScoring::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    TestLibrary &lib = testLibraryOf(store());
    int standard = 0;
    for (const LibraryOrganisation &o : lib.organisations()) {
        const QList<LibraryStandard> standards = lib.standardsOf(o.fcc);
        if (!standards.isEmpty()) {
            standard = standards.first().standardFcc;
            break;
        }
    }
    // No standard in any organisation means no test can be created, so the fixture stops here.
    QVERIFY(standard != 0);
    LibraryTest t = lib.newTest(standard);
    t.testIdentifier = QStringLiteral("Prelim 7");
    t.releaseYear = 2024;
    t.maxScore = 250;
    // createTest returns an empty optional on failure, which value_or maps to 0 for the check
    // below.
    m_test = lib.createTest(t, 1).value_or(0);
    QVERIFY(m_test != 0);

    m_show = rows::addShow(store(), kDay, 2);
    m_class1 = rows::addClass(store(), m_show, kDay, QStringLiteral("1"), QStringLiteral("Prelim"), m_test);
    m_class2 = rows::addClass(store(), m_show, kDay, QStringLiteral("2"), QStringLiteral("Novice"), m_test);
    addEntry(m_class1, 1);
    addEntry(m_class1, 2);
    addEntry(m_class2, 3);
    addEntry(m_class2, 4);
}

// Checked before the grid and folder go away. The null guard covers a fixture that never got as
// far as creating the folder.
void TestManualScoring::cleanup()
{
    if (m_folder)
        QVERIFY2(prompts().scriptUsedUp(), "an answer was scripted but not asked for");
    m_grid.reset();
    m_folder.reset();
}

// Section "O" and rider first name "Ann" are defaults. insert replaces any key that extra also
// sets, so a caller can override them.
void TestManualScoring::addEntry(qint64 classFcc, int bridle, QVariantMap extra)
{
    QVariantMap row{{QStringLiteral("Section"), QStringLiteral("O")},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("Ann")}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    rows::addClassEntry(store(), m_show, classFcc, bridle, row);
}

// Builds and sets up the grid once per test. A set-up failure is recorded as a test failure, and
// the grid is still returned.
ManualScoring &TestManualScoring::grid()
{
    if (!m_grid) {
        m_grid = std::make_unique<ManualScoring>(store(), testLibraryOf(store()), m_show);
        if (!m_grid->setUp())
            QTest::qFail("set-up failed", __FILE__, __LINE__);
    }
    return *m_grid;
}

// Searches rows() rather than visibleRows(), so the index is valid across tabs. Returns the first
// match, or -1 if no row has that name.
int TestManualScoring::indexOf(const QString &horse)
{
    for (int i = 0; i < grid().rows().size(); ++i) {
        if (grid().rows()[i].horseName == horse)
            return i;
    }
    return -1;
}

// The QVERIFY calls return only from this helper, not from the calling test.
void TestManualScoring::key(const QString &horse, const QString &pct, const QString &total, const QString &collective)
{
    const int i = indexOf(horse);
    QVERIFY(i >= 0);
    QVERIFY(grid().setCell(i, Column::Percentage, pct));
    QVERIFY(grid().setCell(i, Column::Total, total));
    QVERIFY(grid().setCell(i, Column::Collective, collective));
}

// The first Ok answers the red-cells question and the second Ok the next question that save asks.
ManualScoring::SaveResult TestManualScoring::saveAnsweringOk()
{
    prompts().reply(Button::Ok, QStringLiteral("Any records with red cells")).reply(Button::Ok);
    return grid().save();
}

// Searches the show's stored results by horse and class identifier. The default "1" means class-2
// lookups must pass "2".
std::optional<ResultRow> TestManualScoring::stored(const QString &horse, const QString &identifier)
{
    for (const ResultRow &r : ResultRow::ofShow(store().db(), m_show)) {
        if (r.horseName == horse && r.classIdentifier == identifier)
            return r;
    }
    return std::nullopt;
}

// Counts the whole ClassRecords table, which holds only this show's results in these tests.
int TestManualScoring::resultCount()
{
    return sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM ClassRecords")).toInt();
}

// Checks that set-up shows one row per start. A start with a stored result appears once, from the
// result; horses named Tea or Withdrawn are not shown, while a rider named Tea is.
void TestManualScoring::setUpHasAResultOrAnEntryPerStart()
{
    // A scored start comes from its result, not a second time from its entry;
    // breaks and withdrawn slots are no starts, a rider called Tea is.
    rows::addResult(store(), m_show, kDay, QStringLiteral("1"), QStringLiteral("Horse 1"), QStringLiteral("O"));
    // No WHERE clause is needed, since this is the only result: it moves Horse 1's result onto
    // class 1, bridle 1, the same start as the first entry.
    sql::exec(store().db(), QStringLiteral("UPDATE ClassRecords SET BridleNumber = 1, ClassFCC = ?"), {m_class1});
    addEntry(m_class1, 5, {{QStringLiteral("HorseName"), QStringLiteral("Tea")}});
    addEntry(m_class1, 6, {{QStringLiteral("HorseName"), QStringLiteral("Withdrawn")}});
    addEntry(m_class1, 7, {{QStringLiteral("RiderFirstName"), QStringLiteral("Tea")}});

    // One tab per class in the show, and the first class is current.
    QCOMPARE(grid().classes().size(), 2);
    QCOMPARE(grid().currentClass()->classFcc, m_class1);
    QStringList horses;
    for (int i : grid().visibleRows())
        horses << grid().row(i).horseName;
    QCOMPARE(horses, (QStringList{"Horse 1", "Horse 2", "Horse 7"})); // by rider surname: "Rider", "Rider 2", ...
    const WorkingRecord &fromEntry = grid().row(indexOf(QStringLiteral("Horse 2")));
    QCOMPARE(fromEntry.classTestIdentifier, QStringLiteral("Prelim 7"));
    QCOMPARE(fromEntry.classTestYear, 2024);
    QCOMPARE(fromEntry.percentage, 0.0);
    QVERIFY(!fromEntry.changed);
    // Horse 1's percentage comes from its stored result, while rows from entries start at 0 and
    // are not marked changed.
    QCOMPARE(grid().row(indexOf(QStringLiteral("Horse 1"))).percentage, 66.5);
    QVERIFY(!grid().hasUnsavedChanges());
}

// Each row breaks one link: an entry pointing at a missing class, or a class pointing at a missing
// test.
void TestManualScoring::setUpStopsWhenAClassOrTestIsMissing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("class") << "UPDATE ShowClassEntries SET ClassFCC = 999 WHERE BridleNumber = 1"
                           << "Failed to find Class Record for FCC 999";
    QTest::newRow("test") << "UPDATE Classes SET TestNumber = 9999 WHERE Identifier = '2'"
                          << "Failed to find Test Record for Test Number 9999";
}

void TestManualScoring::setUpStopsWhenAClassOrTestIsMissing()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    sql::exec(store().db(), change);
    // A local grid is used because grid() would treat this expected set-up failure as a test
    // failure.
    ManualScoring g(store(), testLibraryOf(store()), m_show);
    QVERIFY(!g.setUp());
    QCOMPARE(prompts().lastText(), message);
}

// The expected sort points fit the percentage rounded to two places times 1,000,000 plus
// collectives: 68.456 → 68.46 → 68460000 + 64.5 = 68460064.5, and 68.455 rounds up to the same
// 68.46.
void TestManualScoring::valuesAreStoredAsTypedWithTheirSortPoints_data()
{
    QTest::addColumn<QString>("pct");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("collective");
    QTest::addColumn<double>("sortPoints");
    QTest::newRow("three decimals") << "68.456" << "246.5" << "64.5" << 68460064.5;
    QTest::newRow("a half rounds up") << "68.455" << "246" << "60" << 68460060.0;
    QTest::newRow("no collectives") << "70" << "175" << "" << 70000000.0;
}

void TestManualScoring::valuesAreStoredAsTypedWithTheirSortPoints()
{
    QFETCH(QString, pct);
    QFETCH(QString, total);
    QFETCH(QString, collective);
    QFETCH(double, sortPoints);
    key(QStringLiteral("Horse 1"), pct, total, collective);
    QCOMPARE(saveAnsweringOk().saved, ManualScoring::Saved::Done);

    const auto r = stored(QStringLiteral("Horse 1"));
    QVERIFY(r);
    // The stored values equal the typed text, unrounded; only sortPoints is rounded.
    QCOMPARE(r->percentage, pct.toDouble());
    QCOMPARE(r->totalPoints, total.toDouble());
    QCOMPARE(r->collectivePoints, collective.toDouble());
    QCOMPARE(r->sortPoints, sortPoints);
    QCOMPARE(r->ranking, 1);
    QCOMPARE(r->classFcc, m_class1);
    QCOMPARE(r->classTestIdentifier, QStringLiteral("Prelim 7"));
    // Only Horse 1 was keyed, so Horse 2's start has no row written.
    QCOMPARE(resultCount(), 1); // the unscored start is not written
    QVERIFY(prompts().texts().contains(QStringLiteral("Results ranked")));
    QVERIFY(!grid().hasUnsavedChanges());
}

// A start marked Withdrawn is stored with "Withdrawn" as its info, zero points, zero sort points
// and ranking 0. Horse 1 therefore ranks first even though Horse 2 has the higher percentage.
void TestManualScoring::aStatusCommandStoresNoPointsAndNoPlace()
{
    key(QStringLiteral("Horse 1"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    key(QStringLiteral("Horse 2"), QStringLiteral("70"), QStringLiteral("210"), QStringLiteral("62"));
    grid().markStatus(indexOf(QStringLiteral("Horse 2")), manualscoring::Status::Withdrawn);
    QCOMPARE(saveAnsweringOk().saved, ManualScoring::Saved::Done);

    const auto withdrawn = stored(QStringLiteral("Horse 2"));
    QVERIFY(withdrawn);
    QCOMPARE(withdrawn->info, QStringLiteral("Withdrawn"));
    QCOMPARE(withdrawn->percentage, 0.0);
    QCOMPARE(withdrawn->totalPoints, 0.0);
    QCOMPARE(withdrawn->collectivePoints, 0.0);
    QCOMPARE(withdrawn->sortPoints, 0.0);
    QCOMPARE(withdrawn->ranking, 0);
    QCOMPARE(stored(QStringLiteral("Horse 1"))->ranking, 1);
}

// With no edit, save reports kNothingChanged. With only a total of 0 typed, save asks two
// questions and then reports kNothingTaken. Neither case writes a row.
void TestManualScoring::nothingToSave_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing changed") << false << manualscoring::kNothingChanged;
    QTest::newRow("only a total of 0") << true << manualscoring::kNothingTaken;
}

void TestManualScoring::nothingToSave()
{
    QFETCH(bool, edit);
    QFETCH(QString, message);
    if (edit) {
        QVERIFY(grid().setCell(indexOf(QStringLiteral("Horse 1")), Column::Total, QStringLiteral("0")));
        prompts().reply(Button::Ok).reply(Button::Ok);
    }
    grid().save();
    QCOMPARE(prompts().lastText(), message);
    QCOMPARE(resultCount(), 0);
}

// Both rows have 68.75 and collectives of 62, so both get sort points 68750062 and share rank 1
// even though their totals differ.
void TestManualScoring::equalResultsAreReportedAndKeepTheUserOnTheTabOnce()
{
    key(QStringLiteral("Horse 1"), QStringLiteral("68.75"), QStringLiteral("200"), QStringLiteral("62"));
    key(QStringLiteral("Horse 2"), QStringLiteral("68.75"), QStringLiteral("201"), QStringLiteral("62"));

    // The two answers are for the save that chooseTab runs before leaving the tab.
    prompts().reply(Button::Ok).reply(Button::Ok);
    // After a save that finds equal places, kEqualRanking is shown and the grid stays on class 1.
    QVERIFY(!grid().chooseTab(1)); // the save finds equal places: stay
    QVERIFY(prompts().texts().contains(manualscoring::kEqualRanking));
    QCOMPARE(grid().currentClass()->classFcc, m_class1);
    QCOMPARE(stored(QStringLiteral("Horse 1"))->ranking, 1);
    QCOMPARE(stored(QStringLiteral("Horse 2"))->ranking, 1);

    // Nothing is unsaved now, so the same click moves to class 2.
    QVERIFY(grid().chooseTab(1)); // the next click moves
    QCOMPARE(grid().currentClass()->classFcc, m_class2);
}

// Each row types a value just outside its column's range, with the exact message expected.
void TestManualScoring::editsAreRefusedOutsideTheirRange_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("percentage above 100")
        << int(Column::Percentage) << "100.5" << "Percentage entered: '100.5' cannot be greater than 100";
    QTest::newRow("negative total") << int(Column::Total) << "-1" << "Total Points must be 0 or more";
    QTest::newRow("negative collectives") << int(Column::Collective) << "-0.5" << "Collectives must be 0 or more";
    QTest::newRow("negative penalty") << int(Column::Penalty) << "-2" << "Penalty Points must be 0 or more";
    QTest::newRow("a time that is none") << int(Column::StartTime) << "25:70" << "Time entered is not valid";
}

void TestManualScoring::editsAreRefusedOutsideTheirRange()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const int i = indexOf(QStringLiteral("Horse 1"));
    // A refused edit shows its message, leaves the row unchanged and does not mark the grid as
    // changed.
    QVERIFY(!grid().setCell(i, Column(column), text));
    QCOMPARE(prompts().lastText(), message);
    QVERIFY(!grid().row(i).changed);
    QVERIFY(!grid().hasUnsavedChanges());
    // 100 itself is accepted, so the percentage limit is inclusive.
    QVERIFY(grid().setCell(i, Column::Percentage, QStringLiteral("100")));
}

// Cancel at the red-cells question stops the save, writes nothing and keeps the edits. Cancel at
// the collectives question, after Ok at red cells, does the same.
void TestManualScoring::cancellingTheSaveWritesNothing()
{
    key(QStringLiteral("Horse 1"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    prompts().reply(Button::Cancel, manualscoring::kRedCellsQuestion);
    QCOMPARE(grid().save().saved, ManualScoring::Saved::Cancelled);
    QCOMPARE(resultCount(), 0);
    QVERIFY(grid().hasUnsavedChanges());

    prompts().reply(Button::Ok).reply(Button::Cancel, manualscoring::kCollectivesQuestion);
    QCOMPARE(grid().save().saved, ManualScoring::Saved::Cancelled);
    QCOMPARE(resultCount(), 0);
}

// Cancel at the save that the tab change triggers still lets the tab move, and the class-1 edit
// stays unsaved. The later save writes both tabs and ranks each class separately, so each row
// ranks 1.
void TestManualScoring::changesOnTwoTabsAreWrittenAndRankedTogether()
{
    key(QStringLiteral("Horse 1"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    prompts().reply(Button::Cancel); // the save before the tab moves
    QVERIFY(grid().chooseTab(1));
    key(QStringLiteral("Horse 3"), QStringLiteral("71"), QStringLiteral("220"), QStringLiteral("64"));
    QCOMPARE(saveAnsweringOk().saved, ManualScoring::Saved::Done);

    QCOMPARE(stored(QStringLiteral("Horse 1"), QStringLiteral("1"))->ranking, 1);
    QCOMPARE(stored(QStringLiteral("Horse 3"), QStringLiteral("2"))->ranking, 1);
    QCOMPARE(grid().currentClass()->classFcc, m_class2);
}

// One row that cannot be written makes save return Failed and leaves every stored result as
// before. Only Kept's original row exists, still at 66.5, and the grid still has unsaved changes.
void TestManualScoring::aRefusedRowLeavesEveryResultAsItWas()
{
    rows::addResult(store(), m_show, kDay, QStringLiteral("1"), QStringLiteral("Kept"), QStringLiteral("O"));
    key(QStringLiteral("Horse 1"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    key(QStringLiteral("Horse 2"), QStringLiteral("66"), QStringLiteral("201"), QStringLiteral("61"));
    key(QStringLiteral("Kept"), QStringLiteral("67"), QStringLiteral("202"), QStringLiteral("62"));
    // The third start's governing-body number is longer than its field.
    WorkingRecord tooLong = grid().row(indexOf(QStringLiteral("Horse 3")));
    tooLong.classFcc = m_class1;
    tooLong.horseName = QStringLiteral("Zz refused");
    tooLong.riderSurname = QStringLiteral("Zz");
    // 30 digits is more than the rider number field holds, which is what the save refuses.
    tooLong.riderBDNumber = QString(30, QLatin1Char('9'));
    tooLong.percentage = 70;
    tooLong.totalPoints = 210;
    grid().addRow(tooLong);

    QCOMPARE(saveAnsweringOk().saved, ManualScoring::Saved::Failed);
    QCOMPARE(resultCount(), 1);
    QCOMPARE(stored(QStringLiteral("Kept"))->percentage, 66.5);
    QVERIFY(grid().hasUnsavedChanges());
}

// A second class "1" on the next day, with the choose-your-own test number. It gets its own tab,
// and its rows are saved under its own date and key rather than merged with class "1" on the first
// day.
void TestManualScoring::classesOfTheSameIdentifierOnTwoDaysSaveApart()
{
    const qint64 nextDay = rows::addClass(store(), m_show, kDay.addDays(1), QStringLiteral("1"),
                                          QStringLiteral("Own test"), kChooseYourOwnTestNumber);
    addEntry(nextDay, 8);
    QCOMPARE(grid().classes().size(), 3);
    const WorkingRecord &own = grid().row(indexOf(QStringLiteral("Horse 8")));
    // The choose-your-own test is shown with standard "Choose Your Own", identifier "Test" and
    // year 0.
    QCOMPARE(own.classTestStandard, QStringLiteral("Choose Your Own"));
    QCOMPARE(own.classTestIdentifier, QStringLiteral("Test"));
    QCOMPARE(own.classTestYear, 0);

    QVERIFY(grid().chooseTab(2));
    QCOMPARE(grid().currentClass()->classFcc, nextDay);
    // Only Horse 8 is visible, so rows of the same identifier on the first day are kept off this
    // tab.
    QCOMPARE(grid().visibleRows().size(), 1);
    key(QStringLiteral("Horse 8"), QStringLiteral("64"), QStringLiteral("190"), QStringLiteral("58"));
    QCOMPARE(saveAnsweringOk().saved, ManualScoring::Saved::Done);

    const auto r = stored(QStringLiteral("Horse 8"));
    QVERIFY(r);
    QCOMPARE(r->classDate, kDay.addDays(1));
    QCOMPARE(r->classFcc, nextDay);
    QCOMPARE(r->ranking, 1);
    QCOMPARE(grid().currentClass()->classFcc, nextDay);
}

// cancelChanges asks three questions in turn. The first attempt answers No at the third, "Please
// note", so nothing is reverted. The second answers all three, which restores the grid to the
// loaded values and writes nothing.
void TestManualScoring::cancelAsksThreeTimesBeforeRevertingTheGrid()
{
    key(QStringLiteral("Horse 1"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    prompts().reply(Button::Yes).reply(Button::Ok).reply(Button::No, QStringLiteral("Please note"));
    QVERIFY(!grid().cancelChanges());
    QVERIFY(grid().hasUnsavedChanges());

    prompts().reply(Button::Yes, manualscoring::kCancelQuestion1)
        .reply(Button::Ok, manualscoring::kCancelQuestion2)
        .reply(Button::Yes, manualscoring::kCancelQuestion3);
    QVERIFY(grid().cancelChanges());
    QVERIFY(!grid().hasUnsavedChanges());
    QCOMPARE(grid().row(indexOf(QStringLiteral("Horse 1"))).percentage, 0.0);
    QCOMPARE(resultCount(), 0);
}

// mayClose allows closing without a question when there are no changes. With changes it asks
// kCloseQuestion, and only Yes lets the grid close.
void TestManualScoring::closingWithChangesAsks()
{
    QVERIFY(grid().mayClose());
    key(QStringLiteral("Horse 1"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    prompts().reply(Button::No, manualscoring::kCloseQuestion);
    QVERIFY(!grid().mayClose());
    prompts().reply(Button::Yes);
    QVERIFY(grid().mayClose());
}

// Changing the rider of a saved start updates the stored result in place. The key, row count and
// fields set outside the grid are kept, and the grid row shows the new rider details, including
// the rider number.
void TestManualScoring::changingRiderDetailsReKeysTheResultInPlace()
{
    key(QStringLiteral("Horse 1"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    saveAnsweringOk();
    const auto before = stored(QStringLiteral("Horse 1"));
    QVERIFY(before);
    // The judge score and TQName are set directly in the table, so a check can show that the
    // rename kept them.
    sql::exec(store().db(), QStringLiteral("UPDATE ClassRecords SET Judge1Score = 199.5, TQName = 'Blues'"));

    RiderRow details;
    details.firstName = QStringLiteral("Sean");
    details.surname = QStringLiteral("O'Brien");
    details.bdNumber = QStringLiteral("BD77");
    const int i = indexOf(QStringLiteral("Horse 1"));
    QCOMPARE(grid().changeRider(i, details), Outcome::Done);

    const auto after = stored(QStringLiteral("Horse 1"));
    QVERIFY(after);
    QCOMPARE(after->riderSurname, QStringLiteral("O'Brien"));
    QCOMPARE(after->riderFirstName, QStringLiteral("Sean"));
    QCOMPARE(after->classEntriesFcc, before->classEntriesFcc);
    QCOMPARE(after->judges[0].score, 199.5);
    QCOMPARE(after->tqName, QStringLiteral("Blues"));
    QCOMPARE(resultCount(), 1);
    QCOMPARE(grid().row(i).riderSurname, QStringLiteral("O'Brien"));
    QCOMPARE(grid().row(i).riderBDNumber, QStringLiteral("BD77"));
}

// Horse 2 has an entry but no stored result, so the change is refused. The message lists the key
// fields that were looked up, and both the grid and the table stay unchanged.
void TestManualScoring::changingDetailsOfAStartWithoutAResultChangesNothing()
{
    const int i = indexOf(QStringLiteral("Horse 2"));
    RiderRow details;
    details.firstName = QStringLiteral("Sean");
    details.surname = QStringLiteral("O'Brien");
    QCOMPARE(grid().changeRider(i, details), Outcome::Refused);
    // %1 is filled with the class's test number.
    const QString expected = QStringLiteral("No Class Entry record for \r\nClassDate: 15/06/25\r\nClass Identifier: 1\r\n"
                                            "Class test number: %1\r\nHorse: Horse 2\r\nRider Surname: Rider 2\r\n"
                                            "Rider Firstname: Ann")
                                 .arg(m_test);
    QCOMPARE(prompts().lastText(), expected);
    QCOMPARE(grid().row(i).riderSurname, QStringLiteral("Rider 2"));
    QCOMPARE(resultCount(), 0);
}

// Renaming Horse 9 to the horse name of an existing result is refused with kKeyViolation. Both
// stored results and the grid row are left as they were.
void TestManualScoring::aReKeyThatClashesChangesNothing()
{
    rows::addResult(store(), m_show, kDay, QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("O"));
    // Gives the "Other" result the same test number as the class, so the two results differ only
    // in the fields set below.
    sql::exec(store().db(), QStringLiteral("UPDATE ClassRecords SET ClassTestNumber = ?"), {m_test});
    addEntry(m_class1, 9, {{QStringLiteral("RiderSurname"), QStringLiteral("Rider")},
                           {QStringLiteral("RiderFirstName"), QStringLiteral("A")}});
    key(QStringLiteral("Horse 9"), QStringLiteral("65"), QStringLiteral("200"), QStringLiteral("60"));
    saveAnsweringOk();
    // Clears the save's messages, so the check below sees only the rename's messages.
    prompts().clear();

    HorseRow details;
    details.horseName = QStringLiteral("Other");
    const int i = indexOf(QStringLiteral("Horse 9"));
    QCOMPARE(grid().changeHorse(i, details), Outcome::Refused);
    QVERIFY(prompts().texts().contains(rowrules::kKeyViolation));
    QVERIFY(stored(QStringLiteral("Horse 9")));
    QCOMPARE(stored(QStringLiteral("Other"))->percentage, 66.5);
    QCOMPARE(grid().row(i).horseName, QStringLiteral("Horse 9"));
    QCOMPARE(resultCount(), 2);
}

// Each row puts one bad value into an otherwise valid insert form. Some fields show their own
// message before the kErrors summary, while others show only the summary.
void TestManualScoring::insertNewRecordChecksItsBoxes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    using F = newrecord::Field;
    const QString errors = newrecord::kErrors;
    QTest::newRow("37-character horse")
        << int(F::HorseName) << QString(37, QLatin1Char('H'))
        << QStringList{"Horse Name must be equal to, or less than, 36 characters", errors};
    QTest::newRow("no first name") << int(F::RiderFirstName) << ""
                                   << QStringList{"Rider Firstname must contain a value", errors};
    QTest::newRow("bridle 1000") << int(F::BridleNumber) << "1000" << QStringList{errors};
    QTest::newRow("bridle 0") << int(F::BridleNumber) << "0" << QStringList{errors};
    QTest::newRow("percentage 100.5")
        << int(F::Percentage) << "100.5"
        << QStringList{"Percentage entered: '100.5' cannot be greater than 100", errors};
    QTest::newRow("total not a number") << int(F::TotalPoints) << "1.2.3" << QStringList{errors};
    QTest::newRow("negative penalty") << int(F::PenaltyPoints) << "-1"
                                      << QStringList{"Penalty Points must be 0 or more", errors};
    QTest::newRow("class ranking not whole") << int(F::ClassRanking) << "1.5" << QStringList{errors};
}

void TestManualScoring::insertNewRecordChecksItsBoxes()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    using F = newrecord::Field;
    // These values make a valid form. Only the field under test is then overwritten.
    newrecord::Form form;
    form.setText(F::BridleNumber, QStringLiteral("12"));
    form.setText(F::HorseName, QStringLiteral("Newcomer"));
    form.setText(F::RiderSurname, QStringLiteral("New"));
    form.setText(F::RiderFirstName, QStringLiteral("Nia"));
    form.setText(F::Section, QStringLiteral("O"));
    form.setText(F::Percentage, QStringLiteral("66"));
    form.setText(F(field), text);
    QVERIFY(!form.accept(grid(), prompts()));
    QCOMPARE(prompts().texts(), messages);
    // Exactly the overwritten field is marked invalid, and a refused form adds no row to the
    // grid's four.
    QCOMPARE(form.invalid(), QSet<F>{F(field)});
    QCOMPARE(grid().rows().size(), 4);
}

// Horse 2 with rider "Rider 2, Ann" is already a start in the current class, so accept shows
// kResultKeyClash followed by kKeyViolation.
void TestManualScoring::insertNewRecordRefusesAStartAlreadyInTheClass()
{
    using F = newrecord::Field;
    newrecord::Form form;
    form.setText(F::HorseName, QStringLiteral("Horse 2"));
    form.setText(F::RiderSurname, QStringLiteral("Rider 2"));
    form.setText(F::RiderFirstName, QStringLiteral("Ann"));
    form.setText(F::Section, QStringLiteral("O"));
    QVERIFY(!form.accept(grid(), prompts()));
    QCOMPARE(prompts().texts(), (QStringList{classrecordrules::kResultKeyClash, rowrules::kKeyViolation}));
}

// Inserting a horse found in the Horses table with a rider that is not in the register asks about
// the rider. No refuses the row. Yes builds the row with the horse's key, rider key 0 and the
// current class, which save then writes.
void TestManualScoring::insertNewRecordAsksAboutUnknownRegisterRows()
{
    using F = newrecord::Field;
    // The horse is inserted straight into the table, so its key can be compared with horseIndex.
    const qint64 horse = sql::insertRow(store().db(), QStringLiteral("Horses"),
                                        {{QStringLiteral("HorseName"), QStringLiteral("Known")},
                                         {QStringLiteral("HorseBDNumber"), QString()},
                                         {QStringLiteral("HorsePassportNumber"), QString()}});
    newrecord::Form form;
    form.setText(F::HorseName, QStringLiteral("Known"));
    form.setText(F::RiderSurname, QStringLiteral("O'Brien"));
    form.setText(F::RiderFirstName, QStringLiteral("Sean"));
    form.setText(F::Section, QStringLiteral("R"));
    form.setText(F::Percentage, QStringLiteral("64.5"));
    form.setText(F::TotalPoints, QStringLiteral("180"));

    prompts().reply(Button::No, QStringLiteral("No exact match on the Rider Database"));
    QVERIFY(!form.accept(grid(), prompts()));

    prompts().reply(Button::Yes, QStringLiteral("No exact match on the Rider Database"));
    const auto row = form.accept(grid(), prompts());
    QVERIFY(row);
    QCOMPARE(row->horseIndex, horse);
    QCOMPARE(row->riderIndex, 0);
    QCOMPARE(row->classFcc, m_class1);
    QCOMPARE(row->percentage, 64.5);
    // addRow returns the index of the added row, and the row is marked changed so that save writes
    // it.
    const int i = grid().addRow(*row);
    QVERIFY(grid().row(i).changed);
    QCOMPARE(saveAnsweringOk().saved, ManualScoring::Saved::Done);
    QCOMPARE(stored(QStringLiteral("Known"))->riderSurname, QStringLiteral("O'Brien"));
}

QTEST_GUILESS_MAIN(TestManualScoring)
#include "test_scoring_manualscoring.moc"
