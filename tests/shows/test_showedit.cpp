/*
 * Qt Test suite for the show-editing rules in showedit and the batch deletion in showdeletion,
 * each test working on a fresh data store. Each test opens a TestDataFolder and builds shows with
 * test::makeShow. Where a prompt is expected, it scripts the reply first. It then calls the code
 * under test, reads the database back with SQL and compares the prompt texts recorded in
 * f.prompts. Data-driven tests pair a _data method that declares the columns with a body that
 * QFETCHes them. The deletion tests use populate to fill a show with rows of every kind and rowsOf
 * to count what survives.
 */
#include "bridlenumbers.h"
#include "classrecordrules.h"
#include "entryrules.h"
#include "showdeletion.h"
#include "showedit.h"
#include "showfixture.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using E = ShowEditField;

// Registers ShowEditField with Qt's meta-type system so that QTest::addColumn<E> and QFETCH can
// carry it as a column type.
Q_DECLARE_METATYPE(rw::ShowEditField)

namespace {

// A show with two classes, two entries in both classes and one result per
// class.
void populate(DataStore &store, int show)
{
    const QSqlDatabase db = store.db();
    // Looks up classes "01" and "02", so the show must already have both; every caller builds it
    // with a last makeShow argument of 2.
    const QList<qint64> classes = {test::classOf(db, show, "01"), test::classOf(db, show, "02")};
    // The show's start date becomes each result's ClassDate, so results belong to the show by date
    // as well as by the Show column.
    const QString date = sql::scalar(db, "SELECT StartDate FROM Shows WHERE ShowIndex = ?", {show}).toString();
    for (int i = 0; i < 2; ++i) {
        // Horse and rider indexes are 10+i and 20+i, so entry 0 gets 10/20 and entry 1 gets 11/21;
        // each bridle number is then entered in both classes, giving four class entries.
        const auto bridle = bridlenumbers::addEntry(store, show, {{"Horse", 10 + i}, {"Rider", 20 + i}});
        QVERIFY(bridle);
        for (qint64 c : classes)
            QVERIFY(entryrules::addClassEntry(store, {{"Show", show}, {"BridleNumber", *bridle}, {"ClassFCC", c},
                                                      {"HorseName", QStringLiteral("Horse %1").arg(i)},
                                                      {"HorseIndex", 10 + i}, {"RiderIndex", 20 + i}}));
    }
    // One result per class, both for Horse 0, so a populated show holds two ClassRecords rows.
    for (const QString id : {"01", "02"})
        QVERIFY(classrecordrules::insertResult(
            store, {{"ClassDate", date}, {"ClassIdentifier", id}, {"ClassTestNumber", 12}, {"HorseName", "Horse 0"},
                    {"RiderSurname", "Smith"}, {"RiderFirstName", "Jo"}, {"TotalPoints", 200},
                    {"CollectivePoints", 30}, {"PenaltyPoints", 0}, {"Percentage", 66.5}, {"SortPoints", 665030},
                    {"OpenRestrictedHors", "O"}, {"Show", show}}));
}

// Rows of every kind that still belong to the show.
int rowsOf(const QSqlDatabase &db, int show)
{
    // For a populated show the sum is 2 classes + 2 entries + 4 class entries + 2 results + 1 show
    // = 11, which deletingThreeShowsWithYesToAll asserts.
    return test::countRows(db, "SELECT COUNT(*) FROM Classes WHERE Show = ?", {show})
        + test::countRows(db, "SELECT COUNT(*) FROM Entries WHERE Show = ?", {show})
        + test::countRows(db, "SELECT COUNT(*) FROM ShowClassEntries WHERE Show = ?", {show})
        + test::countRows(db, "SELECT COUNT(*) FROM ClassRecords WHERE Show = ?", {show})
        + test::countRows(db, "SELECT COUNT(*) FROM Shows WHERE ShowIndex = ?", {show});
}

} // namespace

class TestShowEdit : public QObject {
    Q_OBJECT
private slots:
    void loadsTheShowWithItsCaption();
    void leavingRules_data();
    void leavingRules();
    void keys();
    void acceptWritesTheBoxes();
    void endOfSetNotBelowLastBridleNumber();
    void extendingDays_data();
    void extendingDays();
    void shorteningDaysWarnsAndSaves();
    void equoShowKeepsItsFrame();
    void recreateBridleNumbersAsksFirst();

