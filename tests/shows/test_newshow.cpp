/*
 * Covers making a new show with newshow::accept, and then offering tests for its classes with
 * testallocation. Start values come from the preferences, and each test changes one or two field
 * texts before accepting. Data-driven rows check the order of the field checks and the date clash
 * rules, each refusal raising exactly one error, naming the field for the cursor and writing
 * nothing. Other tests check the classes a show gets, rollback when a class insert fails, the
 * per-key and leave-field rules, the class description rule, and the order and results of test
 * allocation through a scripted chooser.
 */
#include "classdescription.h"
#include "showfixture.h"
#include "showselection.h"
#include "testallocation.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::ScriptedTestChooser;
using rw::test::TestDataFolder;
using F = NewShowField;

// Lets QTest::addColumn<F> and QFETCH carry NewShowField values in the data rows.
Q_DECLARE_METATYPE(rw::NewShowField)

class TestNewShow : public QObject {
    Q_OBJECT
private slots:
    void threeDayShowGetsNumberedClassesOnItsFirstDay();
    void startsFromThePreferences();
    void checksInOrder_data();
    void checksInOrder();
    void moreThanNineClassesAsksAboutEvents();
    void daysMayNotOverlapAnotherShow_data();
    void daysMayNotOverlapAnotherShow();
    void quillbrookeShowGetsGroupingClasses();
    void failureWhileMakingClassesLeavesNothing();
    void keysAndLeavingRules();
    void descriptionRules_data();
    void descriptionRules();
    void allocatesTestsToOrdinaryClasses();
    void allocationDeclinedOpensNoSelector();
    void allocationGoesByIdentifierCharacterCodes();
};

void TestNewShow::threeDayShowGetsNumberedClassesOnItsFirstDay()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // Three days and three classes starting 1 June.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 3, 3);
    QVERIFY(show > 0);

    QSqlQuery q = sql::exec(store.db(),
                            "SELECT Identifier, Date, ArenaName, TestLength, JudgingTime, QuillbrookeGroup, "
                            "QuillbrookeGroupID, QuillbrookeGroupFCC, Code, Entries FROM Classes WHERE Show = ? "
                            "ORDER BY Identifier",
                            {show});
    QStringList identifiers;
    while (q.next()) {
        identifiers << q.value(0).toString();
        // Every new class is put on the first day, even in a three-day show.
        QCOMPARE(q.value(1).toString(), QStringLiteral("2025-06-01"));
        // It gets the first arena of the preferences and their test length and judging time.
        QCOMPARE(q.value(2).toString(), store.preferences().firstArena());
        QCOMPARE(q.value(3).toInt(), store.preferences().testLength);
        QCOMPARE(q.value(4).toInt(), store.preferences().judgingTime);
        // It also gets Quillbrooke defaults "N", "00" and 0, no test code and no entries.
        QCOMPARE(q.value(5).toString(), QStringLiteral("N"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("00"));
        QCOMPARE(q.value(7).toInt(), 0);
        QCOMPARE(q.value(8).toString(), QString());
        QCOMPARE(q.value(9).toInt(), 0);
    }
    QCOMPARE(identifiers, QStringList({"01", "02", "03"}));
    // In the test folder's preferences the first arena is "Main".
    QCOMPARE(store.preferences().firstArena(), QStringLiteral("Main"));

    const auto chosen = showselection::loadShow(store, show);
    QVERIFY(chosen);
    // The dates text runs from the start day to the last day: three days from 1 June end on 3
    // June.
    QCOMPARE(chosen->datesText, QStringLiteral("1 Jun 2025 - 3 Jun 2025"));
    // countRows here reads back the stored Days and Classes values, both 3.
    QCOMPARE(test::countRows(store.db(), "SELECT Days FROM Shows WHERE ShowIndex = ?", {show}), 3);
    QCOMPARE(test::countRows(store.db(), "SELECT Classes FROM Shows WHERE ShowIndex = ?", {show}), 3);
}

