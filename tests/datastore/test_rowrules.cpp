/*
 * Exercises the store's row rules through Qt Test, giving every slot a fresh test data folder from
 * init. Each test builds rows with the row builders or ShowFixture, calls one rule and then checks
 * three things: the returned Outcome, the rows left in the database, and the prompts recorded by
 * ScriptedPrompts. The rules covered are bridle number allocation, entry and class entry upkeep,
 * the show, class and register deletions, and result inserts. Answers are scripted with reply()
 * before the rule runs, optionally with the question text each one expects. Each data-driven slot
 * reads its _data table through QFETCH.
 */
#include "bridlenumbers.h"
#include "classrecordrules.h"
#include "deletions.h"
#include "entryrules.h"
#include "formats.h"
#include "registerrules.h"
#include "rowbuilders.h"
#include "rowdefaults.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;

namespace {

// A small show: classes "01" and "02" on 01/06/25, two entries in both
// classes, a tea break in class 01, and one result per class.
struct ShowFixture {
    // Key of the fixture's show and the ClassFCC keys of its classes 01 and 02, as returned by the
    // row builders; all zero until make fills them.
    int show = 0;
    qint64 class1 = 0;
    qint64 class2 = 0;

    // The start date defaults to 1 June 2025; tests that need a second or third show pass another
    // date so their classes and results do not share a date and identifier with the first show's.
    static ShowFixture make(DataStore &store, const QDate &start = QDate(2025, 6, 1))
    {
        ShowFixture f;
        f.show = int(test::rows::addShow(store, start, 1, {{"Name", "Spring Show"}}));
        // Both classes start with an Entries counter of 0, so the counter checks see only what
        // addClassEntry adds.
        f.class1 = test::rows::addClass(store, f.show, start, "01", "Novice", 12, {{"Entries", 0}});
        f.class2 = test::rows::addClass(store, f.show, start, "02", "Novice", 12, {{"Entries", 0}});
        // Two entries, horse 10 with rider 20 and horse 11 with rider 21, each added to both
        // classes; later tests address them as bridle numbers 1 and 2 of a fresh show.
        for (int i = 0; i < 2; ++i) {
            const auto bridle = bridlenumbers::addEntry(store, f.show, {{"Horse", 10 + i}, {"Rider", 20 + i}});
            for (qint64 c : {f.class1, f.class2})
                entryrules::addClassEntry(store, {{"Show", f.show}, {"BridleNumber", *bridle}, {"ClassFCC", c},
                                                  {"HorseName", QStringLiteral("Horse %1").arg(i)},
                                                  {"HorseIndex", 10 + i}, {"RiderIndex", 20 + i}});
        }
        // The tea break row uses bridle number 9000, has no Entries row and sits in class 01 only.
        // That makes five class rows in all (2 × 2 + 1), the count deleteShowEverything expects
        // for the untouched show.
        entryrules::addClassEntry(store, {{"Show", f.show}, {"BridleNumber", 9000}, {"ClassFCC", f.class1},
                                          {"HorseName", "Tea"}, {"RiderSurname", "Break"}});
        // One result per class, both for Horse 0 on the start date, so that deletions can be
        // checked to remove them with their class.
        for (const QString &id : {QStringLiteral("01"), QStringLiteral("02")})
            classrecordrules::insertResult(store, result(start, id, "Horse 0"));
        return f;
    }

    // Date, identifier, test number 12, horse and the rider's names Smith and Jo are the
    // combination resultKeyClash shows must be unique, so two calls with the same date, identifier
    // and horse make clashing rows.
    static QVariantMap result(const QDate &date, const QString &id, const QString &horse)
    {
        return {{"ClassDate", formats::isoDate(date)}, {"ClassIdentifier", id}, {"ClassTestNumber", 12},
                {"HorseName", horse}, {"RiderSurname", "Smith"}, {"RiderFirstName", "Jo"}, {"TotalPoints", 200},
                {"CollectivePoints", 30}, {"PenaltyPoints", 0}, {"Percentage", 66.5}, {"SortPoints", 665030},
                {"OpenRestrictedHors", "O"}};
    }
};

// Reads the first value of the query as an int; used both for count(*) and for reading a single
// stored column.
int count(const QSqlDatabase &db, const QString &sqlText, const QVariantList &binds = {})
{
    return sql::scalar(db, sqlText, binds).toInt();
}

// Reads the stored Entries counter of a class rather than counting its rows, so comparing it with
// the row counts shows whether the rules keep the counter in step.
int classEntries(const QSqlDatabase &db, qint64 classFcc)
{
    return count(db, "SELECT Entries FROM Classes WHERE ClassFCC = ?", {classFcc});
}

} // namespace

class TestRowRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newRowDefaults();
    void ruleInTransaction_data();
    void ruleInTransaction();
    void bridleNumbers_data();
    void bridleNumbers();
    void takenBridleNumberIsReportedAndSkipped();
    void fullSetStoresNothing();
    void classCountersFollowTheirRows();
    void classEntryOfMissingClassIsRefused();
    void classEntryDeletionAsks_data();
    void classEntryDeletionAsks();
    void entryDeletionIsAllOrNothing();
    void deleteClass_data();
    void deleteClass();
    void deleteShowEverything();
    void deleteShowStopsAtClassAnsweredNo();
    void yesToAllForClassesAsksAgainForNextShow();
    void yesToAllForShowsAsksNothingMore();
    void deleteRider_data();
    void deleteRider();
    void riderYesToAllIsRemembered();
    void deleteHorseUsedInClass();
    void deleteOwnerLeavesHorsesWithoutOwner();
    void deleteJudgeAsks();
    void resultKeyClash();
    void classOfResult();
    void riderFirstNameRequired();

private:
    // Replaced in every init, so each slot starts from a new folder; store(), db() and prompts()
    // are shortcuts into it.
    std::unique_ptr<TestDataFolder> m_f;
    DataStore *store() { return m_f->store.get(); }
    QSqlDatabase db() { return m_f->store->db(); }
    test::ScriptedPrompts &prompts() { return m_f->prompts; }
};

void TestRowRules::init()
{
    m_f = std::make_unique<TestDataFolder>();
    m_f->open();
    // The venue, test length and judging time written here are the values newRowDefaults expects
    // in new shows and classes.
    sql::exec(db(), "UPDATE Preferences SET Venue = 'Home Farm', PrefName1 = 'QN', TestLength = 6, JudgingTime = 3");
    // Preferences are read again after the direct SQL write so that store()->preferences() carries
    // the new values.
    store()->readPreferences();
}

// Each row states how the rule ends and whether the run is a batch. The single-rule transaction
// rolls back on Refused and Cancelled, while a batch keeps a write made before a cancel. A
// database error is rolled back and shown once in both modes.
void TestRowRules::ruleInTransaction_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<int>("answer");      // what the rule returns after its first write
    QTest::addColumn<bool>("failAfter");  // the rule's second write fails in the database
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("venue");   // what is stored afterwards
    QTest::addColumn<bool>("reported");
    const int done = int(Outcome::Done);
    const int refused = int(Outcome::Refused);
    const int cancelled = int(Outcome::Cancelled);
    const int failed = int(Outcome::Failed);
    QTest::newRow("done is kept") << false << done << false << done << QStringLiteral("Changed") << false;
    QTest::newRow("refused is rolled back") << false << refused << false << refused << QStringLiteral("Home") << false;
    QTest::newRow("cancelled is rolled back")
        << false << cancelled << false << cancelled << QStringLiteral("Home") << false;
    QTest::newRow("database error is rolled back and shown")
        << false << done << true << failed << QStringLiteral("Home") << true;
    QTest::newRow("batch keeps what came before a cancel")
        << true << cancelled << false << cancelled << QStringLiteral("Changed") << false;
    QTest::newRow("batch rolls back a database error")
        << true << done << true << failed << QStringLiteral("Home") << true;
}

void TestRowRules::ruleInTransaction()
{
    QFETCH(bool, batch);
    QFETCH(int, answer);
    QFETCH(bool, failAfter);
    QFETCH(int, outcome);
    QFETCH(QString, venue);
    QFETCH(bool, reported);
    // Resets the venue so that the value read afterwards tells whether the rule's first write
    // survived.
    sql::exec(db(), "UPDATE Preferences SET Venue = 'Home'");
    prompts().clear();
    // The rule always writes 'Changed' first; when failAfter is set, the second statement names a
    // table that does not exist, so the database refuses it and the rows expect Failed.
    const rowrules::Rule rule = [&] {
        sql::exec(db(), "UPDATE Preferences SET Venue = 'Changed'");
        if (failAfter)
            sql::exec(db(), "UPDATE NoSuchTable SET Venue = 'x'");
        return Outcome(answer);
    };
    // Used only by the batch path; inTransaction gets the store and still produces one report in
    // the non-batch error row.
    const auto report = [&](const sql::SqlError &e) { return rowrules::reportDatabaseError(*store(), e); };
    const Outcome o = batch ? rowrules::inBatchTransaction(db(), report, rule) : rowrules::inTransaction(*store(), rule);
    QCOMPARE(int(o), outcome);
    QCOMPARE(sql::scalar(db(), "SELECT Venue FROM Preferences").toString(), venue);
    QCOMPARE(prompts().texts().size(), reported ? 1 : 0);
    // The shown error text must name the missing table.
    if (reported)
        QVERIFY(prompts().lastText().contains(QStringLiteral("NoSuchTable")));
}