    void deletingThreeShowsWithYesToAll();
    void deletingNothingSelected();
    void cancelStopsTheBatchAndRestoresBookkeeping();
    void noGoesOnWithTheNextShow();
};

void TestShowEdit::loadsTheShowWithItsCaption()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The third makeShow argument is the day count, as the loaded Days text "2" confirms.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 2, 1, {{NewShowField::Name, "Spring"}});
    const auto s = showedit::load(store, show);
    QVERIFY(s);
    // The caption date is day/month/two-digit year: 1 June 2025 reads "01/06/25".
    QCOMPARE(showedit::caption(*s), QStringLiteral("Edit Details for Show number %1 dated 01/06/25").arg(show));
    QCOMPARE(s->texts.value(E::Name), QStringLiteral("Spring"));
    QCOMPARE(s->texts.value(E::Days), QStringLiteral("2"));
    QCOMPARE(s->texts.value(E::StartTime), formats::time(store.preferences().showStartTime));
    QVERIFY(!s->isEquo());
    // DefaultSection is read-only even on an ordinary show, while Days stays editable.
    QVERIFY(showedit::isReadOnly(*s, E::DefaultSection));
    QVERIFY(!showedit::isReadOnly(*s, E::Days));
    // Loading a show index that does not exist gives an empty result rather than a default show.
    QVERIFY(!showedit::load(store, show + 100));
}

void TestShowEdit::leavingRules_data()
{
    QTest::addColumn<E>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: may leave

    // An empty numeric box gets the "must contain a numeric value" message, not the range message
    // used for an over-limit number.
    QTest::newRow("interval empty") << E::Interval << "" << "DBEditInterval must contain a numeric value less than 60";
    QTest::newRow("interval 60") << E::Interval << "60" << "DBEditInterval must be less than 60";
    QTest::newRow("interval 59") << E::Interval << "59" << "";
    QTest::newRow("days empty") << E::Days << "" << "DBEditDays must contain a numeric value less than 60";
    // Days uses a lower bound of 1, so "0" gets its own message instead of the range message.
    QTest::newRow("days 0") << E::Days << "0" << "Show Days must be 1 or more";
    QTest::newRow("horse 75") << E::HorseConflict << "75" << "DBEditHorseConflict must be less than 60";
    QTest::newRow("rider empty") << E::RiderConflict << "" << "DBEditRiderConflict must contain a numeric value less than 60";
    QTest::newRow("bridle 60") << E::BridleNumberConflict << "60" << "DBEditBridleNumberConflict must be less than 60";
    QTest::newRow("end of set empty") << E::EndOfSet << "" << "DBEditEndOfSet must contain a numeric value less than 60";
    // The message names exactly the numbers the check takes: 1 to 999.
    QTest::newRow("end of set 1000") << E::EndOfSet << "1000"
                                     << "Bridle Number End Of set must be\r\n1 or more and 999 or less";
    // Both ends of the 1 to 999 range are checked here; the rows that follow show 1 and 999
    // themselves are accepted.
    QTest::newRow("end of set 0") << E::EndOfSet << "0"
                                  << "Bridle Number End Of set must be\r\n1 or more and 999 or less";
    QTest::newRow("end of set 999") << E::EndOfSet << "999" << "";
    QTest::newRow("end of set 1") << E::EndOfSet << "1" << "";
    // "  :  " is what an untouched time mask holds, so it counts as no value at all.
    QTest::newRow("start time empty mask") << E::StartTime << "  :  " << "DBEditStartTime must contain a value";
    // Hour 24 is rejected even though the text is well formed.
    QTest::newRow("start time 24:10") << E::StartTime << "24:10" << "Time entered is not valid";
    // A single-digit hour is accepted.
    QTest::newRow("start time 9:05") << E::StartTime << "9:05" << "";
    // Name has no leaving rule, so even an empty name may be left.
    QTest::newRow("name empty") << E::Name << "" << "";
}

