// The running order of a show in the database: opening, moving, breaks,
// deleting, withdrawing, resetting, grouped shows, and refusals that leave
// every row as it was.

#include "classentrycreation.h"
#include "classentryrow.h"
#include "startfixture.h"

using namespace rw;
using namespace rw::test::starttimes;
using rw::test::TestDataFolder;

class TestRunningOrder : public QObject {
    Q_OBJECT
private slots:
    void openWorksOutEveryTime();
    void firstOrderingOfPlaceholders();
    void equoShowRefused();
    void noEntriesRefused();
    void moveThirdAfterFifth();
    void moveToAnotherClassChangesNothing();
    void teaBreakAfterRide();
    void breakLength_data();
    void breakLength();
    void deleteLastRowKeepsTimes();
    void withdrawKeepsPlace();
    void withdrawRefused_data();
    void withdrawRefused();
    void resetRemovesBreaksAndSlots();
    void missingClassLeavesRowsAsTheyWere();
    void groupedShowKeysComeBack();
    void groupedShowCrashUndoneAtNextOpening();
    void groupedShowRefusesCollidingClasses();
};

void TestRunningOrder::openWorksOutEveryTime()
{
    // folder.prompts queues answers with reply() for the questions the code asks, and reports the
    // last message shown through lastText().
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    // A finishes well before 11:00, so B keeps its own start instead of following A.
    const qint64 b = addClass(store, show, "B", {{"StartTime", "11:00:00"}});
    // C is in another arena, so it starts at 09:00 alongside A.
    const qint64 c = addClass(store, show, "C", {{"ArenaName", "Outdoor"}});
    for (int i = 1; i <= 4; ++i) {
        addRide(store, show, a, i);
        addRide(store, show, b, 10 + i);
        addRide(store, show, c, 20 + i);
    }
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    QCOMPARE(timesOf(store, a), (QStringList{"09:00", "09:07", "09:14", "09:21"}));
    QCOMPARE(timesOf(store, b), (QStringList{"11:00", "11:07", "11:14", "11:21"}));
    QCOMPARE(timesOf(store, c), (QStringList{"09:00", "09:07", "09:14", "09:21"}));
    // The class's arena and date are copied, durations come from the class.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE ArenaName = 'Outdoor'").toInt(), 4);
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE Duration = 7").toInt(), 12);
    // Opening renumbers every row of the show in steps of 10 from 10, although the rides were
    // added interleaved across classes.
    const QList<qint64> seqs = sequencesOf(store, show);
    for (int i = 0; i < seqs.size(); ++i)
        QCOMPARE(seqs[i], qint64(10 * (i + 1)));
}

// Early first, late last, lorry groups inside the plain early and late ones,
// bridle order among equals.
void TestRunningOrder::firstOrderingOfPlaceholders()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    // Each ride is stored with the start that placeholderStartTime gives for its timing and lorry.
    auto ride = [&](int bridle, const QString &timing, const QString &lorry) {
        addRide(store, show, a, bridle,
                {{"Timing", timing},
                 {"Lorry", lorry},
                 {"StartTime", formats::isoTime(classentrycreation::placeholderStartTime(timing, lorry))}});
    };
    ride(1, "L", "");
    ride(2, "I", "");
    ride(3, "E", "Blue");
    ride(4, "L", "Red");
    ride(5, "E", "");
    ride(6, "I", "Red");
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    // Traced order: early plain (5), early Blue (3), intermediate Red (6), intermediate plain (2),
    // late Red (4), late plain (1).
    QCOMPARE(bridlesOf(store, a), (QList<int>{5, 3, 6, 2, 4, 1}));
}

void TestRunningOrder::equoShowRefused()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    // A show with BridleNumberEndOfSet 0 is refused with kEquoShow. The second show, built with
    // the fixture's values, gets no refusal.
    const qint64 show = addShow(store, {{"BridleNumberEndOfSet", 0}});
    QCOMPARE(runningorder::openingRefusal(store.db(), show), std::optional<QString>(runningorder::kEquoShow));
    const qint64 other = addShow(store);
    QCOMPARE(runningorder::openingRefusal(store.db(), other), std::nullopt);
}

void TestRunningOrder::noEntriesRefused()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    addClass(store, show, "A");
    // A class with no rides does not count as entries, so opening is refused with the message
    // below.
    QCOMPARE(runningorder::open(store, show), Outcome::Refused);
    QCOMPARE(folder.prompts.lastText(), QString("No entries for this Show"));
}