void TestRowRules::newRowDefaults()
{
    // Location comes from the venue set in init; the start time, lunch break and format letter
    // come from rowdefaults itself.
    const QVariantMap show = rowdefaults::newShow(store()->preferences());
    QCOMPARE(show.value("Location").toString(), QStringLiteral("Home Farm"));
    QCOMPARE(show.value("StartTime").toString(), QStringLiteral("08:30:00"));
    QCOMPARE(show.value("LunchBreak").toInt(), 45);
    QCOMPARE(show.value("QuillbrookeFormat").toString(), QStringLiteral("N"));
    // The class date is TestDataFolder::today(), which these checks expect to be 2025-06-15; test
    // length 6 and judging time 3 come from init.
    const QVariantMap cls = rowdefaults::newClass(store()->preferences(), TestDataFolder::today());
    QCOMPARE(cls.value("Date").toString(), QStringLiteral("2025-06-15"));
    QCOMPARE(cls.value("ArenaName").toString(), QStringLiteral("Main"));
    QCOMPARE(cls.value("TestLength").toInt(), 6);
    QCOMPARE(cls.value("JudgingTime").toInt(), 3);
    QCOMPARE(cls.value("SectionDefault").toString(), QStringLiteral("Q"));
    QCOMPARE(cls.value("Colour").toString(), QStringLiteral("ClBtnFace"));
    QCOMPARE(cls.value("QuillbrookeGroupID").toString(), QStringLiteral("00"));
    QCOMPARE(cls.value("JudgePosition").toString(), QStringLiteral("C"));
}

// Rows trace the allocator: last 0 gives 1 and last 41 gives 42 with the end of set untouched.
// Last 149 with end 150 gives exactly 150. Last 150 with end 150 wraps to 1, moves the end of set
// to 999 and shows one message saying so.
void TestRowRules::bridleNumbers_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("endOfSet");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("endOfSetAfter");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("first") << 0 << 999 << 1 << 999 << QStringList();
    QTest::newRow("next") << 41 << 999 << 42 << 999 << QStringList();
    QTest::newRow("last of the set") << 149 << 150 << 150 << 150 << QStringList();
    QTest::newRow("past the set wraps to 1")
        << 150 << 150 << 1 << 999
        << QStringList{"End of Bridle Number set reached\r\nAllocated Bridle Number 1\r\nEnd of Set is now 999"};
}

