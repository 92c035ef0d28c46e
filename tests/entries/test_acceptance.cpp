// Accepting an entry in the entry window: bridle numbers (the wrap, an Equo
// show, the retry past taken numbers), the class entries made with it in one
// transaction, the refusals, the not-together number, and edit mode.

#include "bridlenumbers.h"
#include "classentryrow.h"
#include "entryfixture.h"
#include "entryform.h"
#include "showentries.h"

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;
using entryacceptance::Refusal;

namespace {

// Keys of the show, of its classes in creation order, and of the one horse and rider made with
// them.
struct Show {
    qint64 show = 0;
    QList<qint64> classes;
    qint64 horse = 0;
    qint64 rider = 0;
};

// Makes a show on 1 July 2025 with the given number of classes, identified "01", "02" and so on,
// each with section default O, plus one horse and one rider with an extra row; passing 0 gives a
// show with no classes.
Show makeShow(DataStore &store, int classes = 3)
{
    Show s;
    s.show = test::rows::addShow(store, QDate(2025, 7, 1));
    for (int i = 1; i <= classes; ++i)
        s.classes << test::rows::addClass(store, s.show, QDate(2025, 7, 1), QStringLiteral("0%1").arg(i),
                                          QStringLiteral("Class %1").arg(i), 10 + i,
                                          {{"SectionDefault", "O"}, {"TestLength", 6}, {"JudgingTime", 2}});
    s.horse = addHorse(store, "Blaze");
    s.rider = addRider(store, "Smith", "Ann");
    return s;
}

// Only horse and rider are set; every other choice field keeps its default.
entryacceptance::EntryChoice choiceOf(const Show &s)
{
    entryacceptance::EntryChoice c;
    c.horse = s.horse;
    c.rider = s.rider;
    return c;
}

} // namespace

class TestAcceptance : public QObject {
    Q_OBJECT
private slots:
    void wrapsAfterTheEndOfTheSet();
    void equoShowStaysEquo();
    void realignsTheLastBridleNumber_data();
    void realignsTheLastBridleNumber();
    void retryFindsTheNextFreeNumber();
    void threeClassesOneWithABlankSection();
    void groupingClassesAreNotColumns();
    void refusalsLeaveNothing_data();
    void refusalsLeaveNothing();
    void combinationAlreadyEntered();
    void notTogether_data();
    void notTogether();
    void riderWithoutExtraRow();
    void editChangesTheClassEntries();
    void formKeysAndLeaving();
    void deleteAsksAndTakesClassEntries();
};

void TestAcceptance::wrapsAfterTheEndOfTheSet()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store);
    // The last number 12 equals the end of the set 12, so the next number, 13, would pass the end;
    // the entry gets 1 instead and the end of the set becomes 999.
    setLastBridle(store, s.show, 12, 12);
    test::ScriptedTestChooser chooser;
    const auto r = entryacceptance::acceptNew(store, int(s.show), choiceOf(s), {}, chooser);
    QCOMPARE(r.outcome, Outcome::Done);
    QCOMPARE(*r.bridleNumber, 1);
    QVERIFY(folder.prompts.texts().contains(
        "End of Bridle Number set reached\r\nAllocated Bridle Number 1\r\nEnd of Set is now 999"));
    // Both counters are written back: the end of the set becomes 999 and the last number becomes
    // the 1 just allocated.
    QCOMPARE(value(store, "SELECT BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?", {s.show}).toInt(), 999);
    QCOMPARE(value(store, "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {s.show}).toInt(), 1);
    // The rider and horse remember the show.
    QCOMPARE(value(store, "SELECT LastShow FROM Riders WHERE RiderIndex = ?", {s.rider}).toString(), QString("2025-07-01"));
    // The horse's last-used date goes into its extra row as the show's date in text form.
    QCOMPARE(value(store, "SELECT DateLastUsed FROM HorsesExtra WHERE HorseIndex = ?", {s.horse}).toString(),
             QString("2025-07-01"));
}

void TestAcceptance::equoShowStaysEquo()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store, 0);
    // With both counters at 0, numbers are handed out from 1 upward and the end of the set is
    // expected to stay 0, with no wrap.
    setLastBridle(store, s.show, 0, 0);
    test::ScriptedTestChooser chooser;
    // The same horse and rider enter twice; the second entry asks about the existing combination
    // and gets Ok from the reply queued at the end of the first pass.
    for (int expected : {1, 2}) {
        const auto r = entryacceptance::acceptNew(store, int(s.show), choiceOf(s), {}, chooser);
        if (expected == 2)
            QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(r.bridleNumber.value_or(-1), expected);
        if (expected == 1)
            folder.prompts.reply(Button::Ok, "This Horse and Rider combination");
    }
    QCOMPARE(value(store, "SELECT BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?", {s.show}).toInt(), 0);
    QVERIFY(!folder.prompts.texts().join('|').contains("End of Set is now 999"));
}

