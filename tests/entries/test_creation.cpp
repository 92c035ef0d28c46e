// The one way a show entry becomes a class entry: placeholder start times,
// the choose-your-own rule, the copied names and the class counter; and the
// allowed list of choose-your-own tests compared as whole codes.

#include "classentrycreation.h"
#include "classentryrow.h"
#include "entryfixture.h"
#include "pyotests.h"

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;

// Checks how a show entry becomes a class entry and how the allowed choose-your-own list is
// matched. The pure helpers placeholderStartTime and allows are driven by data tables. The
// database cases build a show, class, horse, rider and show entry in a temporary data folder and
// read them back as ShowEntry and ClassRow. They pass these to create or newRow and then read the
// stored class entry. Choose-your-own cases first run chooseRiderTest with a scripted chooser,
// whose queued picks answer each request in order and whose captions record each request, and its
// result feeds create.
class TestCreation : public QObject {
    Q_OBJECT
private slots:
    void placeholderStartTimes_data();
    void placeholderStartTimes();
    void ordinaryClassEntry();
    void chooseYourOwnClassEntry();
    void chooseYourOwnCancelledKeepsTheClassValues();
    void allowedListIsWholeCodes_data();
    void allowedListIsWholeCodes();
    void notAllowedTestAsksAgain();
};

void TestCreation::placeholderStartTimes_data()
{
    QTest::addColumn<QString>("timing");
    QTest::addColumn<QString>("lorry");
    QTest::addColumn<QString>("start");
    QTest::newRow("E, no lorry") << "E" << "" << "00:00:00";
    QTest::newRow("E, lorry") << "E" << "A" << "00:15:00";
    QTest::newRow("I, no lorry") << "I" << "" << "23:00:00";
    QTest::newRow("I, lorry") << "I" << "A" << "22:45:00";
    QTest::newRow("L, no lorry") << "L" << "" << "23:30:00";
    QTest::newRow("L, lorry") << "L" << "A" << "23:15:00";
    QTest::newRow("other, no lorry") << "X" << "" << "23:00:00";
    QTest::newRow("other, lorry") << "" << "A" << "23:00:00";
    QTest::newRow("blank lorry counts as none") << "L" << "  " << "23:30:00";
}

void TestCreation::placeholderStartTimes()
{
    QFETCH(QString, timing);
    QFETCH(QString, lorry);
    QFETCH(QString, start);
    // The time is formatted with seconds so it compares exactly with the table's strings.
    QCOMPARE(classentrycreation::placeholderStartTime(timing, lorry).toString("HH:mm:ss"), start);
}

void TestCreation::ordinaryClassEntry()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 cls = test::rows::addClass(store, show, QDate(2025, 7, 1), "01", "Prelim 1", 12,
                                            {{"TestLength", 6}, {"JudgingTime", 2}});
    const qint64 horse = addHorse(store, "Blaze");
    const qint64 rider = addRider(store, "Smith", "Ann");
    // Timing L with lorry A should give 23:15, and bridle number 7 should give running sequence
    // 700.
    addEntry(store, show, 7, horse, rider, {{"Timing", "L"}, {"Lorry", "A"}, {"Togetherness", 3}});

    const auto entry = ShowEntry::read(store.db(), show, 7);
    const auto classRow = ClassRow::read(store.db(), cls);
    QVERIFY(entry && classRow);
    const auto fcc = classentrycreation::create(store, *entry, *classRow, "O", std::nullopt);
    QVERIFY(fcc);
    const auto row = ClassEntryRow::read(store.db(), *fcc);
    QVERIFY(row);
    QCOMPARE(row->startTime, QTime(23, 15));
    // The running sequence is the bridle number times 100: 7 gives 700 here, and 4 gives 400
    // below.
    QCOMPARE(row->runningSeq, 700);
    // The duration is the class's TestLength plus JudgingTime: 6 + 2 = 8.
    QCOMPARE(row->duration, 8);
    QCOMPARE(row->timing, QString("L"));
    QCOMPARE(row->lorry, QString("A"));
    QCOMPARE(row->togetherness, 3);
    QCOMPARE(row->horseName, QString("Blaze"));
    QCOMPARE(row->riderSurname, QString("Smith"));
    QCOMPARE(row->riderFirstName, QString("Ann"));
    // The BD numbers come from the rider and horse rows the fixture made, not from the show entry.
    QCOMPARE(row->riderBDNumber, QString("BD-Smith"));
    QCOMPARE(row->horseBDNumber, QString("H-Blaze"));
    QCOMPARE(row->horseIndex, horse);
    QCOMPARE(row->riderIndex, rider);
    QCOMPARE(row->section, QString("O"));
    // Creating the class entry also raises the class's Entries counter, here from none to 1.
    QCOMPARE(count(store, "SELECT Entries FROM Classes WHERE ClassFCC = ?", {cls}), 1);
}