void TestNewShow::startsFromThePreferences()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const PreferenceValues &p = store.preferences();
    // Start values come from the preferences and the date passed in.
    const NewShowInput in = newshow::startingValues(p, TestDataFolder::today());
    QCOMPARE(in.startDate, TestDataFolder::today());
    QCOMPARE(in.text(F::Days), QStringLiteral("1"));
    QCOMPARE(in.text(F::Classes), QStringLiteral("1"));
    // A new show starts with last bridle number "0", one day, one class and the Quillbrooke format
    // off.
    QCOMPARE(in.text(F::LastBridleNumber), QStringLiteral("0"));
    QCOMPARE(in.text(F::Venue), p.venue);
    QCOMPARE(in.text(F::StartTime), formats::time(p.showStartTime));
    QCOMPARE(in.text(F::FinishTime), formats::time(p.defaultFinishTime));
    QCOMPARE(in.text(F::BridleNumberEndOfSet), QString::number(p.bridleNumberEndOfSet));
    QCOMPARE(in.text(F::QuillbrookeFormat), QStringLiteral("N"));
    QCOMPARE(in.text(F::QuillbrookeGroups), QStringLiteral("0"));
    QCOMPARE(in.text(F::QuillbrookeEntries), QStringLiteral("0"));

    // Switching the format on proposes one group and the preference's number.
    NewShowInput q = in;
    q.texts.insert(F::QuillbrookeFormat, "Y");
    PreferenceValues prefs = p;
    prefs.quillbrookeEntries = 4;
    // Switching the format to "Y" proposes one group and the preference's 4 entries. Switching it
    // back to "N" zeroes both.
    newshow::quillbrookeFormatChanged(q, prefs);
    QCOMPARE(q.text(F::QuillbrookeGroups), QStringLiteral("1"));
    QCOMPARE(q.text(F::QuillbrookeEntries), QStringLiteral("4"));
    q.texts.insert(F::QuillbrookeFormat, "N");
    newshow::quillbrookeFormatChanged(q, prefs);
    QCOMPARE(q.text(F::QuillbrookeGroups), QStringLiteral("0"));
    QCOMPARE(q.text(F::QuillbrookeEntries), QStringLiteral("0"));
}