void TestRowRules::bridleNumbers()
{
    QFETCH(int, last);
    QFETCH(int, endOfSet);
    QFETCH(int, given);
    QFETCH(int, endOfSetAfter);
    QFETCH(QStringList, messages);
    const int show = int(test::rows::addShow(*store(), TestDataFolder::today(), 1,
                                             {{"LastBridleNumber", last}, {"BridleNumberEndOfSet", endOfSet}}));
    Outcome o;
    // addEntry returns the allocated number and reports Done, and the checks below show it also
    // stores it as LastBridleNumber and writes the Entries row with Timing 'I'.
    QCOMPARE(bridlenumbers::addEntry(*store(), show, {{"Horse", 1}, {"Rider", 2}}, &o), std::optional<int>(given));
    QCOMPARE(o, Outcome::Done);
    QCOMPARE(prompts().texts(), messages);
    QCOMPARE(count(db(), "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {show}), given);
    QCOMPARE(count(db(), "SELECT BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?", {show}), endOfSetAfter);
    QCOMPARE(sql::scalar(db(), "SELECT Timing FROM Entries WHERE Show = ?", {show}).toString(), QStringLiteral("I"));
}

// With last 2 and bridle 3 already taken, the allocator tries 3, reports the clash once, skips it
// and stores 4 as both the answer and LastBridleNumber.
void TestRowRules::takenBridleNumberIsReportedAndSkipped()
{
    const int show =
        int(test::rows::addShow(*store(), TestDataFolder::today(), 1, {{"LastBridleNumber", 2}, {"BridleNumberEndOfSet", 999}}));
    sql::insertRow(db(), "Entries", {{"Show", show}, {"BridleNumber", 3}});
    QCOMPARE(bridlenumbers::addEntry(*store(), show, {}), std::optional<int>(4));
    QCOMPARE(prompts().texts(),
             QStringList{"Key violation. Bridle Number 3 is already used. The LastBridleNumber index = 3. Close all forms, "
                         "restart and check for any missing entries."});
    QCOMPARE(count(db(), "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {show}), 4);
}

// Every number from 1 to 3 is taken and the end of set is 3, so no number can be given. Only one
// clash is reported before the full-set message, nothing new is stored and LastBridleNumber stays
// 0.
void TestRowRules::fullSetStoresNothing()
{
    const int show =
        int(test::rows::addShow(*store(), TestDataFolder::today(), 1, {{"LastBridleNumber", 0}, {"BridleNumberEndOfSet", 3}}));
    for (int n = 1; n <= 3; ++n)
        sql::insertRow(db(), "Entries", {{"Show", show}, {"BridleNumber", n}});
    Outcome o;
    QCOMPARE(bridlenumbers::addEntry(*store(), show, {}, &o), std::nullopt);
    QCOMPARE(o, Outcome::Refused);
    QCOMPARE(prompts().records().size(), 2); // the clash, then the full set, once
    QCOMPARE(prompts().lastText(),
             QStringLiteral("Every bridle number from 1 to 3 is already used in this show. The entry has not been stored."));
    QCOMPARE(count(db(), "SELECT count(*) FROM Entries WHERE Show = ?", {show}), 3);
    QCOMPARE(count(db(), "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {show}), 0);
}

void TestRowRules::classCountersFollowTheirRows()
{
    // Each class gets two counted entries from the fixture; the tea break row with bridle 9000 is
    // not counted.
    const ShowFixture f = ShowFixture::make(*store());
    QCOMPARE(classEntries(db(), f.class1), 2); // the tea break does not count
    QCOMPARE(classEntries(db(), f.class2), 2);
    // Deleting bridle number 1 removes its row in both classes and its Entries row, lowering both
    // counters from 2 to 1.
    QCOMPARE(entryrules::deleteEntry(*store(), f.show, 1), Outcome::Done);
    QCOMPARE(classEntries(db(), f.class1), 1);
    QCOMPARE(classEntries(db(), f.class2), 1);
    QCOMPARE(count(db(), "SELECT count(*) FROM Entries WHERE Show = ? AND BridleNumber = 1", {f.show}), 0);
    const qint64 tea = sql::scalar(db(), "SELECT FCC FROM ShowClassEntries WHERE HorseName = 'Tea'").toLongLong();
    // Deleting the tea break row leaves class 01's counter at 1, as it never counted it.
    QCOMPARE(entryrules::deleteClassEntry(*store(), tea), Outcome::Done);
    QCOMPARE(classEntries(db(), f.class1), 1);
    // No confirmation switch is turned on here, so none of these deletions asked anything.
    QVERIFY(prompts().records().isEmpty());
}

// Class 999 does not exist, so the class entry is refused with a single warning and no
// ShowClassEntries row is written.
void TestRowRules::classEntryOfMissingClassIsRefused()
{
    Outcome o;
    QCOMPARE(entryrules::addClassEntry(*store(), {{"Show", 1}, {"BridleNumber", 1}, {"ClassFCC", 999}}, &o), std::nullopt);
    QCOMPARE(o, Outcome::Refused);
    QCOMPARE(prompts().texts(), QStringList{"Show Class 999 record not found"});
    QCOMPARE(prompts().records().first().kind, MessageKind::Warning);
    QCOMPARE(count(db(), "SELECT count(*) FROM ShowClassEntries"), 0);
}

// Yes deletes the row (Done, 0 left); No gives Abandoned and Cancel gives Cancelled, both leaving
// the row in place.
void TestRowRules::classEntryDeletionAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << int(Button::Yes) << int(Outcome::Done) << 0;
    QTest::newRow("no") << int(Button::No) << int(Outcome::Abandoned) << 1;
    QTest::newRow("cancel") << int(Button::Cancel) << int(Outcome::Cancelled) << 1;
}

void TestRowRules::classEntryDeletionAsks()
{
    QFETCH(int, answer);
    QFETCH(int, outcome);
    QFETCH(int, left);
    const ShowFixture f = ShowFixture::make(*store());
    // A row moved into a grouping class is named by its own bridle number.
    sql::exec(db(), "UPDATE ShowClassEntries SET BaseBridleNumber = 77 WHERE BridleNumber = 2 AND ClassFCC = ?", {f.class2});
    // Key of bridle number 2's row in class 02, the row given BaseBridleNumber 77 above.
    const qint64 fcc =
        sql::scalar(db(), "SELECT FCC FROM ShowClassEntries WHERE BridleNumber = 2 AND ClassFCC = ?", {f.class2}).toLongLong();
    // Turns on the class entry confirmation for this slot so that the deletion asks first.
    ScopedSwitch confirm(store()->state().classEntryDeleteConfirmation, true);
    // The question names 77, the row's BaseBridleNumber, not its bridle number 2.
    prompts().reply(Button(answer), "Are you sure that you want to delete Bridle Number 77 from this Class?");
    QCOMPARE(int(entryrules::deleteClassEntry(*store(), fcc)), outcome);
    QCOMPARE(count(db(), "SELECT count(*) FROM ShowClassEntries WHERE FCC = ?", {fcc}), left);
    // The other bridle number's row always stays, so class 02's counter is 1 plus whatever is left
    // of the asked-about row.
    QCOMPARE(classEntries(db(), f.class2), 1 + left);
}

void TestRowRules::entryDeletionIsAllOrNothing()
{
    const ShowFixture f = ShowFixture::make(*store());
    store()->state().entryDeleteConfirmation = true;
    // With only the entry confirmation on, a No to the entry question stops before any class row
    // is touched.
    prompts().reply(Button::No, "Are you sure that you want to delete entry 2 from all Classes?");
    QCOMPARE(entryrules::deleteEntry(*store(), f.show, 2), Outcome::Abandoned);
    QCOMPARE(count(db(), "SELECT count(*) FROM ShowClassEntries WHERE BridleNumber = 2"), 2);

    // Yes to the entry, Yes to its first class row, No to its second: nothing goes.
    store()->state().classEntryDeleteConfirmation = true;
    // With both confirmations on, deleteEntry asks about the entry and then about each of its
    // class rows. A No on the second class row undoes the first one too, so the Entries row, both
    // class rows and both counters stay as they were.
    prompts().reply(Button::Yes).reply(Button::Yes).reply(Button::No);
    QCOMPARE(entryrules::deleteEntry(*store(), f.show, 2), Outcome::Abandoned);
    QCOMPARE(count(db(), "SELECT count(*) FROM ShowClassEntries WHERE BridleNumber = 2"), 2);
    QCOMPARE(count(db(), "SELECT count(*) FROM Entries WHERE BridleNumber = 2"), 1);
    QCOMPARE(classEntries(db(), f.class1), 2);
    QCOMPARE(classEntries(db(), f.class2), 2);
    // All three scripted replies were taken, so three questions were asked.
    QVERIFY(prompts().scriptUsedUp());
}

// YesToAll deletes like Yes but also sets classDeleteYesToAll, so a following class deletion asks
// nothing.
void TestRowRules::deleteClass_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<bool>("yesToAllAfter");
    QTest::newRow("yes") << int(Button::Yes) << int(Outcome::Done) << true << false;
    QTest::newRow("no") << int(Button::No) << int(Outcome::Abandoned) << false << false;
    QTest::newRow("cancel") << int(Button::Cancel) << int(Outcome::Cancelled) << false << false;
    QTest::newRow("yes to all") << int(Button::YesToAll) << int(Outcome::Done) << true << true;
}

void TestRowRules::deleteClass()
{
    QFETCH(int, answer);
    QFETCH(int, outcome);
    QFETCH(bool, gone);
    QFETCH(bool, yesToAllAfter);
    const ShowFixture f = ShowFixture::make(*store());
    // Class 01 of another day keeps its result.
    classrecordrules::insertResult(*store(), ShowFixture::result(QDate(2025, 6, 2), "01", "Horse 0"));
    // The question shows the class date as dd/mm/yy.
    prompts().reply(Button(answer),
                    "Are you sure that you want to delete Class 01 dated 01/06/25 and all entries associated with it?");
    QCOMPARE(int(deletions::deleteClass(*store(), f.class1)), outcome);
    QCOMPARE(count(db(), "SELECT count(*) FROM Classes WHERE ClassFCC = ?", {f.class1}), gone ? 0 : 1);
    // The class's own result goes with it; the result of class 01 on 2 June, added just above,
    // must stay.
    QCOMPARE(count(db(), "SELECT count(*) FROM ClassRecords WHERE ClassIdentifier = '01' AND ClassDate = '2025-06-01'"),
             gone ? 0 : 1);
    QCOMPARE(count(db(), "SELECT count(*) FROM ClassRecords WHERE ClassDate = '2025-06-02'"), 1);
    QCOMPARE(store()->state().classDeleteYesToAll, yesToAllAfter);
    // Nothing is scripted for this call, so it succeeds only if YesToAll stopped the question.
    if (yesToAllAfter) // no further question
        QCOMPARE(deletions::deleteClass(*store(), f.class2), Outcome::Done);
}

void TestRowRules::deleteShowEverything()
{
    const ShowFixture f = ShowFixture::make(*store());
    const ShowFixture other = ShowFixture::make(*store(), QDate(2025, 7, 1));
    // One question for the show, then one for each of its classes in identifier order.
    prompts()
        .reply(Button::Yes, QStringLiteral("Are you sure that you want to delete Show number %1 dated 01/06/25  and all "
                                           "classes and entries associated with it?")
                                .arg(f.show))
        .reply(Button::Yes, "Are you sure that you want to delete Class 01")
        .reply(Button::Yes, "Are you sure that you want to delete Class 02");
    QCOMPARE(deletions::deleteShow(*store(), f.show), Outcome::Done);
    // None of the deleted show's classes, entries, class rows or show row remain, while the show
    // dated 1 July keeps its 2 classes and 5 class rows.
    for (const char *rows : {"Classes WHERE Show = ?", "Entries WHERE Show = ?", "ShowClassEntries WHERE Show = ?",
                             "Shows WHERE ShowIndex = ?"})
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) FROM ") + QLatin1String(rows), {f.show}), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM ClassRecords WHERE ClassDate = '2025-06-01'"), 0);
    QCOMPARE(count(db(), "SELECT count(*) FROM Classes WHERE Show = ?", {other.show}), 2);
    QCOMPARE(count(db(), "SELECT count(*) FROM ShowClassEntries WHERE Show = ?", {other.show}), 5);
    // deleteShow must leave class bookkeeping switched back on when it finishes.
    QVERIFY(!store()->state().classBookkeepingOff);
}

void TestRowRules::deleteShowStopsAtClassAnsweredNo()
{
    const ShowFixture f = ShowFixture::make(*store());
    // Yes to the show, Yes to class 01, No to class 02.
    prompts().reply(Button::Yes).reply(Button::Yes, "Are you sure that you want to delete Class 01").reply(Button::No);
    QCOMPARE(deletions::deleteShow(*store(), f.show), Outcome::Abandoned);
    // The class deleted before the No stays deleted; deletion stops there and the show, class 02
    // and the show's 2 entries remain.
    QCOMPARE(count(db(), "SELECT count(*) FROM Classes WHERE ClassFCC = ?", {f.class1}), 0); // stays deleted
    QCOMPARE(count(db(), "SELECT count(*) FROM Classes WHERE ClassFCC = ?", {f.class2}), 1);
    QCOMPARE(count(db(), "SELECT count(*) FROM Shows WHERE ShowIndex = ?", {f.show}), 1);
    QCOMPARE(count(db(), "SELECT count(*) FROM Entries WHERE Show = ?", {f.show}), 2);
    QVERIFY(!store()->state().classBookkeepingOff);
}

// Each deleteShow asks about the show and then about its classes unless told YesToAll.
void TestRowRules::yesToAllForClassesAsksAgainForNextShow()
{
    const ShowFixture a = ShowFixture::make(*store());
    const ShowFixture b = ShowFixture::make(*store(), QDate(2025, 7, 1));
    prompts().reply(Button::Yes).reply(Button::YesToAll, "Are you sure that you want to delete Class 01");
    QCOMPARE(deletions::deleteShow(*store(), a.show), Outcome::Done);
    // YesToAll on class 01 covered class 02 of the same show, giving two questions in all; the
    // flag is cleared again when the show is done.
    QCOMPARE(prompts().records().size(), 2); // class 02 went without a question
    QVERIFY(!store()->state().classDeleteYesToAll);
    prompts().reply(Button::Yes).reply(Button::Yes).reply(Button::Yes);
    QCOMPARE(deletions::deleteShow(*store(), b.show), Outcome::Done);
    // The second show asks afresh, once for the show and once per class: 2 + 3 = 5 questions in
    // total.
    QCOMPARE(prompts().records().size(), 5);
    QCOMPARE(count(db(), "SELECT count(*) FROM Classes"), 0);
}

void TestRowRules::yesToAllForShowsAsksNothingMore()
{
    QList<int> shows;
    for (int m = 6; m <= 8; ++m)
        shows << ShowFixture::make(*store(), QDate(2025, m, 1)).show;
    // YesToAll for the first show and for its first class is all that is asked, yet all three
    // shows with their classes are deleted.
    prompts().reply(Button::YesToAll).reply(Button::YesToAll);
    for (int s : shows)
        QCOMPARE(deletions::deleteShow(*store(), s), Outcome::Done);
    QCOMPARE(prompts().records().size(), 2);
    for (const char *t : {"Shows", "Classes", "Entries", "ShowClassEntries", "ClassRecords"})
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))), 0);
}