void TestRunningOrder::moveThirdAfterFifth()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    for (int i = 1; i <= 7; ++i)
        addRide(store, show, a, i);
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    // The ride with bridle 3 sits at running number 30, and its mark runs from 20 to 30.
    const runningorder::MoveMark mark = runningorder::markForMove(store.db(), fccOf(store, a, 3));
    QCOMPARE(mark.from, qint64(20));
    QCOMPARE(mark.to, qint64(30));
    // Placed after bridle 5, rides 4 and 5 move up one slot each and ride 3 takes 09:28. Every
    // time stays on the 7-minute grid from 09:00.
    QCOMPARE(runningorder::move(store, show, mark, fccOf(store, a, 5), runningorder::Placement::After), Outcome::Done);
    QCOMPARE(bridlesOf(store, a), (QList<int>{1, 2, 4, 5, 3, 6, 7}));
    QCOMPARE(timesOf(store, a), (QStringList{"09:00", "09:07", "09:14", "09:21", "09:28", "09:35", "09:42"}));
    QCOMPARE(sequencesOf(store, show), (QList<qint64>{10, 20, 30, 40, 50, 60, 70}));

    // And back before the fourth.
    const runningorder::MoveMark back = runningorder::markForMove(store.db(), fccOf(store, a, 3));
    QCOMPARE(runningorder::move(store, show, back, fccOf(store, a, 4), runningorder::Placement::Before), Outcome::Done);
    QCOMPARE(bridlesOf(store, a), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(timesOf(store, a), (QStringList{"09:00", "09:07", "09:14", "09:21", "09:28", "09:35", "09:42"}));
    QCOMPARE(sequencesOf(store, show), (QList<qint64>{10, 20, 30, 40, 50, 60, 70}));
}

void TestRunningOrder::moveToAnotherClassChangesNothing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    const qint64 b = addClass(store, show, "B");
    for (int i = 1; i <= 3; ++i) {
        addRide(store, show, a, i);
        addRide(store, show, b, 10 + i);
    }
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    // Snapshots the whole store so the refused move can be shown to change nothing.
    const QStringList before = dump(store);
    const runningorder::MoveMark mark = runningorder::markForMove(store.db(), fccOf(store, a, 2));
    // Moving a ride of class A after a ride of class B is refused.
    QCOMPARE(runningorder::move(store, show, mark, fccOf(store, b, 12), runningorder::Placement::After),
             Outcome::Refused);
    QCOMPARE(folder.prompts.lastText(), QString("Entries can only be moved within their own Class"));
    QCOMPARE(dump(store), before);
}

void TestRunningOrder::teaBreakAfterRide()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    // Entries is set to 3 so the test can show that a break does not raise it.
    const qint64 a = addClass(store, show, "A", {{"StartTime", "10:00:00"}, {"Entries", 3}});
    for (int i = 1; i <= 3; ++i)
        addRide(store, show, a, i);
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    QCOMPARE(runningorder::defaultBreakLength(store.db(), show, runningorder::BreakKind::Tea), 15);
    Outcome outcome = Outcome::Failed;
    const std::optional<qint64> fcc =
        runningorder::insertBreak(store, show, fccOf(store, a, 1), runningorder::BreakKind::Tea, 15, &outcome);
    QCOMPARE(outcome, Outcome::Done);
    QVERIFY(fcc);
    // The break after the 10:00 ride takes 10:07 for 15 minutes. Ride 2 therefore moves from 10:07
    // to 10:22, and ride 3 to 10:29.
    QCOMPARE(timesOf(store, a), (QStringList{"10:00", "10:07", "10:22", "10:29"}));
    const ClassEntryRow row = *ClassEntryRow::read(store.db(), *fcc);
    QCOMPARE(row.riderSurname, QString("Break"));
    QCOMPARE(row.riderFirstName, QString("15 minutes"));
    QCOMPARE(row.horseName, QString("Tea"));
    QCOMPARE(row.duration, 15);
    // The break gets bridle 101, and the show's LastBridleNumber records 101 as well. The break
    // also has an Entries row with Horse 0 and Rider 0.
    QCOMPARE(row.bridleNumber, qint64(101));
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM Entries WHERE Show = ? AND Horse = 0 AND Rider = 0", {show}).toInt(), 1);
    QCOMPARE(sql::scalar(store.db(), "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {show}).toInt(), 101);
    // Entries stays 3, so breaks are not counted as class entries.
    QCOMPARE(sql::scalar(store.db(), "SELECT Entries FROM Classes WHERE ClassFCC = ?", {a}).toInt(), 3);
    // The show now has four rows, renumbered 10 to 40 with the break in second place.
    QCOMPARE(sequencesOf(store, show), (QList<qint64>{10, 20, 30, 40}));
}

void TestRunningOrder::breakLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    // An empty entry fails as non-numeric, 0 and 501 are out of range, and 1 and 500 are accepted
    // as the two ends.
    QTest::newRow("empty") << "" << "This field must be numeric";
    QTest::newRow("zero") << "0" << "Break must be greater than 0 minutes!";
    QTest::newRow("501") << "501" << "Break must be less than 500 minutes!";
    QTest::newRow("500") << "500" << "";
    QTest::newRow("1") << "1" << "";
}

