/*
 * Tests ScoringChoice, which turns a data store's classes in a date range into picker rows,
 * refuses rows whose class and test are already open as score sheets, and builds the scoring
 * context for a chosen class. Each test function starts with a fresh TestDataFolder opened by
 * init, a FakeTests library holding tests 101 to 103, an empty OpenScoreSheets and one show on the
 * first day. Any prompt raised is captured in the folder's prompt record and checked for its text
 * and kind. ScriptedPicker lets run be driven end to end, and the last test reads the real test
 * library through LibraryTestReader.
 */
#include "openscoresheets.h"
#include "scoringchoice.h"
#include "rowbuilders.h"
#include "testdatafolder.h"
#include "testlibrary.h"
#include "testlibrarycompanion.h"

#include <QMap>
#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// The test library as the class choice reads it.
class FakeTests : public TestReader {
public:
    // Builds one library entry keyed by test number, always under organisation 7 and standard 11;
    // QMap::insert replaces an entry already held under the same number.
    void add(int number, const QString &standard, const QString &identifier)
    {
        TestWithStandard t;
        t.organisation = {7, QStringLiteral("Riding Club"), 1, 0};
        t.standard = {11, 7, standard, 2, QStringLiteral("v2")};
        t.test.testNumber = number;
        t.test.testIdentifier = identifier;
        t.test.releaseYear = 2024;
        t.test.numberMovements = 18;
        t.test.maxScore = 240;
        t.test.minutes = 6;
        m_tests.insert(number, t);
    }
    // Unknown numbers give nullopt, which missingTestStopsTheChoice relies on with test 555.
    std::optional<TestWithStandard> testWithStandard(int number) const override
    {
        if (!m_tests.contains(number))
            return std::nullopt;
        return m_tests.value(number);
    }

private:
    QMap<int, TestWithStandard> m_tests;
};

// Stands in for the picker window: settles on one row (by its position)
// through the picker's rule, or cancels.
class ScriptedPicker : public ShowClassPickerView {
public:
    // Index into the rows passed to pickClass; a negative value makes pickClass return nullopt
    // without calling the rule.
    int row = -1; // -1: cancel
    // Keeps the last rows offered, even when cancelling, so a test can count what the picker was
    // shown.
    QList<PickerRow> shown;
    std::optional<PickedClass> pickClass(const QList<PickerRow> &rows, const RowRule &choose) override
    {
        shown = rows;
        if (row < 0)
            return std::nullopt;
        // The row must lie inside rows, because at() is not range-checked in release builds; the
        // picker's rule may still refuse the row and return nullopt.
        return choose(rows.at(row));
    }
};

const QDate kDay1(2025, 6, 14);
const QDate kDay2(2025, 6, 15);

// Flattens each row to identifier|description|testNumber, so a single list comparison checks both
// content and order; the empty leading row appears as "||0".
QStringList describe(const QList<PickerRow> &rows)
{
    QStringList out;
    for (const PickerRow &r : rows)
        out << QStringLiteral("%1|%2|%3").arg(r.identifier, r.description).arg(r.testNumber);
    return out;
}

} // namespace

class TestScoringChoice : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersClassesOfTheRangeInTableOrder();
    void todayOffersClassesOfEveryShow();
    void noQualifyingClassWarns();
    void chooseYourOwnClassGivesOneRowPerRequestedTest();
    void chooseYourOwnClassWithoutEntriesWarns();
    void alreadyBeingScoredIsDecidedByClassKeyAndTest();
    void pickedDescriptionAndColour();
    void vanishedClassIsRefusedByThePicker();
    void judgeCompleteness_data();
    void judgeCompleteness();
    void incompleteJudgesStopTheChoice();
    void missingTestStopsTheChoice();
    void classOutsideTheRangeIsNotFound();
    void contextCarriesTestClassJudgesAndCounts();
    void cancellingThePickerEndsQuietly();
    void libraryReadJoinsTestStandardAndOrganisation();

private:
    // Recreated in init and reset in cleanup, so every test function sees an empty store and an
    // empty prompt record.
    std::unique_ptr<TestDataFolder> m_folder;
    FakeTests m_tests;
    OpenScoreSheets m_sheets;
    qint64 m_show = 0;

    // Valid only between init and cleanup, while m_folder holds a folder.
    DataStore &store() { return *m_folder->store; }
    // A new ScoringChoice is built for each call, over the same store, fake library and sheet list
    // held by this object.
    ScoringChoice choice() { return ScoringChoice(store(), m_tests, m_sheets); }
};