void TestShowEdit::leavingRules()
{
    QFETCH(E, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestDataFolder f;
    // leaving returns true exactly when no message is shown, and at most one message is ever
    // recorded.
    QCOMPARE(showedit::leaving(field, text, f.prompts), message.isEmpty());
    QCOMPARE(f.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestShowEdit::keys()
{
    TestDataFolder f;
    using keyrules::KeyAction;
    // A non-digit in a numeric box is dropped, and the message names the character.
    QCOMPARE(showedit::keyTyped(E::Interval, "x", f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input x must be numeric"));
    // The time box takes the colon but drops letters, with a shorter message that does not mention
    // numbers.
    QCOMPARE(showedit::keyTyped(E::StartTime, ":", f.prompts).action, KeyAction::Accept);
    QCOMPARE(showedit::keyTyped(E::StartTime, "a", f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input a"));
    QCOMPARE(showedit::keyTyped(E::Name, "a", f.prompts).action, KeyAction::Accept);
}

void TestShowEdit::acceptWritesTheBoxes()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    auto s = showedit::load(store, show);
    auto texts = s->texts;
    texts.insert(E::Name, "Summer Show");
    texts.insert(E::Sponsor, "Feed Merchants");
    texts.insert(E::StartTime, "09:15");
    texts.insert(E::Interval, "20");
    texts.insert(E::RiderConflict, "45");
    texts.insert(E::EndOfSet, "300");
    texts.insert(E::DefaultSection, "Z"); // read-only: never written
    QCOMPARE(showedit::accept(store, *s, texts).outcome, Outcome::Done);
    QVERIFY(f.prompts.records().isEmpty());
    // The sponsor is stored in a column spelled Sponser, so the query must use that name.
    QSqlQuery q = sql::exec(store.db(),
                            "SELECT Name, Sponser, StartTime, Interval, RiderConflict, BridleNumberEndOfSet, "
                            "SectionDefault FROM Shows WHERE ShowIndex = ?",
                            {show});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Summer Show"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Feed Merchants"));
    // The time is stored with seconds: "09:15" comes back as "09:15:00".
    QCOMPARE(q.value(2).toString(), QStringLiteral("09:15:00"));
    QCOMPARE(q.value(3).toInt(), 20);
    QCOMPARE(q.value(4).toInt(), 45);
    QCOMPARE(q.value(5).toInt(), 300);
    // The "Z" typed into the read-only DefaultSection box is ignored; the column keeps the loaded
    // value.
    QCOMPARE(q.value(6).toString(), s->texts.value(E::DefaultSection));
}

void TestShowEdit::endOfSetNotBelowLastBridleNumber()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    // Sets the last allocated bridle number directly, so that 100 falls below it.
    sql::exec(store.db(), "UPDATE Shows SET LastBridleNumber = 150 WHERE ShowIndex = ?", {show});
    auto s = showedit::load(store, show);
    auto texts = s->texts;
    texts.insert(E::Name, "Renamed");
    texts.insert(E::EndOfSet, "100");
    const showedit::AcceptResult r = showedit::accept(store, *s, texts);
    QCOMPARE(r.outcome, Outcome::Refused);
    QCOMPARE(r.failedField, std::optional<E>(E::EndOfSet));
    QCOMPARE(f.prompts.texts(),
             QStringList{"Bridle Number End of Set (100)\r\nmust not be less than the Last Bridle Number Allocated (150)"});
    // A refused accept writes nothing, so the name typed alongside the bad EndOfSet is not saved
    // either.
    QCOMPARE(sql::scalar(store.db(), "SELECT Name FROM Shows WHERE ShowIndex = ?", {show}).toString(), QString());

    // An EndOfSet equal to LastBridleNumber (150 vs 150) is not "less than", so it is accepted.
    texts.insert(E::EndOfSet, "150");
    QCOMPARE(showedit::accept(store, *s, texts).outcome, Outcome::Done);
}

void TestShowEdit::extendingDays_data()
{
    // setUp holds a kind and an ISO date separated by a space; an empty string selects no extra
    // setup.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");

    QTest::newRow("free second day") << "" << 2 << "";
    // The other show starts on day two of a two-day extension (1 and 2 June), so the clash date is
    // 02/06/25.
    QTest::newRow("show on the second day") << "show 2025-06-02" << 2 << "There is already a show on 02/06/25";
    // The other show runs 3 and 4 June; four days from 1 June cover 1 to 4 June, and the message
    // names 03/06/25.
    QTest::newRow("show starting earlier, still running") << "show 2025-06-03" << 4
                                                          << "There is already a show on 03/06/25";
    // Another show dated in July has its classes moved to 3 June; three days reach that date, so
    // the clash is reported as classes, not as a show.
    QTest::newRow("classes of another show") << "classes 2025-06-03" << 3 << "There are already classes on 03/06/25";
    // The show's own class 02 moved to 2 June does not block extending the show over that day.
    QTest::newRow("its own class already there") << "own 2025-06-02" << 2 << "";
}

void TestShowEdit::extendingDays()
{
    QFETCH(QString, setUp);
    QFETCH(int, days);
    QFETCH(QString, message);

    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    // The last makeShow argument is 2 because the "own" case moves the show's class '02'.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 2);
    const QString kind = setUp.section(' ', 0, 0);
    const QString date = setUp.section(' ', 1, 1);
    if (kind == "show") {
        test::makeShow(store, formats::fromIsoDate(date), 2, 1);
    } else if (kind == "classes") {
        const int other = test::makeShow(store, QDate(2025, 7, 1), 1, 1);
        sql::exec(db, "UPDATE Classes SET Date = ? WHERE Show = ?", {date, other});
    } else if (kind == "own") {
        sql::exec(db, "UPDATE Classes SET Date = ? WHERE Show = ? AND Identifier = '02'", {date, show});
    }

    auto s = showedit::load(store, show);
    auto texts = s->texts;
    texts.insert(E::Days, QString::number(days));
    const showedit::AcceptResult r = showedit::accept(store, *s, texts);
    // Read back the stored Days value; it is compared with the requested days on success and with
    // the original 1 on refusal.
    const int stored = test::countRows(db, "SELECT Days FROM Shows WHERE ShowIndex = ?", {show});
    if (message.isEmpty()) {
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(stored, days);
        return;
    }
    QCOMPARE(r.outcome, Outcome::Refused);
    QCOMPARE(r.failedField, std::optional<E>(E::Days));
    QCOMPARE(f.prompts.texts(), QStringList{message});
    // A refused extension leaves Days at its original value of 1.
    QCOMPARE(stored, 1);
}

void TestShowEdit::shorteningDaysWarnsAndSaves()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 3, 1);
    auto s = showedit::load(store, show);
    auto texts = s->texts;
    texts.insert(E::Days, "2");
    QCOMPARE(showedit::accept(store, *s, texts).outcome, Outcome::Done);
    // Shortening is saved, but the user is told to check class dates by hand; this goes out as an
    // Error message.
    QCOMPARE(f.prompts.texts(), QStringList{"New Number of Show Days less than old. Check all Class dates manually!"});
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Error);
    QCOMPARE(test::countRows(store.db(), "SELECT Days FROM Shows WHERE ShowIndex = ?", {show}), 2);
}