// The use column sets where the rider appears. class puts it on bridle 1's class rows; entry puts
// it on bridle 1's Entries row only; orphan adds an Entries row in show 4242, which has no Shows
// row, so the message's date reads Unknown; none leaves it unused.
void TestRowRules::deleteRider_data()
{
    QTest::addColumn<QString>("use"); // class, entry, none
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("used in a class") << "class" << int(Button::Yes) << int(Outcome::Refused)
                                     << "The record for Jo Smith cannot be deleted as it is used in a show class dated: "
                                        "01/06/25";
    QTest::newRow("used in an entry only") << "entry" << int(Button::Yes) << int(Outcome::Refused)
                                           << "The record for Jo Smith cannot be deleted as it is used in a show dated: "
                                              "01/06/25";
    QTest::newRow("entry of a vanished show") << "orphan" << int(Button::Yes) << int(Outcome::Refused)
                                              << "The record for Jo Smith cannot be deleted as it is used in a show "
                                                 "dated: Unknown";
    QTest::newRow("unused") << "none" << int(Button::Yes) << int(Outcome::Done) << "";
    QTest::newRow("answered no") << "none" << int(Button::No) << int(Outcome::Abandoned) << "";
}

void TestRowRules::deleteRider()
{
    QFETCH(QString, use);
    QFETCH(int, answer);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    // A fresh folder gives this rider a key before the fixture adds its rows.
    const auto rider = registerrules::insertRider(*store(), {{"FirstName", "Jo"}, {"Surname", "Smith"}});
    QVERIFY(rider);
    ShowFixture::make(*store());
    if (use == QLatin1String("class"))
        sql::exec(db(), "UPDATE ShowClassEntries SET RiderIndex = ? WHERE BridleNumber = 1", {*rider});
    if (use == QLatin1String("entry"))
        sql::exec(db(), "UPDATE Entries SET Rider = ? WHERE BridleNumber = 1", {*rider});
    if (use == QLatin1String("orphan"))
        sql::insertRow(db(), "Entries", {{"Show", 4242}, {"BridleNumber", 1}, {"Rider", *rider}});
    // The question is asked even in the refused rows; the refusal message comes after it as the
    // last prompt.
    prompts().reply(Button(answer), "Are you sure that you want to delete Rider Jo Smith?");
    QCOMPARE(int(deletions::deleteRider(*store(), *rider)), outcome);
    // insertRider writes to both Riders and RidersExtra, and a finished deletion removes the rider
    // from both; any other outcome keeps one row in each.
    const int left = outcome == int(Outcome::Done) ? 0 : 1;
    QCOMPARE(count(db(), "SELECT count(*) FROM Riders WHERE RiderIndex = ?", {*rider}), left);
    QCOMPARE(count(db(), "SELECT count(*) FROM RidersExtra WHERE RiderIndex = ?", {*rider}), left);
    if (!message.isEmpty())
        QCOMPARE(prompts().lastText(), message);
    // The last answer is remembered whatever the outcome, including Yes in the refused rows.
    QCOMPARE(store()->state().lastRiderAnswer, Button(answer));
}

