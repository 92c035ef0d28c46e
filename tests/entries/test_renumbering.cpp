// "Bridle Number Change": every entry numbered again in horse and rider
// order, class entries following their entries by key, breaks and
// not-together links gone, and the numbers' boxes and questions.

#include "classentryrow.h"
#include "entryfixture.h"
#include "renumbering.h"

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;

class TestRenumbering : public QObject {
    Q_OBJECT
private slots:
    void fromFiftyWithEndOfSetFiftyTwo();
    void wrapPassesOverNumbersGiven();
    void showWithoutEntries();
    void numberKeys_data();
    void numberKeys();
    void numbersChecked_data();
    void numbersChecked();
    void threeQuestions_data();
    void threeQuestions();
};

// Renumbers from 50 with an end of set of 52, so the fourth horse wraps round to 1, and checks
// entries, class entries, breaks, not-together links and the show's counters in one run.
void TestRenumbering::fromFiftyWithEndOfSetFiftyTwo()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    // Stores starting bridle counters on the show; the checks at the end expect renumbering to
    // replace them with 1 and 999.
    setLastBridle(store, show, 9, 52);
    const qint64 c1 = test::rows::addClass(store, show, QDate(2025, 7, 1), "01", "One", 11);
    const qint64 c2 = test::rows::addClass(store, show, QDate(2025, 7, 1), "02", "Two", 12);
    const qint64 rider = addRider(store, "Smith", "Ann");
    // Old numbers in horse order: 7, 3, 9, 5; and one entry without a horse.
    const QList<int> old{7, 3, 9, 5};
    QList<qint64> horses;
    for (int i = 0; i < old.size(); ++i) {
        horses << addHorse(store, QString("Horse %1").arg(i));
        // Only the first horse's entry and class entry get Togetherness 3, which is the old number
        // of the second horse; that is the link expected to be destroyed and reported.
        addEntry(store, show, old[i], horses[i], rider, {{"Togetherness", i == 0 ? QVariant(3) : QVariant()}});
        test::rows::addClassEntry(store, show, c1, old[i],
                                  {{"HorseIndex", horses[i]}, {"RiderIndex", rider},
                                   {"Togetherness", i == 0 ? QVariant(3) : QVariant()}});
    }
    // An entry with horse 0 and no class entry; renumbering deletes it, which is why four entries
    // are counted afterwards.
    addEntry(store, show, 20, 0, rider);
    test::rows::addClassEntry(store, show, c1, 900,
                              {{"RiderSurname", "Break"}, {"HorseName", "Tea"}, {"RiderFirstName", "15 minutes"},
                               {"HorseIndex", QVariant()}, {"RiderIndex", QVariant()}});
    // Withdrawn slot of old number 9 in class 02, holding "9" as text; after renumbering both its
    // BridleNumber and that text must read 52.
    test::rows::addClassEntry(store, show, c2, 9,
                              {{"RiderSurname", "Bridle Number"}, {"HorseName", "Withdrawn"}, {"RiderFirstName", "9"},
                               {"HorseIndex", QVariant()}, {"RiderIndex", QVariant()}});
    // The fourth horse (old 5) is also entered in class 02, so two class entries must follow its
    // entry to the new number.
    test::rows::addClassEntry(store, show, c2, 5, {{"HorseIndex", horses[3]}, {"RiderIndex", rider}});

    renumbering::Report report;
    // int(show) narrows the qint64 key to the int renumber takes; the Report is filled with counts
    // checked at the end.
    QCOMPARE(renumbering::renumber(store, int(show), {50, 52}, &report), Outcome::Done);

    // Exactly one warning is expected, naming the rider, the class and the old number the link
    // pointed to, in CR LF separated lines, though the link was set on both the entry and its
    // class entry.
    const QStringList warnings = folder.prompts.texts().filter("Not Together Link destroyed");
    QCOMPARE(warnings, QStringList{"Not Together Link destroyed\r\nAnn Smith in Class 01\r\n"
                                   "Previously linked to old Bridle Number 3"});
    QVERIFY(folder.prompts.texts().contains(
        "End of Set reached. Bridle Numbers will now be allocated starting at 1. End of Set reset to 999"));
    QVERIFY(folder.prompts.texts().contains("Finished Updating Show Class Entries file"));

    // Numbers follow horse order, not old numbers: old 7, 3, 9, 5 become 50, 51, 52, and the next
    // passes the end of set 52 and restarts at 1.
    const QList<int> expected{50, 51, 52, 1};
    for (int i = 0; i < horses.size(); ++i) {
        QCOMPARE(count(store, "SELECT BridleNumber FROM Entries WHERE Show = ? AND Horse = ?", {show, horses[i]}),
                 expected[i]);
        // Every class entry of the horse carries its entry's new number.
        QSqlQuery q = sql::exec(store.db(), "SELECT BridleNumber FROM ShowClassEntries WHERE HorseIndex = ?", {horses[i]});
        int seen = 0;
        while (q.next()) {
            QCOMPARE(q.value(0).toInt(), expected[i]);
            ++seen;
        }
        // Horse index 3 has class entries in both classes; each other horse has one.
        QCOMPARE(seen, i == 3 ? 2 : 1);
    }
    QCOMPARE(count(store, "SELECT count(*) FROM Entries WHERE Show = ?", {show}), 4); // no horse: gone
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE RiderSurname = 'Break'"), 0);
    // No class entry is left outside 1 to 999; the tea break at 900 was removed rather than
    // renumbered.
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE BridleNumber > 999 OR BridleNumber < 1"), 0);
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE coalesce(Togetherness, 0) <> 0"), 0);
    QCOMPARE(count(store, "SELECT count(*) FROM Entries WHERE coalesce(Togetherness, 0) <> 0"), 0);
    // The withdrawn slot of old 9 follows that entry to 52.
    QCOMPARE(value(store, "SELECT RiderFirstName FROM ShowClassEntries WHERE HorseName = 'Withdrawn'").toString(),
             QString("52"));
    QCOMPARE(value(store, "SELECT BridleNumber FROM ShowClassEntries WHERE HorseName = 'Withdrawn'").toInt(), 52);
    // After the wrap the end of set is reset to 999 and the last number given is 1, matching the
    // wrap prompt above.
    QCOMPARE(value(store, "SELECT BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?", {show}).toInt(), 999);
    QCOMPARE(value(store, "SELECT LastBridleNumber FROM Shows WHERE ShowIndex = ?", {show}).toInt(), 1);
    QCOMPARE(report.breaksRemoved, 1);
    QCOMPARE(report.linksCleared, 1);
}