void TestScoringChoice::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    // QTest runs every slot on the same object, so the members are reassigned here to drop what
    // earlier tests added.
    m_tests = FakeTests();
    m_tests.add(101, QStringLiteral("Prelim"), QStringLiteral("P2"));
    m_tests.add(102, QStringLiteral("Novice"), QStringLiteral("N24"));
    m_tests.add(103, QStringLiteral("Elementary"), QStringLiteral("E50"));
    m_sheets = OpenScoreSheets();
    // m_show is the show that most tests attach their classes to.
    m_show = rows::addShow(store(), kDay1, 2);
}

void TestScoringChoice::cleanup()
{
    m_folder.reset();
}

// Classes are added out of order; the expected rows come back by date and then by identifier.
// Classes with an empty or whitespace description are left out, as is the class dated after the
// range.
void TestScoringChoice::offersClassesOfTheRangeInTableOrder()
{
    rows::addClass(store(), m_show, kDay2, QStringLiteral("01"), QStringLiteral("Prelim 2 day two"), 101);
    rows::addClass(store(), m_show, kDay1, QStringLiteral("02"), QStringLiteral("Novice 24"), 102);
    rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101);
    rows::addClass(store(), m_show, kDay1, QStringLiteral("03"), QString(), 103);           // no description
    rows::addClass(store(), m_show, kDay1, QStringLiteral("04"), QStringLiteral("  "), 103); // blank
    rows::addClass(store(), m_show, kDay2.addDays(1), QStringLiteral("01"), QStringLiteral("Later"), 101);

    // The range runs from kDay1 to kDay2, with both days included.
    const auto rows = choice().pickerRows({kDay1, kDay2});
    QVERIFY(rows);
    QCOMPARE(describe(*rows), QStringList({QStringLiteral("||0"), QStringLiteral("01|Prelim 2|101"),
                                           QStringLiteral("02|Novice 24|102"),
                                           QStringLiteral("01|Prelim 2 day two|101")}));
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestScoringChoice::todayOffersClassesOfEveryShow()
{
    const qint64 other = rows::addShow(store(), kDay2, 1);
    rows::addClass(store(), m_show, kDay2, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101);
    rows::addClass(store(), other, kDay2, QStringLiteral("05"), QStringLiteral("Novice 24"), 102);

    // A single-day range takes classes from every show on that day: one empty row plus one class
    // from each show gives 3 rows.
    const auto rows = choice().pickerRows(ScoringRange::forDay(kDay2));
    QVERIFY(rows);
    QCOMPARE(rows->size(), 3);
    QCOMPARE(rows->at(2).identifier, QStringLiteral("05"));
}

void TestScoringChoice::noQualifyingClassWarns()
{
    // The only class has no description, so nothing qualifies and pickerRows returns nullopt with
    // a single warning.
    rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QString(), 101);
    QVERIFY(!choice().pickerRows(ScoringRange::forDay(kDay1)));
    QCOMPARE(m_folder->prompts.records().size(), 1);
    QCOMPARE(m_folder->prompts.records().at(0).kind, MessageKind::Warning);
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("No classes allocated for today"));
}