// In a fresh folder the two riders get keys 1 and 2, the keys deleted below.
void TestRowRules::riderYesToAllIsRemembered()
{
    for (const char *name : {"Ann", "Bob"})
        registerrules::insertRider(*store(), {{"FirstName", name}, {"Surname", "Lee"}});
    prompts().reply(Button::YesToAll, "Are you sure that you want to delete Rider Ann Lee?");
    QCOMPARE(deletions::deleteRider(*store(), 1), Outcome::Done);
    QCOMPARE(deletions::deleteRider(*store(), 2), Outcome::Done);
    // YesToAll on the first rider's question is remembered, so deleting the second rider asks
    // nothing.
    QCOMPARE(prompts().records().size(), 1);
    QVERIFY(store()->state().riderDeleteYesToAll);
    QCOMPARE(count(db(), "SELECT count(*) FROM Riders"), 0);
}

void TestRowRules::deleteHorseUsedInClass()
{
    const auto horse = registerrules::insertHorse(*store(), {{"HorseName", "Dancer"}});
    ShowFixture::make(*store());
    // Puts the horse on bridle 2's class rows, which makes it used in a show class dated 01/06/25.
    sql::exec(db(), "UPDATE ShowClassEntries SET HorseIndex = ? WHERE BridleNumber = 2", {*horse});
    prompts().reply(Button::Yes, "Are you sure that you want to delete horse Dancer?");
    QCOMPARE(deletions::deleteHorse(*store(), *horse), Outcome::Refused);
    QCOMPARE(prompts().lastText(),
             QStringLiteral("The record for Dancer cannot be deleted as it is used in a show class dated: 01/06/25"));
    // The refused deletion keeps the horse's HorsesExtra row, where insertHorse stored it.
    QCOMPARE(count(db(), "SELECT count(*) FROM HorsesExtra WHERE HorseIndex = ?", {*horse}), 1);
}