void TestRunningOrder::breakLength()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    QCOMPARE(runningorder::breakLengthProblem(typed).value_or(QString()), problem);
}

void TestRunningOrder::deleteLastRowKeepsTimes()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A", {{"Entries", 4}});
    for (int i = 1; i <= 4; ++i)
        addRide(store, show, a, i);
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    // Answers Yes to the confirmation that names bridle number 2.
    folder.prompts.reply(Button::Yes, "Are you sure that you want to delete Bridle Number 2 from this Class?");
    qint64 reselect = 0;
    QCOMPARE(runningorder::deleteRow(store, show, fccOf(store, a, 2), &reselect), Outcome::Done);
    QCOMPARE(reselect, qint64(10));
    // Rides 3 and 4 move up to 09:07 and 09:14, closing the gap the deleted ride left.
    QCOMPARE(timesOf(store, a), (QStringList{"09:00", "09:07", "09:14"}));
    folder.prompts.reply(Button::Yes);
    // Deleting the last ride needs its own Yes and leaves the two earlier times untouched.
    QCOMPARE(runningorder::deleteRow(store, show, fccOf(store, a, 4)), Outcome::Done);
    QCOMPARE(timesOf(store, a), (QStringList{"09:00", "09:07"}));
    // Each delete lowers the class's Entries count, so 4 becomes 2.
    QCOMPARE(sql::scalar(store.db(), "SELECT Entries FROM Classes WHERE ClassFCC = ?", {a}).toInt(), 2);
}

void TestRunningOrder::withdrawKeepsPlace()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    for (int i = 1; i <= 3; ++i)
        addRide(store, show, a, i, {{"Lorry", "Blue"}, {"Section", "O"}, {"Togetherness", 3}});
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    const qint64 fcc = fccOf(store, a, 2);
    // Answers Ok to the confirmation, which quotes the bridle number, rider, horse and class.
    folder.prompts.reply(Button::Ok, "Do you really want to withdraw: \r\nBridle Number: 2\r\nRider: Unknown Unknown\r\n"
                                     "Horse: Unknown\r\nfrom Class A");
    QCOMPARE(runningorder::withdraw(store, fcc), Outcome::Done);
    const ClassEntryRow row = *ClassEntryRow::read(store.db(), fcc);
    // The withdrawn row stays as a slot: horse Withdrawn, rider fields holding "Bridle Number" and
    // the number, timing I, and the three flags set.
    QCOMPARE(row.horseName, QString("Withdrawn"));
    QCOMPARE(row.riderSurname, QString("Bridle Number"));
    QCOMPARE(row.riderFirstName, QString("2"));
    QCOMPARE(row.lorry, QString());
    QCOMPARE(row.section, QString());
    QCOMPARE(row.timing, QString("I"));
    QCOMPARE(row.togetherness, 0);
    QVERIFY(row.multipleRider && row.multipleHorse && row.notTogether);
    // The times are unchanged, so the slot still holds 09:07.
    QCOMPARE(timesOf(store, a), (QStringList{"09:00", "09:07", "09:14"}));
    // The withdrawn slot can be filled; an ordinary ride cannot, and gets the message below.
    QVERIFY(runningorder::checkFillable(store, fcc));
    QVERIFY(!runningorder::checkFillable(store, fccOf(store, a, 1)));
    QCOMPARE(folder.prompts.lastText(), QString("This entry cannot be replaced"));
}