void TestScoringChoice::chooseYourOwnClassGivesOneRowPerRequestedTest()
{
    const qint64 pyo = rows::addClass(store(), m_show, kDay1, QStringLiteral("07"), QStringLiteral("Choose"),
                                      kChooseYourOwnTestNumber);
    // Three tests asked for; the first entry of each (by Lorry, then bridle
    // number) names the row. Breaks and withdrawn slots are not riders.
    rows::addClassEntry(store(), m_show, pyo, 12, {{"Lorry", "102"}, {"Info", "Novice 24b"}});
    // Bridle 4 sorts before bridle 12 within Lorry 102, so "Novice 24a" rather than "Novice 24b"
    // names the 102 row.
    rows::addClassEntry(store(), m_show, pyo, 4, {{"Lorry", "102"}, {"Info", "Novice 24a"}});
    rows::addClassEntry(store(), m_show, pyo, 9, {{"Lorry", "101"}, {"Info", "Prelim 2"}});
    rows::addClassEntry(store(), m_show, pyo, 3, {{"Lorry", "103"}, {"Info", "Elem 50"}});
    rows::addClassEntry(store(), m_show, pyo, 90, {{"Lorry", "100"}, {"HorseName", "Tea"}, {"Info", "Break"}});
    rows::addClassEntry(store(), m_show, pyo, 91, {{"Lorry", "99"}, {"HorseName", "Withdrawn"}});
    rows::addClassEntry(store(), m_show, pyo, 92, {{"Lorry", ""}, {"Info", "No test yet"}});

    // A choose-your-own class is expanded into one row per requested test, in Lorry order 101,
    // 102, 103. Each row's description is "PYO Test " followed by the Info of that test's first
    // entry.
    const auto rows = choice().pickerRows(ScoringRange::forDay(kDay1));
    QVERIFY(rows);
    QCOMPARE(describe(*rows), QStringList({QStringLiteral("||0"), QStringLiteral("07|PYO Test Prelim 2|101"),
                                           QStringLiteral("07|PYO Test Novice 24a|102"),
                                           QStringLiteral("07|PYO Test Elem 50|103")}));
    // An expanded row still carries the key of the choose-your-own class it came from.
    QCOMPARE(rows->at(1).classFcc, pyo);
}

void TestScoringChoice::chooseYourOwnClassWithoutEntriesWarns()
{
    // A choose-your-own class with no entries raises its own warning. Because nothing else is
    // offered, a second warning follows, with its lines joined by kCrLf.
    rows::addClass(store(), m_show, kDay1, QStringLiteral("03"), QStringLiteral("Choose"), kChooseYourOwnTestNumber);
    QVERIFY(!choice().pickerRows(ScoringRange::forDay(kDay1)));
    QCOMPARE(m_folder->prompts.texts(),
             QStringList({QStringLiteral("No entries found for PYO Class 03"),
                          QStringLiteral("No classes available for selection") + kCrLf
                              + QStringLiteral("If your only class is Choose Your Own Test then please use the Test "
                                               "Open method for each test")}));
    QCOMPARE(m_folder->prompts.records().at(1).kind, MessageKind::Warning);

    // With another class beside it, the other class is still offered.
    m_folder->prompts.clear();
    // Once a normal class is present, the rows are the empty row plus class 04. Only the per-class
    // warning remains.
    rows::addClass(store(), m_show, kDay1, QStringLiteral("04"), QStringLiteral("Novice 24"), 102);
    const auto rows = choice().pickerRows(ScoringRange::forDay(kDay1));
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    QCOMPARE(m_folder->prompts.texts(), QStringList({QStringLiteral("No entries found for PYO Class 03")}));
}

void TestScoringChoice::alreadyBeingScoredIsDecidedByClassKeyAndTest()
{
    const qint64 day1 = rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101);
    const qint64 day2 = rows::addClass(store(), m_show, kDay2, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101);
    const qint64 pyo = rows::addClass(store(), m_show, kDay1, QStringLiteral("07"), QStringLiteral("Choose"),
                                      kChooseYourOwnTestNumber);
    // Open sheets are recorded by class key, test number, identifier and caption; the test below
    // shows that matching uses the key and the test.
    m_sheets.add({day1, 101, QStringLiteral("01"), QStringLiteral("Class 01 - Prelim 2")});
    m_sheets.add({pyo, 102, QStringLiteral("07"), QStringLiteral("Class 07 - PYO Test Novice")});

    ScoringChoice c = choice();
    // PickerRow braces here are identifier, description, class key and test number. Day one's
    // class 01 with test 101 matches an open sheet, so it is refused with an Error.
    QVERIFY(!c.chooseRow({QStringLiteral("01"), QStringLiteral("Prelim 2"), day1, 101}));
    QCOMPARE(m_folder->prompts.lastText(),
             QStringLiteral("Class 01\n\rPrelim 2\n\ris already being scored"));
    QCOMPARE(m_folder->prompts.records().last().kind, MessageKind::Error);

    // Class "01" of the second day is another class.
    m_folder->prompts.clear();
    // The day-two class shares the identifier "01" but has a different key, so it is accepted.
    QVERIFY(c.chooseRow({QStringLiteral("01"), QStringLiteral("Prelim 2"), day2, 101}));
    // The choose-your-own class with another requested test is free; with
    // the same test it is not.
    QVERIFY(c.chooseRow({QStringLiteral("07"), QStringLiteral("PYO Test Elem"), pyo, 103}));
    QVERIFY(m_folder->prompts.records().isEmpty());
    QVERIFY(!c.chooseRow({QStringLiteral("07"), QStringLiteral("PYO Test Novice"), pyo, 102}));
    QVERIFY(m_folder->prompts.lastText().endsWith(QStringLiteral("is already being scored")));

    // Once the sheet closes the class may be opened again.
    m_sheets.remove(day1, 101);
    QVERIFY(c.chooseRow({QStringLiteral("01"), QStringLiteral("Prelim 2"), day1, 101}));
}