void TestNewShow::checksInOrder_data()
{
    QTest::addColumn<F>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<F>("otherField");
    QTest::addColumn<QString>("otherText");
    // An empty message marks a row where the show is created.
    QTest::addColumn<QString>("message"); // empty: the show is created
    QTest::addColumn<F>("cursor");

    // F::Name fills the unused columns. otherField is written only when otherText is non-empty,
    // and cursor is compared only when a message is expected.
    const F none = F::Name;
    QTest::newRow("no start time") << F::StartTime << "" << none << "" << "Show Start Time must have a value" << F::StartTime;
    // A masked time with no digits, such as ":" or "  :  ", counts as no value.
    QTest::newRow("empty masked start time") << F::StartTime << ":" << none << "" << "Show Start Time must have a value" << F::StartTime;
    QTest::newRow("start time 25:00") << F::StartTime << "25:00" << none << "" << "Time entered is not valid" << F::StartTime;
    QTest::newRow("no finish time") << F::FinishTime << "  :  " << none << "" << "Show Finish Time must have a value" << F::FinishTime;
    QTest::newRow("no days") << F::Days << "" << none << "" << "Show Days must have a value" << F::Days;
    QTest::newRow("zero days") << F::Days << "0" << none << "" << "Show Days must be 1 or more" << F::Days;
    QTest::newRow("no classes") << F::Classes << "" << none << "" << "Number of Classes must have a value" << F::Classes;
    QTest::newRow("zero classes") << F::Classes << "0" << none << "" << "Number of Classes must greater than 0" << F::Classes;
    QTest::newRow("100 classes") << F::Classes << "100" << none << "" << "Number of Classes cannot be greater than 99" << F::Classes;
    QTest::newRow("no interval") << F::Interval << "" << none << "" << "Class Interval must have a value" << F::Interval;
    // The limit is inclusive: 60 is refused and 59 accepted.
    QTest::newRow("interval 60") << F::Interval << "60" << none << "" << "Class Interval must be 59 or less" << F::Interval;
    QTest::newRow("interval 59") << F::Interval << "59" << none << "" << "" << none;
    QTest::newRow("judging 60") << F::JudgingTime << "60" << none << "" << "Judging Time must be 59 or less" << F::JudgingTime;
    QTest::newRow("no test length") << F::TestLength << "" << none << "" << "Default Test Length must have a value" << F::TestLength;
    QTest::newRow("test length 60") << F::TestLength << "60" << none << "" << "Test Length must be 59 or less" << F::TestLength;
    QTest::newRow("no end of set") << F::BridleNumberEndOfSet << "" << none << "" << "Bridle Number End Of Set must have a value" << F::BridleNumberEndOfSet;
    QTest::newRow("end of set 1000") << F::BridleNumberEndOfSet << "1000" << none << "" << "Bridle Number End Of Set must be 999 or less" << F::BridleNumberEndOfSet;
    // An end of set of 0 is accepted.
    QTest::newRow("end of set 0 (Equo)") << F::BridleNumberEndOfSet << "0" << none << "" << "" << none;
    QTest::newRow("no last bridle number") << F::LastBridleNumber << "" << none << "" << "Last Bridle Number Used must have a value" << F::LastBridleNumber;
    // The limit for the last bridle number is taken from the end of set field: 150 is refused when
    // the end of set is 100.
    QTest::newRow("last 150 past end 100") << F::LastBridleNumber << "150" << F::BridleNumberEndOfSet << "100" << "Last Bridle Number Used must be 100 or less" << F::LastBridleNumber;
    QTest::newRow("no horse conflict") << F::HorseConflict << "" << none << "" << "Default Horse Conflict must have a value" << F::HorseConflict;
    QTest::newRow("horse conflict 60") << F::HorseConflict << "60" << none << "" << "Horse Conflict must be 59 or less" << F::HorseConflict;
    QTest::newRow("no rider conflict") << F::RiderConflict << "" << none << "" << "Default Rider conflict must have a value" << F::RiderConflict;
    QTest::newRow("rider conflict 60") << F::RiderConflict << "60" << none << "" << "Rider Conflict must be 59 or less" << F::RiderConflict;
    QTest::newRow("bridle conflict 60") << F::BridleNumberConflict << "60" << none << "" << "Bridle Number Conflict must be 59 or less" << F::BridleNumberConflict;
    QTest::newRow("no tea break") << F::TeaBreak << "" << none << "" << "Default Tea Break must have a value" << F::TeaBreak;
    // The break limit is inclusive at 500.
    QTest::newRow("tea break 500") << F::TeaBreak << "500" << none << "" << "" << none;
    QTest::newRow("tea break 501") << F::TeaBreak << "501" << none << "" << "Tea Break must be 500 or less" << F::TeaBreak;
    QTest::newRow("lunch break 501") << F::LunchBreak << "501" << none << "" << "Lunch Break must be 500 or less" << F::LunchBreak;
    // Groups and entries must be 1 to 9, but only when the format is "Y". With "N" a group count
    // of 0 passes.
    QTest::newRow("quillbrooke groups 0") << F::QuillbrookeFormat << "Y" << F::QuillbrookeGroups << "0" << "Quillbrooke Groups must between 1 and 9" << F::QuillbrookeGroups;
    QTest::newRow("quillbrooke groups 10") << F::QuillbrookeFormat << "Y" << F::QuillbrookeGroups << "10" << "Quillbrooke Groups must between 1 and 9" << F::QuillbrookeGroups;
    QTest::newRow("quillbrooke entries 0") << F::QuillbrookeFormat << "Y" << F::QuillbrookeEntries << "0" << "Quillbrooke Entries must between 1 and 9" << F::QuillbrookeEntries;
    QTest::newRow("groups unchecked without the format") << F::QuillbrookeFormat << "N" << F::QuillbrookeGroups << "0" << "" << none;
    // Both fields are wrong, but only the earlier check's message is shown, with the cursor on
    // Interval.
    QTest::newRow("earlier check first") << F::TeaBreak << "501" << F::Interval << "60" << "Class Interval must be 59 or less" << F::Interval;
}