void TestAcceptance::realignsTheLastBridleNumber_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("realigned");
    // Entries 1 to 10 exist before readyToShow runs. Each row gives the stored last number and the
    // value expected afterwards: 7 rises to 10, 11 becomes 1, and 15 and 10 stay as they are.
    QTest::newRow("below the entries: up to the top") << 7 << 10;
    QTest::newRow("above the entries: down through them") << 11 << 1;
    QTest::newRow("in a gap: stays") << 15 << 15;
    QTest::newRow("at the top: stays") << 10 << 10;
}

void TestAcceptance::realignsTheLastBridleNumber()
{
    QFETCH(int, last);
    QFETCH(int, realigned);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store, 0);
    for (int n = 1; n <= 10; ++n)
        addEntry(store, s.show, n, s.horse, s.rider);
    setLastBridle(store, s.show, last, 999);
    QVERIFY(showentries::readyToShow(store, int(s.show)));
    QCOMPARE(value(store, "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {s.show}).toInt(), realigned);
}

void TestAcceptance::retryFindsTheNextFreeNumber()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store, 0);
    // Each entry has its own horse, so the chosen horse and rider match no existing entry and only
    // the numbers clash.
    for (int n = 1; n <= 10; ++n)
        addEntry(store, s.show, n, addHorse(store, QString("H%1").arg(n)), s.rider);
    // Starting after 1, the numbers 2 to 10 are all taken: nine "is already used" messages come
    // before 11 is found free.
    setLastBridle(store, s.show, 1, 999);
    const auto bridle = bridlenumbers::addEntry(store, int(s.show), {{"Horse", s.horse}, {"Rider", s.rider}});
    QCOMPARE(bridle.value_or(0), 11);
    QCOMPARE(folder.prompts.texts().filter("is already used").size(), 9);
}

void TestAcceptance::threeClassesOneWithABlankSection()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store);
    EntryForm form(store, int(s.show), EntryMode::Insert);
    // One column per class made by makeShow.
    QCOMPARE(form.columns().size(), 3);
    form.setHorse(s.horse);
    QVERIFY(form.setRider(s.rider));
    for (int c = 0; c < 3; ++c)
        form.toggleEnter(c);
    // A backspace in column 1 clears the section of class 02.
    form.sectionKey(1, "\b"); // class 02 left without a section
    test::ScriptedTestChooser chooser;
    const auto r = form.accept(chooser);
    QCOMPARE(r.outcome, Outcome::Done);
    QCOMPARE(r.classEntries.size(), 2);
    // Class 02 gives two messages: the first names the blank section where a letter would be, and
    // the second says the class was skipped.
    QCOMPARE(folder.prompts.texts(),
             (QStringList{"Invalid Section   enter 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U",
                          "Invalid Section for Class 02\n\rThe entry has not been made into the class."}));
    // Only the two classes with a section get a class entry. Their Entries counts rise to 1, while
    // class 02's may stay null, hence the coalesce.
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE Show = ?", {s.show}), 2);
    QCOMPARE(count(store, "SELECT Entries FROM Classes WHERE ClassFCC = ?", {s.classes[0]}), 1);
    QCOMPARE(count(store, "SELECT coalesce(Entries, 0) FROM Classes WHERE ClassFCC = ?", {s.classes[1]}), 0);
    QCOMPARE(count(store, "SELECT Entries FROM Classes WHERE ClassFCC = ?", {s.classes[2]}), 1);
    // After a successful accept the form has no pending change.
    QVERIFY(!form.hasChange());
}