// For a normal class the picked description comes from the class record, not the row text; for a
// choose-your-own row the row's own text is kept. In both cases the colour comes from the class's
// Colour column.
void TestScoringChoice::pickedDescriptionAndColour()
{
    const qint64 normal = rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101,
                                         {{"Colour", "clYellow"}});
    const qint64 pyo = rows::addClass(store(), m_show, kDay1, QStringLiteral("07"), QStringLiteral("Choose"),
                                      kChooseYourOwnTestNumber, {{"Colour", "clAqua"}});
    ScoringChoice c = choice();
    const auto a = c.chooseRow({QStringLiteral("01"), QStringLiteral("row text"), normal, 101});
    QVERIFY(a);
    QCOMPARE(a->description, QStringLiteral("Prelim 2"));
    QCOMPARE(a->colour, QStringLiteral("clYellow"));
    QCOMPARE(a->testNumber, 101);
    const auto b = c.chooseRow({QStringLiteral("07"), QStringLiteral("PYO Test Novice 24a"), pyo, 102});
    QVERIFY(b);
    QCOMPARE(b->description, QStringLiteral("PYO Test Novice 24a"));
    QCOMPARE(b->colour, QStringLiteral("clAqua"));
    QCOMPARE(b->testNumber, 102);
    // The empty first row chooses nothing and says nothing.
    QVERIFY(!c.chooseRow(PickerRow{}));
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestScoringChoice::vanishedClassIsRefusedByThePicker()
{
    // No class with key 4711 exists in the store, so the picker's rule reports that the class
    // record could not be found.
    QVERIFY(!choice().chooseRow({QStringLiteral("01"), QStringLiteral("Gone"), 4711, 101}));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Multiple Classes - Failed to find Class Record"));
}

// Only seats 1 to NumberofJudges are counted, and each blank or whitespace-only field adds one. A
// single judge needs only a position. Two judges with the second seat removed give 2, and five
// judges with the fifth seat missing also give 2.
void TestScoringChoice::judgeCompleteness_data()
{
    QTest::addColumn<QVariantMap>("classRow");
    QTest::addColumn<int>("blanks");

    const QVariantMap one{{"NumberofJudges", 1}, {"JudgePosition", "C"}, {"JudgeSurname", "Smith"}};
    QTest::newRow("one judge, complete") << one << 0;
    QVariantMap oneNoSurname = one;
    oneNoSurname["JudgeSurname"] = "";
    QTest::newRow("one judge needs no surname") << oneNoSurname << 0;
    QVariantMap oneNoPosition = one;
    oneNoPosition["JudgePosition"] = " ";
    QTest::newRow("one judge without position") << oneNoPosition << 1;

    QVariantMap two{{"NumberofJudges", 2},   {"JudgePosition", "C"},  {"JudgeSurname", "Smith"},
                    {"JudgePosition2", "E"}, {"JudgeSurname2", "Jones"}};
    QTest::newRow("two judges, complete") << two << 0;
    QVariantMap twoNoFirstSurname = two;
    twoNoFirstSurname["JudgeSurname"] = "";
    QTest::newRow("two judges, president unnamed") << twoNoFirstSurname << 1;
    QVariantMap twoMissingSecond = two;
    twoMissingSecond.remove("JudgePosition2");
    twoMissingSecond.remove("JudgeSurname2");
    QTest::newRow("two judges, second missing") << twoMissingSecond << 2;

    QVariantMap five = two;
    five["NumberofJudges"] = 5;
    five["JudgePosition3"] = "B";
    five["JudgeSurname3"] = "Brown";
    five["JudgePosition4"] = "H";
    five["JudgeSurname4"] = "Green";
    QTest::newRow("five judges, fifth missing") << five << 2;
    five["JudgePosition5"] = "M";
    five["JudgeSurname5"] = "White";
    QTest::newRow("five judges, complete") << five << 0;

    // Seats beyond the number of judges are not looked at.
    QVariantMap threeWithUnusedSeats = two;
    threeWithUnusedSeats["NumberofJudges"] = 3;
    threeWithUnusedSeats["JudgePosition3"] = "B";
    threeWithUnusedSeats["JudgeSurname3"] = "Brown";
    QTest::newRow("three judges, seats 4 and 5 empty") << threeWithUnusedSeats << 0;
}