void TestNewShow::checksInOrder()
{
    QFETCH(F, field);
    QFETCH(QString, text);
    QFETCH(F, otherField);
    QFETCH(QString, otherText);
    QFETCH(QString, message);
    QFETCH(F, cursor);

    TestDataFolder f;
    DataStore &store = f.open();
    NewShowInput in = newshow::startingValues(store.preferences(), QDate(2025, 6, 1));
    // Valid groups and entries are set in every row, so a row that turns the format on fails only
    // on the field it sets.
    in.texts.insert(F::QuillbrookeEntries, "2");
    in.texts.insert(F::QuillbrookeGroups, "1");
    in.texts.insert(field, text);
    if (!otherText.isEmpty())
        in.texts.insert(otherField, otherText);

    const newshow::AcceptResult r = newshow::accept(store, in);
    if (message.isEmpty()) {
        QCOMPARE(r.outcome, Outcome::Done);
        QVERIFY(f.prompts.records().isEmpty());
        QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 1);
        return;
    }
    QCOMPARE(r.outcome, Outcome::Refused);
    // Each refusal raises exactly one error prompt, names its field and writes neither a show nor
    // a class.
    QCOMPARE(f.prompts.texts(), QStringList{message});
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Error);
    QCOMPARE(r.failedField, std::optional<F>(cursor));
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 0);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Classes"), 0);
}

void TestNewShow::moreThanNineClassesAsksAboutEvents()
{
    TestDataFolder f;
    DataStore &store = f.open();
    NewShowInput in = newshow::startingValues(store.preferences(), QDate(2025, 6, 1));
    in.texts.insert(F::Classes, "10");

    // More than nine classes raises a warning first. Cancel stops with nothing written, and OK
    // goes on to make all ten classes.
    f.prompts.reply(Button::Cancel, "Shows with more than 9 classes cannot be converted to an Event");
    newshow::AcceptResult r = newshow::accept(store, in);
    QCOMPARE(r.outcome, Outcome::Cancelled);
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Warning);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 0);

    f.prompts.reply(Button::Ok);
    r = newshow::accept(store, in);
    QCOMPARE(r.outcome, Outcome::Done);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Classes WHERE Show = ?", {r.showIndex}), 10);
    // The tenth class is numbered "10".
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Classes WHERE Identifier = '10'"), 1);
}

void TestNewShow::daysMayNotOverlapAnotherShow_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");

    // The show already there runs from 1 to 3 June; its class 02 was moved
    // to 5 June (outside its days, as after a show was shortened).
    QTest::newRow("same first day") << QDate(2025, 6, 1) << 1 << "Error - There is already a show on 01/06/25";
    // The clash is reported from the new show's start date: a show starting on 3 June hits the
    // existing show's third day.
    QTest::newRow("on its third day") << QDate(2025, 6, 3) << 1 << "Error - There is already a show on 03/06/25";
    // Worked through: 30 May for 3 days covers 30 May, 31 May and 1 June, so the first clash is on
    // 01/06/25.
    QTest::newRow("running into it") << QDate(2025, 5, 30) << 3 << "Error - There is already a show on 01/06/25";
    // 4 June for 2 days covers 4 and 5 June. 5 June is not a day of the existing show, but its
    // moved class 02 is on it.
    QTest::newRow("its classes on our second day") << QDate(2025, 6, 4) << 2
                                                   << "Error - There are already classes on 05/06/25";
    // 4 June for one day ends before the moved class. 29 May for three days ends on 31 May, the
    // day before the existing show.
    QTest::newRow("the day after") << QDate(2025, 6, 4) << 1 << "";
    QTest::newRow("ending the day before") << QDate(2025, 5, 29) << 3 << "";
}

void TestNewShow::daysMayNotOverlapAnotherShow()
{
    QFETCH(QDate, start);
    QFETCH(int, days);
    QFETCH(QString, message);

    TestDataFolder f;
    DataStore &store = f.open();
    const int first = test::makeShow(store, QDate(2025, 6, 1), 3, 2);
    // Class 02 of the existing show is moved to 5 June, outside its three days.
    sql::exec(store.db(), "UPDATE Classes SET Date = '2025-06-05' WHERE Show = ? AND Identifier = '02'", {first});

    NewShowInput in = newshow::startingValues(store.preferences(), start);
    in.texts.insert(F::Days, QString::number(days));
    const newshow::AcceptResult r = newshow::accept(store, in);
    if (message.isEmpty()) {
        QCOMPARE(r.outcome, Outcome::Done);
        return;
    }
    QCOMPARE(r.outcome, Outcome::Refused);
    QCOMPARE(f.prompts.texts(), QStringList{message});
    // Every date clash puts the cursor on the start date and leaves only the first show.
    QCOMPARE(r.failedField, std::optional<F>(F::StartDate));
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 1);
}