void TestRunningOrder::withdrawRefused_data()
{
    QTest::addColumn<QString>("horseName");
    // withdraw refuses any row with one of these horse names, here on a show that was never
    // opened.
    QTest::newRow("withdrawn slot") << "Withdrawn";
    QTest::newRow("tea") << "Tea";
    QTest::newRow("lunch") << "Lunch";
}

void TestRunningOrder::withdrawRefused()
{
    QFETCH(QString, horseName);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    addRide(store, show, a, 1, {{"HorseName", horseName}});
    QCOMPARE(runningorder::withdraw(store, fccOf(store, a, 1)), Outcome::Refused);
    QCOMPARE(folder.prompts.lastText(), QString("This entry cannot be withdrawn"));
}

void TestRunningOrder::resetRemovesBreaksAndSlots()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A", {{"Entries", 4}});
    for (int i = 1; i <= 4; ++i)
        addRide(store, show, a, i, {{"Timing", i == 4 ? "E" : "I"}});
    QCOMPARE(runningorder::open(store, show), Outcome::Done);
    // A lunch break after ride 1 and then ride 2 withdrawn, giving the reset one break row and one
    // slot to remove.
    QVERIFY(runningorder::insertBreak(store, show, fccOf(store, a, 1), runningorder::BreakKind::Lunch, 30));
    folder.prompts.reply(Button::Ok);
    QCOMPARE(runningorder::withdraw(store, fccOf(store, a, 2)), Outcome::Done);

    // Cancel at the second question changes nothing.
    const QStringList before = dump(store);
    // Ok to the first warning and Cancel to the second question leaves the reset Abandoned with
    // the store unchanged.
    folder.prompts.reply(Button::Ok).reply(Button::Cancel);
    QCOMPARE(runningorder::resetAll(store, show), Outcome::Abandoned);
    QCOMPARE(dump(store), before);

    // Both warnings are answered, so the reset runs.
    folder.prompts.reply(Button::Ok, "This will reset all start times to the system default!")
        .reply(Button::Yes, "This process cannot be undone. Are you sure you want to proceed?");
    QCOMPARE(runningorder::resetAll(store, show), Outcome::Done);
    // The break and the withdrawn slot are gone. Early ride 4 comes first, then rides 1 and 3,
    // timed from 09:00 again.
    QCOMPARE(bridlesOf(store, a), (QList<int>{4, 1, 3}));
    QCOMPARE(timesOf(store, a), (QStringList{"09:00", "09:07", "09:14"}));
    // Entries now matches the three rides left, down from 4.
    QCOMPARE(sql::scalar(store.db(), "SELECT Entries FROM Classes WHERE ClassFCC = ?", {a}).toInt(), 3);
}

// A row whose class has gone stops the calculation; nothing is changed.
void TestRunningOrder::missingClassLeavesRowsAsTheyWere()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addShow(store);
    const qint64 a = addClass(store, show, "A");
    for (int i = 1; i <= 3; ++i)
        addRide(store, show, a, i);
    // Class 9999 matches no class row.
    addRide(store, show, 9999, 9);
    const QStringList before = dump(store);
    QCOMPARE(runningorder::open(store, show), Outcome::Refused);
    QCOMPARE(folder.prompts.lastText(), QString("Class Record not found for this entry"));
    // The refusal comes before anything is written, so the store matches the snapshot.
    QCOMPARE(dump(store), before);
}