void TestScoringChoice::judgeCompleteness()
{
    QFETCH(QVariantMap, classRow);
    QFETCH(int, blanks);
    ClassRow c; // the fields the table row names, by their columns
    c.numberOfJudges = classRow.value("NumberofJudges").toInt();
    // Every seat up to kMaxJudges is filled, with empty strings for columns the map lacks. This
    // lets the "seats 4 and 5 empty" row show that unused seats are ignored.
    for (int k = 1; k <= ClassRow::kMaxJudges; ++k) {
        c.judges[size_t(k - 1)].position = classRow.value(ClassRow::judgeColumn("JudgePosition", k)).toString();
        c.judges[size_t(k - 1)].surname = classRow.value(ClassRow::judgeColumn("JudgeSurname", k)).toString();
    }
    // blankJudgeFields is static and reads only the ClassRow, with no store involved.
    QCOMPARE(ScoringChoice::blankJudgeFields(c), blanks);
}

void TestScoringChoice::incompleteJudgesStopTheChoice()
{
    const qint64 cls = rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101,
                                      {{"JudgePosition", ""}});
    // contextFor takes the class key, test number, description and an empty fourth member,
    // together with the range the class must fall in.
    QVERIFY(!choice().contextFor({cls, 101, QStringLiteral("Prelim 2"), {}}, ScoringRange::forDay(kDay1)));
    const auto &r = m_folder->prompts.records().last();
    QCOMPARE(r.kind, MessageKind::Error);
    QCOMPARE(r.text, QStringLiteral("This is a class with multiple judges") + kCrLf
                         + QStringLiteral("All judges and their positions have not been defined") + kCrLf
                         + QStringLiteral("Please correct using the Change Class Details process"));
    // The prompt must also carry this help topic and offer a Help button.
    QCOMPARE(r.helpTopic, 6291);
    QVERIFY(r.buttons.testFlag(Button::Help));
}

void TestScoringChoice::missingTestStopsTheChoice()
{
    const qint64 cls = rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Old test"), 555);
    // Test 555 is not in FakeTests, so building the context stops with an Error.
    QVERIFY(!choice().contextFor({cls, 555, QStringLiteral("Old test"), {}}, ScoringRange::forDay(kDay1)));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Class Selection - No Test allocated to this Class"));
    QCOMPARE(m_folder->prompts.records().last().kind, MessageKind::Error);
}

void TestScoringChoice::classOutsideTheRangeIsNotFound()
{
    const qint64 cls = rows::addClass(store(), m_show, kDay2, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101);
    // The key names a real class, but its date falls outside the day-one range, so it is reported
    // as not found.
    QVERIFY(!choice().contextFor({cls, 101, QStringLiteral("Prelim 2"), {}}, ScoringRange::forDay(kDay1)));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Class Selection - Failed to find Class Record"));
}