void TestNewShow::quillbrookeShowGetsGroupingClasses()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 2,
                                    {{F::QuillbrookeFormat, "Y"}, {F::QuillbrookeGroups, "2"},
                                     {F::QuillbrookeEntries, "3"}, {F::DefaultSection, "R"}});
    QSqlQuery s = sql::exec(store.db(),
                            "SELECT QuillbrookeFormat, QuillbrookeGroups, QuillbrookeEntries, SectionDefault FROM Shows "
                            "WHERE ShowIndex = ?",
                            {show});
    QVERIFY(s.next());
    QCOMPARE(s.value(0).toString(), QStringLiteral("Y"));
    QCOMPARE(s.value(1).toInt(), 2);
    QCOMPARE(s.value(2).toInt(), 3);
    QCOMPARE(s.value(3).toString(), QStringLiteral("R"));

    QSqlQuery q = sql::exec(store.db(),
                            "SELECT Identifier, QuillbrookeGroup, Description, Sponser, SectionDefault, Date "
                            "FROM Classes WHERE Show = ? ORDER BY Identifier",
                            {show});
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                    .join('|');
    // One grouping class per group, H1 and H2, on the first day. Each is marked "Y" with the fixed
    // description and sponsor text.
    QCOMPARE(rows, QStringList({
                       "01|N|||R|2025-06-01",
                       "02|N|||R|2025-06-01",
                       "H1|Y|Quillbrooke Grouping Class|Dummy class for grouping only|R|2025-06-01",
                       "H2|Y|Quillbrooke Grouping Class|Dummy class for grouping only|R|2025-06-01",
                   }));

    // Without the format the Quillbrooke numbers are not written.
    const int plain = test::makeShow(store, QDate(2025, 7, 1), 1, 1,
                                     {{F::QuillbrookeFormat, "N"}, {F::QuillbrookeGroups, "4"}});
    // With the format "N" the group count of 4 is not stored, and no grouping class is made.
    QCOMPARE(test::countRows(store.db(), "SELECT QuillbrookeGroups FROM Shows WHERE ShowIndex = ?", {plain}), 0);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Classes WHERE Show = ?", {plain}), 1);
}

void TestNewShow::failureWhileMakingClassesLeavesNothing()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The TEMP trigger aborts the insert of class "03". Classes "01" and "02" were already
    // inserted, yet none remain, and the show row is gone too.
    sql::run(store.db(), "CREATE TEMP TRIGGER refuse_third BEFORE INSERT ON Classes WHEN NEW.Identifier = '03' "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    NewShowInput in = newshow::startingValues(store.preferences(), QDate(2025, 6, 1));
    in.texts.insert(F::Classes, "5");
    const newshow::AcceptResult r = newshow::accept(store, in);
    QCOMPARE(r.outcome, Outcome::Failed);
    // The failure raises a single error prompt.
    QCOMPARE(f.prompts.records().size(), 1);
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Error);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 0);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Classes"), 0);
}