void TestRowRules::deleteOwnerLeavesHorsesWithoutOwner()
{
    const qint64 owner = sql::insertRow(db(), "Owners", {{"FirstName", "Pat"}, {"Surname", "Reed"}});
    const auto horse = registerrules::insertHorse(*store(), {{"HorseName", "Dancer"}}, {{"OwnerIndex", owner}});
    // Cancel leaves the owner and the horse's link to it untouched.
    prompts().reply(Button::Cancel, "Are you sure that you want to delete Owner: Pat Reed?");
    QCOMPARE(deletions::deleteOwner(*store(), owner), Outcome::Cancelled);
    QCOMPARE(count(db(), "SELECT OwnerIndex FROM HorsesExtra WHERE HorseIndex = ?", {*horse}), int(owner));
    // The owner question offers only Yes and Cancel.
    QCOMPARE(prompts().records().first().buttons, Buttons(Button::Yes | Button::Cancel));
    prompts().reply(Button::Yes);
    QCOMPARE(deletions::deleteOwner(*store(), owner), Outcome::Done);
    // Yes deletes the owner and leaves the horse with a null OwnerIndex instead of deleting it.
    QVERIFY(sql::scalar(db(), "SELECT OwnerIndex FROM HorsesExtra WHERE HorseIndex = ?", {*horse}).isNull());
    QCOMPARE(count(db(), "SELECT count(*) FROM Owners"), 0);
}