void TestAcceptance::groupingClassesAreNotColumns()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store, 2);
    // The class with QuillbrookeGroup Y must not become a column, which leaves the two ordinary
    // classes.
    test::rows::addClass(store, s.show, QDate(2025, 7, 1), "H1", "Group", 0, {{"QuillbrookeGroup", "Y"}});
    EntryForm form(store, int(s.show), EntryMode::Insert);
    QCOMPARE(form.columns().size(), 2);
    QCOMPARE(form.columns().at(0).identifier, QString("01"));
    // A new column starts with the class's SectionDefault.
    QCOMPARE(form.columns().at(0).section, QString("O")); // the class default
}

void TestAcceptance::refusalsLeaveNothing_data()
{
    QTest::addColumn<bool>("withHorse");
    QTest::addColumn<bool>("withRider");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("message");
    // Each row leaves out one thing the entry needs: the horse, the rider, or the rider's first
    // name.
    QTest::newRow("no horse") << false << true << "Ann" << int(Refusal::NoHorse) << "Horse field must conatain a name";
    QTest::newRow("no rider") << true << false << "Ann" << int(Refusal::NoRider)
                              << "Rider Surname field must conatain a name";
    QTest::newRow("no first name") << true << true << "" << int(Refusal::NoFirstName)
                                   << "No First name - please edit Rider record and reselect";
}

void TestAcceptance::refusalsLeaveNothing()
{
    QFETCH(bool, withHorse);
    QFETCH(bool, withRider);
    QFETCH(QString, firstName);
    QFETCH(int, refusal);
    QFETCH(QString, message);
    TestDataFolder folder;
    DataStore &store = folder.open();
    Show s = makeShow(store);
    // This rider is used in place of the show's rider so that its first name can be left empty in
    // the last row.
    const qint64 rider = addRider(store, "O'Brien", firstName);
    EntryForm form(store, int(s.show), EntryMode::Insert);
    if (withHorse)
        form.setHorse(s.horse);
    if (withRider)
        form.setRider(rider);
    form.toggleEnter(0);
    test::ScriptedTestChooser chooser;
    const auto r = form.accept(chooser);
    QCOMPARE(int(r.refusal), refusal);
    QCOMPARE(folder.prompts.lastText(), message);
    // A refusal writes nothing: no entry, no class entry, and the show's last bridle number is
    // still 0.
    QCOMPARE(count(store, "SELECT count(*) FROM Entries"), 0);
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries"), 0);
    QCOMPARE(value(store, "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {s.show}).toInt(), 0);
    // Only the first-name refusal clears the chosen rider.
    if (refusal == int(Refusal::NoFirstName))
        QCOMPARE(form.choice().rider, 0); // the rider is cleared
}

void TestAcceptance::combinationAlreadyEntered()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store);
    addEntry(store, s.show, 1, s.horse, s.rider);
    setLastBridle(store, s.show, 1, 999);
    test::ScriptedTestChooser chooser;
    // Cancel to the question about an existing horse and rider refuses the entry and leaves the
    // one stored entry alone.
    folder.prompts.reply(Button::Cancel, entryacceptance::kCombinationExists);
    auto r = entryacceptance::acceptNew(store, int(s.show), choiceOf(s), {}, chooser);
    QCOMPARE(r.refusal, Refusal::CombinationExists);
    QCOMPARE(count(store, "SELECT count(*) FROM Entries"), 1);
    // Editing the entry itself is no clash with itself (no question).
    r = entryacceptance::acceptChange(store, int(s.show), 1, choiceOf(s));
    QCOMPARE(r.outcome, Outcome::Done);
    // Ok to the same question lets a second entry of the combination through; it takes 2, the
    // number after the stored last number 1.
    folder.prompts.reply(Button::Ok, entryacceptance::kCombinationExists);
    r = entryacceptance::acceptNew(store, int(s.show), choiceOf(s), {}, chooser);
    QCOMPARE(r.bridleNumber.value_or(0), 2);
    // Every queued reply must have been used by the calls above.
    QVERIFY(folder.prompts.scriptUsedUp());
}