void TestNewShow::keysAndLeavingRules()
{
    TestDataFolder f;
    DataStore &store = f.open();
    Prompts &p = f.prompts;
    using keyrules::KeyAction;

    // Days accepts digits and backspace. A letter is dropped with a message naming the key.
    QCOMPARE(newshow::keyTyped(F::Days, "7", p).action, KeyAction::Accept);
    QCOMPARE(newshow::keyTyped(F::Days, "\b", p).action, KeyAction::Accept);
    QCOMPARE(newshow::keyTyped(F::Days, "x", p).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input x Must be numeric"));
    // A time field drops letters with a shorter message.
    QCOMPARE(newshow::keyTyped(F::StartTime, "a", p).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input a"));
    // Name accepts any key.
    QCOMPARE(newshow::keyTyped(F::Name, "a", p).action, KeyAction::Accept);

    // "y" is accepted as "Y", and any other letter is dropped with the Y-or-N message.
    const keyrules::KeyResult y = newshow::keyTyped(F::QuillbrookeFormat, "y", p);
    QCOMPARE(y.action, KeyAction::Accept);
    QCOMPARE(y.replacement, QStringLiteral("Y"));
    QCOMPARE(newshow::keyTyped(F::QuillbrookeFormat, "q", p).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Quillbrooke Format must be either Y or N"));

    // Leaving an empty break or a masked empty time is refused with a message. Name may be left
    // empty.
    QVERIFY(!newshow::leaving(F::LunchBreak, "", p));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("EditLunchBreak must contain a value"));
    QVERIFY(!newshow::leaving(F::FinishTime, "  :  ", p));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("EditFinishTime must contain a value"));
    QVERIFY(newshow::leaving(F::Name, "", p));
    QVERIFY(newshow::leaving(F::Days, "2", p));
    Q_UNUSED(store);
}

void TestNewShow::descriptionRules_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("description");

    const QString standard40 = "Elementary Freestyle to Music Championsh"; // with " 99": 43 characters
    const QString standard29 = "Advanced Medium Championships";             // with " 12": 32 characters
    QTest::newRow("short") << "Novice" << "24" << 30 << "O" << "Novice 24";
    QTest::newRow("short, section Q") << "Novice" << "24" << 30 << "Q" << "Novice 24 (Q)";
    // Worked through: 40 + " 99" gives 43 characters, over kWidth, so the first 36 are kept.
    QTest::newRow("long: first 36") << standard40 << "99" << 31 << "O" << QString(standard40 + " 99").left(36);
    // With section Q, the first 32 characters are kept and " (Q)" is added, giving 36 again.
    QTest::newRow("long, section Q: 32 + (Q)") << standard40 << "99" << 31 << "Q"
                                               << QString(standard40 + " 99").left(32) + " (Q)";
    // "Advanced Medium Championships 12" is exactly 32 characters, so it is kept whole with " (Q)"
    // to make 36.
    QTest::newRow("exactly 32, section Q") << standard29 << "12" << 32 << "Q" << standard29 + " 12 (Q)";
    // "Preliminary Championship Final" (30) and " 12345" (6) make exactly 36, so nothing is cut
    // and section R adds nothing.
    QTest::newRow("exactly 36 kept") << "Preliminary Championship Final" << "12345" << 33 << "R"
                                     << "Preliminary Championship Final 12345";
    // A blank section adds no suffix.
    QTest::newRow("blank section") << "Intro" << "A" << 34 << "" << "Intro A";
    // The two "choose your own" rows expect the standard and identifier with no section mark and
    // no cut. The second expects 45 characters, past kWidth.
    QTest::newRow("choose your own, section Q") << "Choose Your Own" << "Test" << 367 << "Q" << "Choose Your Own Test";
    QTest::newRow("choose your own, long") << standard40 << "Test" << 367 << "O" << standard40 + " Test";
}

void TestNewShow::descriptionRules()
{
    QFETCH(QString, standard);
    QFETCH(QString, identifier);
    QFETCH(int, number);
    QFETCH(QString, section);
    QFETCH(QString, description);
    QCOMPARE(classdescription::fromTest(standard, identifier, number, section), description);
    // The width limit is checked for every row except those with kChooseYourOwnTestNumber.
    if (number != kChooseYourOwnTestNumber)
        QVERIFY(description.size() <= classdescription::kWidth);
}