void TestShowEdit::equoShowKeepsItsFrame()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // An EndOfSet of "0" at creation makes the show an equo show, as isEquo confirms below.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1, {{NewShowField::BridleNumberEndOfSet, "0"}});
    auto s = showedit::load(store, show);
    QVERIFY(s->isEquo());
    // In an equo show every scheduling and bridle-number box is read-only; only Name stays
    // editable.
    for (E field : {E::StartTime, E::Interval, E::Days, E::HorseConflict, E::RiderConflict, E::BridleNumberConflict,
                    E::EndOfSet, E::DefaultSection})
        QVERIFY(showedit::isReadOnly(*s, field));
    QVERIFY(!showedit::isReadOnly(*s, E::Name));

    auto texts = s->texts;
    texts.insert(E::Name, "Equo Day");
    texts.insert(E::Days, "");      // read-only boxes are neither checked
    texts.insert(E::EndOfSet, "5"); // nor written
    QCOMPARE(showedit::accept(store, *s, texts).outcome, Outcome::Done);
    QSqlQuery q = sql::exec(store.db(), "SELECT Name, Days, BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?", {show});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Equo Day"));
    // Days stays 1 and EndOfSet stays 0 despite the empty and "5" texts, because read-only boxes
    // are skipped.
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toInt(), 0);
}

void TestShowEdit::recreateBridleNumbersAsksFirst()
{
    TestDataFolder f;
    // Replies are used in order: Cancel makes the first call return false, Ok makes the second
    // return true.
    f.prompts.reply(Button::Cancel, showedit::kRecreateWarning).reply(Button::Ok, showedit::kRecreateWarning);
    QVERIFY(!showedit::confirmRecreateBridleNumbers(f.prompts));
    QVERIFY(showedit::confirmRecreateBridleNumbers(f.prompts));
    // The recreate question is shown as a Warning.
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Warning);
}