// Start 2 and end of set 3: H1 and H2 get 2 and 3, the wrap restarts at 1 for H3, then H4 and H5
// pass over 2 and 3, already given, to get 4 and 5. The old numbers 101 to 105 play no part.
void TestRenumbering::wrapPassesOverNumbersGiven()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 rider = addRider(store, "Smith", "Ann");
    for (int i = 1; i <= 5; ++i)
        addEntry(store, show, 100 + i, addHorse(store, QString("H%1").arg(i)), rider);
    QCOMPARE(renumbering::renumber(store, int(show), {2, 3}), Outcome::Done);
    // Ordering by Horse gives creation order H1 to H5, the order the expected list is written in.
    QSqlQuery q = sql::exec(store.db(), "SELECT BridleNumber FROM Entries WHERE Show = ? ORDER BY Horse", {show});
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    QCOMPARE(numbers, (QList<int>{2, 3, 1, 4, 5}));
}

void TestRenumbering::showWithoutEntries()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    // With no entries, renumbering still returns Done with one prompt, and still stores the new
    // end of set 200.
    QCOMPARE(renumbering::renumber(store, int(show), {1, 200}), Outcome::Done);
    QCOMPARE(folder.prompts.texts(), QStringList{"No entries for this Show"});
    QCOMPARE(value(store, "SELECT BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?", {show}).toInt(), 200);
}

// text is what the box holds before the key. A fourth digit is dropped with the 999 message,
// Backspace is accepted even at three digits, Enter moves on, and letters are dropped with a
// message naming the key.
void TestRenumbering::numberKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("digit") << "12" << "3" << int(forms::KeyAction::Accept) << "";
    QTest::newRow("fourth digit") << "123" << "4" << int(forms::KeyAction::Drop)
                                  << "Bridle Numbers cannot be greater than 999";
    QTest::newRow("letter") << "1" << "a" << int(forms::KeyAction::Drop) << "Invalid input a";
    QTest::newRow("backspace") << "123" << "\b" << int(forms::KeyAction::Accept) << "";
    QTest::newRow("enter moves on") << "1" << "\r" << int(forms::KeyAction::MoveNext) << "";
}

void TestRenumbering::numberKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(int, action);
    QFETCH(QString, message);
    test::ScriptedPrompts prompts;
    QCOMPARE(int(renumbering::keyTyped(text, key, prompts).action), action);
    QCOMPARE(prompts.lastText(), message);
}

// A blank end of set is accepted, while a start of 0 or blank, or an end of 0, is refused with its
// own message.
void TestRenumbering::numbersChecked_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("good") << "50" << "52" << "";
    QTest::newRow("blank end is 999") << "1" << "" << "";
    QTest::newRow("start 0") << "0" << "999" << "Starting Bridle Number must be greater than 0";
    QTest::newRow("blank start") << "" << "999" << "Starting Bridle Number must be greater than 0";
    QTest::newRow("end 0") << "1" << "0" << "End of Set must be greater than 0 and less than 1000";
}

void TestRenumbering::numbersChecked()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    test::ScriptedPrompts prompts;
    const auto n = renumbering::checkNumbers(start, end, prompts);
    // checkNumbers gives a value only when no message was shown, and the message is the last
    // prompt.
    QCOMPARE(bool(n), message.isEmpty());
    QCOMPARE(prompts.lastText(), message);
}

// Each list is the answers scripted in order: Ok to two questions, then Yes to a third. A Cancel
// or No at any question stops confirm, so later answers are not scripted.
void TestRenumbering::threeQuestions_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("goes");
    QTest::newRow("all yes") << QList<int>{int(Button::Ok), int(Button::Ok), int(Button::Yes)} << true;
    QTest::newRow("first cancelled") << QList<int>{int(Button::Cancel)} << false;
    QTest::newRow("second cancelled") << QList<int>{int(Button::Ok), int(Button::Cancel)} << false;
    QTest::newRow("last no") << QList<int>{int(Button::Ok), int(Button::Ok), int(Button::No)} << false;
}

void TestRenumbering::threeQuestions()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, goes);
    test::ScriptedPrompts prompts;
    for (int a : answers)
        prompts.reply(Button(a));
    QCOMPARE(renumbering::confirm(prompts), goes);
    // scriptUsedUp shows confirm asked exactly as many questions as there were answers, so a
    // cancelled question ends the asking.
    QVERIFY(prompts.scriptUsedUp());
}

QTEST_GUILESS_MAIN(TestRenumbering)
#include "test_renumbering.moc"