void TestNewShow::allocatesTestsToOrdinaryClasses()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 3,
                                    {{F::QuillbrookeFormat, "Y"}, {F::QuillbrookeGroups, "1"},
                                     {F::QuillbrookeEntries, "2"}});
    const QSqlDatabase db = store.db();
    // Class 03 gets section Q, so its description must end in " (Q)".
    sql::exec(db, "UPDATE Classes SET SectionDefault = 'Q' WHERE Show = ? AND Identifier = '03'", {show});

    ScriptedTestChooser chooser;
    // Picks are used in class order: 01 gets length 6, test 41 and code P12, 02 is cancelled, and
    // 03 gets the long standard.
    chooser.picks.enqueue(ScriptedTestChooser::test("Preliminary", "12", 41, 6, "P12"));
    TestSelection cancelled;
    cancelled.outcome = TestSelection::Outcome::Cancel;
    cancelled.standard = "Cancelled";
    // A cancelled pick leaves class 02 with the preference test length and no test number, code or
    // description.
    chooser.picks.enqueue(cancelled);
    chooser.picks.enqueue(ScriptedTestChooser::test("Elementary Freestyle to Music Championsh", "99", 57, 7, "EF"));

    f.prompts.reply(Button::Yes, testallocation::kAllocateQuestion);
    QVERIFY(testallocation::offerAllocation(store, show, chooser));

    // Only the three ordinary classes get a selector, and H1 is skipped.
    QCOMPARE(chooser.captions, QStringList({"Select Test For Class 01", "Select Test For Class 02",
                                            "Select Test For Class 03"}));
    QCOMPARE(chooser.modes.first(), TestSelectorMode::ClassPlanning);
    // Each selector is opened for class planning with the class's current test length.
    QCOMPARE(chooser.lengths.first(), store.preferences().testLength);

    auto classRow = [&](const QString &id) {
        QSqlQuery q = sql::exec(db, "SELECT TestLength, TestNumber, Code, Description FROM Classes "
                                    "WHERE Show = ? AND Identifier = ?",
                                {show, id});
        q.next();
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
            .join('|');
    };
    QCOMPARE(classRow("01"), QStringLiteral("6|41|P12|Preliminary 12"));
    QCOMPARE(classRow("02"), QStringLiteral("%1|||").arg(store.preferences().testLength));
    // Worked through: the first 32 characters of "Elementary Freestyle to Music Championsh 99" are
    // "Elementary Freestyle to Music Ch", and " (Q)" is added.
    QCOMPARE(classRow("03"), QStringLiteral("7|57|EF|Elementary Freestyle to Music Ch (Q)"));
    // H1 keeps the preference length and its grouping description.
    QCOMPARE(classRow("H1"), QStringLiteral("%1|||Quillbrooke Grouping Class").arg(store.preferences().testLength));

    // The show has groups: the user is told to allocate its classes to them.
    QCOMPARE(f.prompts.lastText(), testallocation::allocateToGroupsMessage());
    QCOMPARE(f.prompts.records().last().helpTopic, testallocation::kGroupsHelpTopic);
    QVERIFY(f.prompts.scriptUsedUp());
}

void TestNewShow::allocationDeclinedOpensNoSelector()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 2);
    ScriptedTestChooser chooser;
    f.prompts.reply(Button::No, testallocation::kAllocateQuestion);
    // Answering No returns false and opens no selector, so the question is the only prompt.
    QVERIFY(!testallocation::offerAllocation(store, show, chooser));
    QVERIFY(chooser.captions.isEmpty());
    QCOMPARE(f.prompts.records().size(), 1);
}

void TestNewShow::allocationGoesByIdentifierCharacterCodes()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 2, 1);
    // Capitals come before small letters; the date comes first.
    sql::exec(store.db(), "DELETE FROM Classes WHERE Show = ?", {show});
    // Worked through: on 1 June, "C" comes before "a" and "b"; the 2 June "A" comes after all
    // three.
    const QList<std::pair<QDate, QString>> classes{{QDate(2025, 6, 2), "A"},
                                                   {QDate(2025, 6, 1), "b"},
                                                   {QDate(2025, 6, 1), "a"},
                                                   {QDate(2025, 6, 1), "C"}};
    for (const auto &[date, id] : classes)
        sql::insertRow(store.db(), "Classes",
                       {{"Show", show}, {"Date", formats::isoDate(date)}, {"Identifier", id}, {"TestLength", 5}});
    ScriptedTestChooser chooser;
    testallocation::allocateTests(store, show, chooser);
    QCOMPARE(chooser.captions, QStringList({"Select Test For Class C", "Select Test For Class a",
                                            "Select Test For Class b", "Select Test For Class A"}));
    // Each selector receives the class's own TestLength, 5, not the preference value.
    QCOMPARE(chooser.lengths, QList<int>({5, 5, 5, 5}));
}

QTEST_GUILESS_MAIN(TestNewShow)
#include "test_newshow.moc"