void TestAcceptance::notTogether_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("own");
    QTest::addColumn<QString>("message");
    // The entries are 1, 2, 3, 5 and 8 with a horse, and 6 without one. An empty message means the
    // value is accepted, and 0 means no not-together number at all.
    QTest::newRow("none") << 0 << 0 << "";
    QTest::newRow("another entry") << 3 << 0 << "";
    QTest::newRow("below the set") << -2 << 0 << "Bridle Number too small";
    // 9 is above 8, the highest entry, so it is refused.
    QTest::newRow("above every entry") << 9 << 0 << "Bridle Number too big";
    // 5 is above the stored last number 2 but is an entry, so it passes: after a wrap the last
    // number is no upper bound.
    QTest::newRow("above the wrapped last number but an entry") << 5 << 0 << "";
    QTest::newRow("a gap") << 4 << 0 << "Bridle Number 4 is not an entry of this show";
    // own is the entry being edited, and naming it as its own not-together number is refused.
    QTest::newRow("itself") << 3 << 3 << "An entry cannot be kept apart from itself";
    // An entry row with no horse does not count as an entry of the show.
    QTest::newRow("an entry without a horse") << 6 << 0 << "Bridle Number 6 is not an entry of this show";
}

void TestAcceptance::notTogether()
{
    QFETCH(int, value);
    QFETCH(int, own);
    QFETCH(QString, message);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store, 0);
    for (int n : {1, 2, 3, 5, 8})
        addEntry(store, s.show, n, s.horse, s.rider);
    addEntry(store, s.show, 6, 0, s.rider);
    setLastBridle(store, s.show, 2, 999); // wrapped: the last number is no upper bound
    // value_or(QString()) turns "no problem" into an empty text, which matches the rows with an
    // empty message.
    QCOMPARE(entryacceptance::notTogetherProblem(store, int(s.show), value, own).value_or(QString()), message);
}

void TestAcceptance::riderWithoutExtraRow()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store);
    const qint64 bare = addRider(store, "Bare", "Bo", false);
    EntryForm form(store, int(s.show), EntryMode::Insert);
    // setRider returns false for a rider without a RidersExtra row and puts the rider's index in
    // the message, yet the rider stays chosen.
    QVERIFY(!form.setRider(bare));
    QCOMPARE(folder.prompts.lastText(), QString("No Extra Record for Rider Index %1").arg(bare));
    QCOMPARE(form.choice().rider, bare);
}

void TestAcceptance::editChangesTheClassEntries()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store, 2);
    test::ScriptedTestChooser chooser;
    // Both classes are marked for entry with section O, and the new entry takes bridle number 1.
    const QList<entryacceptance::ClassMark> marks{{s.classes[0], "01", true, "O"}, {s.classes[1], "02", true, "O"}};
    const auto made = entryacceptance::acceptNew(store, int(s.show), choiceOf(s), marks, chooser);
    QCOMPARE(made.classEntries.size(), 2);
    // A withdrawn slot of the same number stays a withdrawn slot.
    test::rows::addClassEntry(store, s.show, test::rows::addClass(store, s.show, QDate(2025, 7, 1), "03", "C", 1), 1,
                              {{"HorseName", "Withdrawn"}, {"RiderSurname", "Bridle Number"}, {"RiderFirstName", "1"},
                               {"HorseIndex", QVariant()}, {"RiderIndex", QVariant()}});
    // Storm is the replacement horse; the withdrawn slot of bridle 1 made above has no horse or
    // rider index and must come through the edit untouched.
    const qint64 storm = addHorse(store, "Storm");
    // Opens the edit form on bridle number 1, which loads the entry's current horse.
    EntryForm form(store, int(s.show), EntryMode::Edit, 1);
    QCOMPARE(form.choice().horse, s.horse);
    form.setHorse(storm);
    QCOMPARE(form.accept(chooser).outcome, Outcome::Done);
    QCOMPARE(count(store, "SELECT Horse FROM Entries WHERE Show = ? AND BridleNumber = 1", {s.show}), int(storm));
    // Every class entry of bridle 1 other than the withdrawn slot takes the new horse's name, BD
    // number and index.
    for (const ClassEntryRow &row : ClassEntryRow::ofBridleNumber(store.db(), s.show, 1)) {
        if (row.horseName == "Withdrawn")
            continue;
        QCOMPARE(row.horseName, QString("Storm"));
        QCOMPARE(row.horseBDNumber, QString("H-Storm"));
        QCOMPARE(row.horseIndex, storm);
    }
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE HorseName = 'Withdrawn'"), 1);
}