void TestRowRules::deleteJudgeAsks()
{
    const auto judge = registerrules::insertJudge(*store(), {{"Firstname", "Kim"}, {"Surname", "Hart"}});
    // insertJudge stamps DateCreated with the test folder's today().
    QCOMPARE(sql::scalar(db(), "SELECT DateCreated FROM JudgesExtra").toString(), QStringLiteral("2025-06-15"));
    prompts().reply(Button::No, "Are you sure that you want to delete Judge Kim Hart");
    QCOMPARE(deletions::deleteJudge(*store(), *judge), Outcome::Abandoned);
    // The question is compared whole, so its text must match exactly.
    QCOMPARE(prompts().lastText(), QStringLiteral("Are you sure that you want to delete Judge Kim Hart"));
    prompts().reply(Button::Yes);
    QCOMPARE(deletions::deleteJudge(*store(), *judge), Outcome::Done);
    QCOMPARE(count(db(), "SELECT count(*) FROM JudgesExtra"), 0);
}

void TestRowRules::resultKeyClash()
{
    const QVariantMap row = ShowFixture::result(QDate(2025, 6, 1), "01", "Dancer");
    // The first insert of the row succeeds.
    QVERIFY(classrecordrules::insertResult(*store(), row));
    Outcome o;
    // Inserting the same date, identifier, test number, horse and rider again is refused with two
    // prompts: the explanation, then "Key violation.".
    QCOMPARE(classrecordrules::insertResult(*store(), row, &o), std::nullopt);
    QCOMPARE(o, Outcome::Refused);
    QCOMPARE(prompts().texts(),
             (QStringList{"The combination of Date, Class Identifier, Test Number, Horse, Rider Surname and Rider First "
                          "Name must be unique. Click OK to this message and the following Key Violation message and "
                          "change one of the fields",
                          "Key violation."}));
    prompts().clear();
    // A second result for a different horse, then changed to Dancer, would repeat the first row's
    // combination.
    const auto second = classrecordrules::insertResult(*store(), ShowFixture::result(QDate(2025, 6, 1), "01", "Other"));
    // The update is refused with its own wording of the clash, and the stored horse name stays
    // Other.
    QCOMPARE(classrecordrules::updateResult(*store(), *second, {{"HorseName", "Dancer"}}), Outcome::Refused);
    QVERIFY(prompts().texts().value(0).startsWith("The combination of Date, Identifier, Test, Horse, Rider Surname"));
    QVERIFY(prompts().texts().value(0).endsWith("does not point to an existing class and needs to be changed"));
    QCOMPARE(prompts().texts().value(1), QStringLiteral("Key violation."));
    // ClassEntriesFCC is the key insertResult returned.
    QCOMPARE(sql::scalar(db(), "SELECT HorseName FROM ClassRecords WHERE ClassEntriesFCC = ?", {*second}).toString(),
             QStringLiteral("Other"));
}

void TestRowRules::classOfResult()
{
    const ShowFixture f = ShowFixture::make(*store());
    // Class 02 on 1 June exists, so its key is returned without any prompt.
    QCOMPARE(classrecordrules::classOfResult(*store(), QDate(2025, 6, 1), "02"), std::optional<qint64>(f.class2));
    QVERIFY(prompts().records().isEmpty());
    // No class 02 on 2 June: nothing is returned and one warning is shown.
    QCOMPARE(classrecordrules::classOfResult(*store(), QDate(2025, 6, 2), "02"), std::nullopt);
    QCOMPARE(prompts().texts(), QStringList{"Class record not found"});
    QCOMPARE(prompts().records().first().kind, MessageKind::Warning);
    // With class bookkeeping off, the lookup is skipped, returning nothing and adding no prompt.
    ScopedSwitch off(store()->state().classBookkeepingOff, true);
    QCOMPARE(classrecordrules::classOfResult(*store(), QDate(2025, 6, 2), "02"), std::nullopt);
    QCOMPARE(prompts().records().size(), 1); // not looked up, not reported
}

void TestRowRules::riderFirstNameRequired()
{
    Outcome o;
    // An empty first name refuses the insert with one message and writes no Riders row.
    QCOMPARE(registerrules::insertRider(*store(), {{"Surname", "Smith"}, {"FirstName", ""}}, {}, &o), std::nullopt);
    QCOMPARE(o, Outcome::Refused);
    QCOMPARE(prompts().texts(), QStringList{"A First Name must be entered"});
    QCOMPARE(count(db(), "SELECT count(*) FROM Riders"), 0);
    const auto rider = registerrules::insertRider(*store(), {{"Surname", "Smith"}, {"FirstName", "Jo"}});
    QVERIFY(rider);
    QCOMPARE(sql::scalar(db(), "SELECT DateCreated FROM RidersExtra WHERE RiderIndex = ?", {*rider}).toString(),
             QStringLiteral("2025-06-15"));
    // A first name of only a space is also refused, here on update.
    QCOMPARE(registerrules::updateRider(*store(), *rider, {{"FirstName", " "}}), Outcome::Refused);
}

// Runs the slots without a GUI application; the .moc include supplies the meta-object code for the
// Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestRowRules)
#include "test_rowrules.moc"