void TestShowEdit::deletingThreeShowsWithYesToAll()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    QList<int> shows;
    for (int i = 0; i < 4; ++i) {
        // Four shows dated 1, 3, 5 and 7 June, each with two classes and fully populated.
        shows << test::makeShow(store, QDate(2025, 6, 1 + 2 * i), 1, 2);
        populate(store, shows.last());
    }
    // The fourth show is not deleted; its row count proves the deletion touches only the selected
    // shows.
    const int kept = rowsOf(db, shows.last());
    QCOMPARE(kept, 2 + 2 + 4 + 2 + 1);

    // YesToAll on the first show prompt and on the first class prompt suppresses every later
    // prompt, so only two records appear.
    f.prompts.reply(Button::YesToAll, "Are you sure that you want to delete Show number")
        .reply(Button::YesToAll, "Are you sure that you want to delete Class 01");
    QCOMPARE(showdeletion::deleteShows(store, shows.mid(0, 3)), Outcome::Done);
    QCOMPARE(f.prompts.records().size(), 2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rowsOf(db, shows.at(i)), 0);
    // Results dated before 7 June are those of the three deleted shows (1, 3 and 5 June), and none
    // remain.
    QCOMPARE(test::countRows(db, "SELECT COUNT(*) FROM ClassRecords WHERE ClassDate < '2025-06-07'"), 0);
    QCOMPARE(rowsOf(db, shows.last()), kept);
    // Class bookkeeping is back on once the batch ends.
    QVERIFY(!store.state().classBookkeepingOff);

    // Closing the window clears both YesToAll flags, so the next deletion asks again.
    showdeletion::windowClosed(store);
    QVERIFY(!store.state().showDeleteYesToAll);
    QVERIFY(!store.state().classDeleteYesToAll);
}

void TestShowEdit::deletingNothingSelected()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // An empty selection is refused with a message and nothing is deleted.
    QCOMPARE(showdeletion::deleteShows(store, {}), Outcome::Refused);
    QCOMPARE(f.prompts.texts(), QStringList{"No Record Selected"});
}

void TestShowEdit::cancelStopsTheBatchAndRestoresBookkeeping()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    const int first = test::makeShow(store, QDate(2025, 6, 1), 1, 2);
    const int second = test::makeShow(store, QDate(2025, 6, 5), 1, 2);
    populate(store, first);

    // Class 01 goes, class 02 is cancelled: the rest of the batch stops.
    f.prompts.reply(Button::Yes, "Are you sure that you want to delete Show number")
        .reply(Button::Yes, "Are you sure that you want to delete Class 01")
        .reply(Button::Cancel, "Are you sure that you want to delete Class 02");
    // Cancel on class 02 ends the whole batch with Cancelled, so the second show is never asked
    // about; scriptUsedUp confirms all three replies were consumed.
    QCOMPARE(showdeletion::deleteShows(store, {first, second}), Outcome::Cancelled);
    QVERIFY(f.prompts.scriptUsedUp());
    // Class 01 was already deleted before the cancel, so one class remains; the show row and its
    // entries stay.
    QCOMPARE(test::countRows(db, "SELECT COUNT(*) FROM Classes WHERE Show = ?", {first}), 1);
    QCOMPARE(test::countRows(db, "SELECT COUNT(*) FROM Shows"), 2);
    QCOMPARE(test::countRows(db, "SELECT COUNT(*) FROM Entries WHERE Show = ?", {first}), 2);
    // Bookkeeping is restored even when the batch is cancelled partway through.
    QVERIFY(!store.state().classBookkeepingOff);
}

void TestShowEdit::noGoesOnWithTheNextShow()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const int first = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    const int second = test::makeShow(store, QDate(2025, 6, 5), 1, 1);
    // The scripted texts carry the show number so that each reply goes to the intended show.
    f.prompts.reply(Button::No, "Are you sure that you want to delete Show number " + QString::number(first))
        .reply(Button::Yes, "Are you sure that you want to delete Show number " + QString::number(second))
        .reply(Button::Yes, "Are you sure that you want to delete Class 01");
    // Answering No skips only that show; the next one is still deleted, yet the overall outcome is
    // Abandoned rather than Done.
    QCOMPARE(showdeletion::deleteShows(store, {first, second}), Outcome::Abandoned);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows WHERE ShowIndex = ?", {first}), 1);
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows WHERE ShowIndex = ?", {second}), 0);
}

// Runs the suite under QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestShowEdit)
#include "test_showedit.moc"