void TestAcceptance::formKeysAndLeaving()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store);
    EntryForm form(store, int(s.show), EntryMode::Insert);
    // Typed timing letters are upper-cased, while an x is dropped and reported.
    QCOMPARE(form.keyTyped(EntryField::Timing, "e").replacement, QString("E"));
    QCOMPARE(form.keyTyped(EntryField::Timing, "x").action, forms::KeyAction::Drop);
    QCOMPARE(folder.prompts.lastText(), QString("Invalid input x"));
    // The not-together field drops a letter, and a lorry letter is upper-cased.
    QCOMPARE(form.keyTyped(EntryField::NotTogether, "a").action, forms::KeyAction::Drop);
    QCOMPARE(form.keyTyped(EntryField::Lorry, "b").replacement, QString("B"));
    // setText bypasses the key filter, so it is the check on leaving the field that catches Q.
    form.setText(EntryField::Timing, "Q");
    QVERIFY(!form.leaving(EntryField::Timing));
    QCOMPARE(folder.prompts.lastText(), QString("Invalid Timing input Q"));
    // Section keys follow the section rules: z is dropped, and a becomes A and is stored in the
    // column.
    QCOMPARE(form.sectionKey(0, "z").action, forms::KeyAction::Drop);
    QCOMPARE(form.sectionKey(0, "a").replacement, QString("A"));
    QCOMPARE(form.columns().at(0).section, QString("A"));
    // A new entry on a show with no entries is offered bridle number 1.
    QCOMPARE(form.bridleNumberText(), QString("1"));
    form.setText(EntryField::Timing, "I");
    // Closing with an unaccepted change asks first; No keeps the form open and reminds the user to
    // use Accept.
    folder.prompts.reply(Button::No, "There is a change or insert which has not been accepted.");
    QCOMPARE(form.closing(), EntryForm::Closing::Stay);
    QCOMPARE(folder.prompts.lastText(), QString("The Accept Button must be used to accept a change or insert"));
}

void TestAcceptance::deleteAsksAndTakesClassEntries()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Show s = makeShow(store, 1);
    test::ScriptedTestChooser chooser;
    // One entry, bridle 1, in the show's single class.
    entryacceptance::acceptNew(store, int(s.show), choiceOf(s), {{s.classes[0], "01", true, "O"}}, chooser);
    // No to the confirmation leaves everything in place, including the class entry; the Yes that
    // follows deletes the entry, its class entry and the class's count.
    folder.prompts.reply(Button::No, "Are you sure that you want to delete entry 1 from all Classes?");
    showentries::deleteEntries(store, int(s.show), {1});
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries"), 1);
    folder.prompts.reply(Button::Yes, "Are you sure that you want to delete entry 1 from all Classes?");
    showentries::deleteEntries(store, int(s.show), {1});
    QCOMPARE(count(store, "SELECT count(*) FROM Entries"), 0);
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries"), 0);
    QCOMPARE(count(store, "SELECT Entries FROM Classes WHERE ClassFCC = ?", {s.classes[0]}), 0);
    // The confirmation flag in the store's state is expected to be off after the delete.
    QVERIFY(!store.state().entryDeleteConfirmation); // switched back off
    // With nothing selected the check fails and says so.
    QVERIFY(!showentries::anySelected(store.prompts(), 0));
    QCOMPARE(folder.prompts.lastText(), QString("No Record Selected"));
}

QTEST_GUILESS_MAIN(TestAcceptance)
#include "test_acceptance.moc"