void TestScoringChoice::contextCarriesTestClassJudgesAndCounts()
{
    const qint64 cls = rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101,
                                      {{"NumberofJudges", 2},
                                       {"JudgePosition2", "E"},
                                       {"JudgeFirstName2", "Bob"},
                                       {"JudgeSurname2", "Jones"},
                                       {"Colour", "clLime"}});
    // Class "01" of the second day has results of its own.
    rows::addClass(store(), m_show, kDay2, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101);
    rows::addClassEntry(store(), m_show, cls, 1);
    rows::addClassEntry(store(), m_show, cls, 2);
    // Of the four entries, only bridles 1 and 2 count toward entries: the empty slot and the lunch
    // break do not.
    rows::addClassEntry(store(), m_show, cls, 3, {{"HorseIndex", 0}}); // an empty slot
    rows::addClassEntry(store(), m_show, cls, 95, {{"HorseName", "Lunch"}, {"RiderSurname", "Break"}});
    rows::addResult(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Horse 1"), QStringLiteral("A"));
    rows::addResult(store(), m_show, kDay2, QStringLiteral("01"), QStringLiteral("Horse 7"), QStringLiteral("A"));
    rows::addResult(store(), m_show, kDay2, QStringLiteral("01"), QStringLiteral("Horse 8"), QStringLiteral("B"));

    ScriptedPicker picker;
    // Row 0 is the empty row, so index 1 is the first class.
    picker.row = 1;
    // run offers the rows through the picker and builds the context for the row chosen.
    const auto x = choice().run(ScoringRange::forDay(kDay1), picker);
    QVERIFY(x);
    QCOMPARE(x->organisation, QStringLiteral("Riding Club"));
    QCOMPARE(x->organisationFcc, 7);
    QCOMPARE(x->standard, QStringLiteral("Prelim"));
    QCOMPARE(x->testIdentifier, QStringLiteral("P2"));
    QCOMPARE(x->testNumber, 101);
    QCOMPARE(x->releaseYear, 2024);
    QCOMPARE(x->numberOfMovements, 18);
    QCOMPARE(x->maxScore, 240);
    QCOMPARE(x->minutes, 6);
    QCOMPARE(x->classIdentifier, QStringLiteral("01"));
    QCOMPARE(x->classDate, kDay1);
    // The class date is formatted day/month/two-digit year: 14 June 2025 becomes 14/06/25.
    QCOMPARE(x->classDateText, QStringLiteral("14/06/25"));
    QCOMPARE(x->show, m_show);
    QCOMPARE(x->classFcc, cls);
    QCOMPARE(x->colour, QStringLiteral("clLime"));
    QCOMPARE(x->numberOfJudges, 2);
    // This test sets only the second seat, so seat one's position C and the name "Ann Judge" come
    // from what rows::addClass writes by default.
    QCOMPARE(x->judges[0].position, QStringLiteral("C"));
    QCOMPARE(x->judges[0].name, QStringLiteral("Ann Judge"));
    QCOMPARE(x->judges[1].position, QStringLiteral("E"));
    QCOMPARE(x->judges[1].name, QStringLiteral("Bob Jones"));
    QCOMPARE(x->entries, 2);
    // Only the day-one result for class "01" counts; the two day-two results share the identifier
    // but belong to the other class.
    QCOMPARE(x->scored, 1);
    // The caption is "Class ", then the identifier, " - " and the description, matching the form
    // recorded for open sheets.
    QCOMPARE(x->sheetCaption(), QStringLiteral("Class 01 - Prelim 2"));
}

void TestScoringChoice::cancellingThePickerEndsQuietly()
{
    rows::addClass(store(), m_show, kDay1, QStringLiteral("01"), QStringLiteral("Prelim 2"), 101);
    ScriptedPicker picker;
    // row stays -1, so the picker cancels. It was still shown the empty row plus one class, and no
    // prompt is raised.
    QVERIFY(!choice().run(ScoringRange::forDay(kDay1), picker));
    QCOMPARE(picker.shown.size(), 2);
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestScoringChoice::libraryReadJoinsTestStandardAndOrganisation()
{
    // Reads the test library attached to the store, not FakeTests.
    const TestLibrary &library = testLibraryOf(store());
    QVERIFY(library.isOpen());
    LibraryTestReader reader(library);
    int checked = 0;
    // Walks every organisation, standard and test, and checks that reading a test by number joins
    // back to the same standard and organisation.
    for (const LibraryOrganisation &o : library.organisations()) {
        for (const LibraryStandard &s : library.standardsOf(o.fcc)) {
            for (const LibraryTest &t : library.testsOf(s.standardFcc)) {
                const auto read = reader.testWithStandard(t.testNumber);
                QVERIFY(read);
                QCOMPARE(read->test.testIdentifier, t.testIdentifier);
                QCOMPARE(read->standard.standard, s.standard);
                QCOMPARE(read->organisation.organisation, o.organisation);
                ++checked;
            }
        }
    }
    // Guards against the nested loops passing without checking anything.
    QVERIFY(checked > 0);
    // The choose-your-own number and an absent number both give nullopt.
    QVERIFY(!reader.testWithStandard(kChooseYourOwnTestNumber));
    QVERIFY(!reader.testWithStandard(999999));
}

// Runs the tests without creating a GUI application; the moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestScoringChoice)
#include "test_shell_scoringchoice.moc"