namespace {

// Two classes of a group joined under a grouping class, three entries per
// sub-group.
struct GroupedShow {
    // Holds the keys of the show, the grouping class G and its two member classes A and B.
    qint64 show = 0, grouping = 0, a = 0, b = 0;
};

GroupedShow groupedShow(DataStore &store, int ridesPerClass)
{
    GroupedShow g;
    g.show = addShow(store, {{"QuillbrookeFormat", "Y"}, {"QuillbrookeEntries", 3}});
    g.grouping = addClass(store, g.show, "G", {{"QuillbrookeGroup", "Y"}});
    // A and B both name G as their group and share group ID 01.
    g.a = addClass(store, g.show, "A", {{"QuillbrookeGroupFCC", g.grouping}, {"QuillbrookeGroupID", "01"}});
    g.b = addClass(store, g.show, "B", {{"QuillbrookeGroupFCC", g.grouping}, {"QuillbrookeGroupID", "01"}});
    // Both classes get bridles 1 to n, so each bridle number appears once in each class.
    for (int i = 1; i <= ridesPerClass; ++i) {
        addRide(store, g.show, g.a, i);
        addRide(store, g.show, g.b, i);
    }
    return g;
}

// Gives one line per entry of the show in FCC order, with its class, bridle and the three base
// columns, so a before-and-after comparison catches any key change.
QStringList keysOf(DataStore &store, qint64 show)
{
    QStringList out;
    QSqlQuery q = sql::exec(store.db(), "SELECT FCC, ClassFCC, BridleNumber, BaseClass, BaseBridleNumber, "
                                        "ClassBridleNumber FROM ShowClassEntries WHERE Show = ? ORDER BY FCC",
                            {show});
    while (q.next())
        out << QString("%1:%2/%3 base %4/%5 cb %6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString());
    return out;
}

} // namespace

void TestRunningOrder::groupedShowKeysComeBack()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const GroupedShow g = groupedShow(store, 4);
    // Snapshot of every entry's FCC, class and bridle before opening.
    QSqlQuery q = sql::exec(store.db(), "SELECT FCC, ClassFCC, BridleNumber FROM ShowClassEntries ORDER BY FCC");
    QStringList original;
    while (q.next())
        original << QString("%1:%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());

    QCOMPARE(runningorder::open(store, g.show), Outcome::Done);
    // While open every ride sits in the grouping class under its composed number.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE ClassFCC = ?", {g.grouping}).toInt(), 8);
    // Expected composed bridle for B's ride 4: 2 * 1000000, plus B's key mod 1000 times 1000, plus
    // 4. A key of 1234 would give 2234004. BaseClass keeps B's key.
    const qint64 composed = 2 * 1000000 + (g.b % 1000) * 1000 + 4;
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE BridleNumber = ? AND BaseClass = ?",
                         {composed, g.b})
                 .toInt(),
             1);
    QCOMPARE(runningorder::close(store, g.show), Outcome::Done);

    QStringList after;
    q = sql::exec(store.db(), "SELECT FCC, ClassFCC, BridleNumber FROM ShowClassEntries ORDER BY FCC");
    while (q.next())
        after << QString("%1:%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    // Closing puts every FCC, class and bridle back exactly.
    QCOMPARE(after, original);
    // Closing also leaves no base or group column set on any entry.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE BaseClass <> 0 OR BaseBridleNumber <> 0 "
                                     "OR ClassBridleNumber <> 0 OR QuillbrookeGroupFCC <> 0")
                 .toInt(),
             0);
}

// A window that never closed (the program stopped) left the show grouped;
// the next opening starts from the entries' own keys.
void TestRunningOrder::groupedShowCrashUndoneAtNextOpening()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const GroupedShow g = groupedShow(store, 2);
    QCOMPARE(runningorder::open(store, g.show), Outcome::Done);
    const QStringList grouped = keysOf(store, g.show);
    QCOMPARE(runningorder::open(store, g.show), Outcome::Done);
    // The key lists, base columns included, are equal after the second open, so the composed
    // numbers were not composed again.
    QCOMPARE(keysOf(store, g.show), grouped);
    QCOMPARE(runningorder::close(store, g.show), Outcome::Done);
    // After closing, no entry remains in G.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE ClassFCC = ?", {g.grouping}).toInt(), 0);
}

void TestRunningOrder::groupedShowRefusesCollidingClasses()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const GroupedShow g = groupedShow(store, 1);
    // A class whose key ends in the same three digits as class A's, in the same group.
    const qint64 clash = g.a + 1000;
    sql::insertRow(store.db(), "Classes",
                   {{"Show", g.show}, {"Date", formats::isoDate(kSaturday)}, {"Identifier", "Z"}, {"ClassFCC", clash},
                    {"ArenaName", "Main"}, {"Testlength", 7}, {"QuillbrookeGroupFCC", g.grouping},
                    {"QuillbrookeGroupID", "01"}});
    // Class Z gets a ride with bridle 1, the same bridle as A's ride.
    addRide(store, g.show, clash, 1);
    const QStringList before = dump(store);
    // The whole grouping is refused, and the dump shows nothing was written.
    QCOMPARE(runningorder::open(store, g.show), Outcome::Refused);
    QVERIFY(folder.prompts.lastText().contains("cannot be grouped"));
    QCOMPARE(dump(store), before);
}

QTEST_GUILESS_MAIN(TestRunningOrder)
#include "test_runningorder.moc"