void TestCreation::chooseYourOwnClassEntry()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 cls = test::rows::addClass(store, show, QDate(2025, 7, 1), "02", "PYO", kChooseYourOwnTestNumber,
                                            {{"TestLength", 6}, {"JudgingTime", 2}});
    addEntry(store, show, 4, addHorse(store, "Comet"), addRider(store, "Jones", "Bo"), {{"Timing", "L"}, {"Lorry", "A"}});
    const auto entry = ShowEntry::read(store.db(), show, 4);
    const auto classRow = ClassRow::read(store.db(), cls);

    test::ScriptedTestChooser chooser;
    // Queued pick: code N24, number 124, length 5; each chooser request takes the next pick.
    chooser.picks.enqueue(test::ScriptedTestChooser::test("Novice", "N24", 124, 5, "N24"));
    const auto chosen = classentrycreation::chooseRiderTest(store, chooser, *classRow, false);
    QVERIFY(chosen);
    const auto fcc = classentrycreation::create(store, *entry, *classRow, "A", chosen);
    const auto row = ClassEntryRow::read(store.db(), *fcc);
    // With a chosen test, the timing becomes I, the lorry holds the test number and info holds the
    // code. The duration uses the test's length, 5 + 2 = 7, and the start time expected is 23:00.
    QCOMPARE(row->startTime, QTime(23, 0));
    QCOMPARE(row->timing, QString("I"));
    QCOMPARE(row->lorry, QString("124"));
    QCOMPARE(row->info, QString("N24"));
    QCOMPARE(row->duration, 7);
    QCOMPARE(row->runningSeq, 400);
    // One request was made, captioned with the class number.
    QCOMPARE(chooser.captions, QStringList{"Select Test For Class 02"});
}

void TestCreation::chooseYourOwnCancelledKeepsTheClassValues()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 cls = test::rows::addClass(store, show, QDate(2025, 7, 1), "02", "PYO", kChooseYourOwnTestNumber,
                                            {{"TestLength", 6}, {"JudgingTime", 2}});
    addEntry(store, show, 4, addHorse(store, "Comet"), addRider(store, "Jones", "Bo"), {{"Timing", "E"}, {"Lorry", "B"}});
    // newRow builds the field map without writing it; nullopt passes no chosen test.
    const QVariantMap row = classentrycreation::newRow(*ShowEntry::read(store.db(), show, 4), *ClassRow::read(store.db(), cls),
                                                       std::nullopt);
    // Without a chosen test, the timing and lorry stay as the entry had them and the duration
    // comes from the class (8). The start time expected here is 23:00, not the 00:15 the table
    // gives for E with a lorry.
    QCOMPARE(row.value("StartTime").toString(), QString("23:00:00"));
    QCOMPARE(row.value("Timing").toString(), QString("E"));
    QCOMPARE(row.value("Lorry").toString(), QString("B"));
    QCOMPARE(row.value("Duration").toInt(), 8);
}

void TestCreation::allowedListIsWholeCodes_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("allowed");
    // Codes are separated by blanks and must match whole and with the same case. Extra blanks
    // between codes do no harm, and an empty code or an empty list never matches.
    QTest::newRow("listed") << "E10 N24 P1" << "N24" << true;
    QTest::newRow("last without a blank after it") << "E10 N24 P1" << "P1" << true;
    QTest::newRow("part of a longer code") << "E10 N24" << "E1" << false;
    QTest::newRow("end of a longer code") << "XN24" << "N24" << false;
    QTest::newRow("two blanks between") << "E10  N24" << "N24" << true;
    QTest::newRow("empty code") << "E10 N24" << "" << false;
    QTest::newRow("empty list") << "" << "N24" << false;
    QTest::newRow("case counts") << "n24" << "N24" << false;
}

void TestCreation::allowedListIsWholeCodes()
{
    QFETCH(QString, list);
    QFETCH(QString, code);
    QFETCH(bool, allowed);
    QCOMPARE(pyotests::allows(list, code), allowed);
}

void TestCreation::notAllowedTestAsksAgain()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    // Only E10 and N24 are allowed, so both E1 picks below fall outside the list.
    store.state().preferences.pickYourOwnTestCodes = "E10 N24";
    const qint64 show = test::rows::addShow(store, QDate(2025, 7, 1));
    const qint64 cls = test::rows::addClass(store, show, QDate(2025, 7, 1), "02", "PYO", kChooseYourOwnTestNumber);
    test::ScriptedTestChooser chooser;
    // Two identical picks: the first is refused and answering Yes asks the chooser again. The
    // second is refused too, and answering No ends the loop keeping E1.
    chooser.picks.enqueue(test::ScriptedTestChooser::test("Elem", "E1", 101, 5, "E1"));
    chooser.picks.enqueue(test::ScriptedTestChooser::test("Elem", "E1", 101, 5, "E1"));
    folder.prompts.reply(Button::Yes, "E1 not found in the PYO allocated tests.\r\nDo you want to select another test?");
    folder.prompts.reply(Button::No, "E1 not found");
    const auto chosen = classentrycreation::chooseRiderTest(store, chooser, *ClassRow::read(store.db(), cls), true);
    QVERIFY(chosen);
    QCOMPARE(chosen->code, QString("E1")); // No keeps the chosen test
    QCOMPARE(chooser.captions.size(), 2);
    // No scripted reply is left over, so both prompts were shown.
    QVERIFY(folder.prompts.scriptUsedUp());
}

QTEST_GUILESS_MAIN(TestCreation)
#include "test_creation.moc"
