// "Select Bridle Number" (the scoring lookup) and "Entry Selection" (an
// entry put into a withdrawn slot).

#include "bridlelookup.h"
#include "classentryrow.h"
#include "entryfixture.h"
#include "entryselection.h"

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;

namespace {

// Keys of the rows populate() creates, kept so each test can refer to the show, class, rider and
// horse without querying them back.
struct Fixture {
    qint64 show = 0;
    qint64 cls = 0;
    qint64 rider = 0;
    qint64 horse = 0;
};

// Builds one show with class "01" on the same date, whose SectionDefault is "R", one rider and one
// horse. The horse has a show entry under bridle number 4 and three class entries follow: the
// competitor at 4 (start time with seconds, section "O", info "N24"), a lunch break at 500 and a
// withdrawn slot at 6. Only the competitor row has a HorseIndex, and the lookup tests below rely
// on that difference.
Fixture populate(DataStore &store)
{
    Fixture f;
    f.show = test::rows::addShow(store, QDate(2025, 7, 1));
    f.cls = test::rows::addClass(store, f.show, QDate(2025, 7, 1), "01", "One", 11, {{"SectionDefault", "R"}});
    f.rider = addRider(store, "Smith", "Ann");
    f.horse = addHorse(store, "Blaze");
    addEntry(store, f.show, 4, f.horse, f.rider);
    test::rows::addClassEntry(store, f.show, f.cls, 4,
                              {{"HorseIndex", f.horse}, {"RiderIndex", f.rider}, {"HorseName", "Blaze"},
                               {"RiderSurname", "Smith"}, {"RiderFirstName", "Ann"}, {"StartTime", "09:42:00"},
                               {"Section", "O"}, {"Info", "N24"}});
    // A break row has the surname "Break", the break's name in HorseName and a null HorseIndex,
    // and has no matching row in Entries.
    test::rows::addClassEntry(store, f.show, f.cls, 500,
                              {{"RiderSurname", "Break"}, {"HorseName", "Lunch"}, {"HorseIndex", QVariant()}});
    // The withdrawn slot keeps its old bridle number as text in RiderFirstName, with both indexes
    // null; fillingASlot finds this row again by its HorseName.
    test::rows::addClassEntry(store, f.show, f.cls, 6,
                              {{"RiderSurname", "Bridle Number"}, {"HorseName", "Withdrawn"}, {"RiderFirstName", "6"},
                               {"HorseIndex", QVariant()}, {"RiderIndex", QVariant()}});
    return f;
}

} // namespace

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    void lookUp_data();
    void lookUp();
    void acceptedCompetitor();
    void lookupKeys();
    void candidatesForASlot();
    void fillingASlot();
    void staleSlotIsRefused();
};

// Each row gives the number typed, whether bridle 4 is first recorded as scored, and the last
// prompt expected; an empty message means the lookup finds a competitor. "4" appears twice, so
// only the scored flag separates a refusal from a find, and 500 and 6 get one shared message, so
// breaks and withdrawn slots are refused alike.
void TestLookups::lookUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("scored");
    QTest::addColumn<QString>("message");
    QTest::newRow("not in the class") << "7" << false << "Bridle Number 7 not found - please re-enter";
    QTest::newRow("a lunch break") << "500" << false
                                   << "Bridle Number 500 is allocated to a lunch break, tea break or a withdrawn entry - "
                                      "please re-enter";
    QTest::newRow("a withdrawn slot") << "6" << false
                                      << "Bridle Number 6 is allocated to a lunch break, tea break or a withdrawn entry - "
                                         "please re-enter";
    QTest::newRow("already scored") << "4" << true << "Bridle Number 4 already used in this class - please re-enter";
    QTest::newRow("found") << "4" << false << "";
}

void TestLookups::lookUp()
{
    QFETCH(QString, typed);
    QFETCH(bool, scored);
    QFETCH(QString, message);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    // Adds a result for Blaze and sets ClassFCC and BridleNumber 4 on ClassRecords, so the lookup
    // sees number 4 as already used in this class.
    if (scored) {
        test::rows::addResult(store, f.show, QDate(2025, 7, 1), "01", "Blaze", "O");
        sql::exec(store.db(), "UPDATE ClassRecords SET ClassFCC = ?, BridleNumber = 4", {f.cls});
    }
    const auto c = bridlelookup::lookUp(store, f.show, f.cls, typed);
    // found() must be true exactly when no message is expected, and the last prompt must equal the
    // message, so a successful lookup leaves an empty last prompt.
    QCOMPARE(c.found(), message.isEmpty());
    QCOMPARE(folder.prompts.lastText(), message);
}

// Checks the fields the lookup copies into the competitor it returns for bridle 4.
void TestLookups::acceptedCompetitor()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    const auto c = bridlelookup::lookUp(store, f.show, f.cls, "4");
    QCOMPARE(c.bridleNumber, 4);
    // The stored start time "09:42:00" comes back cut to hours and minutes.
    QCOMPARE(c.startTime, QString("09:42"));
    QCOMPARE(c.riderIndex, f.rider);
    QCOMPARE(c.horseIndex, f.horse);
    QCOMPARE(c.ridingClub, QString("Vale RC"));
    QCOMPARE(c.info, QString("N24"));
    QCOMPARE(c.section, QString("O"));
}

// Key filter for the bridle box: a digit is accepted, Enter moves to the next box, and any other
// key is dropped with "Invalid input" followed by the key.
void TestLookups::lookupKeys()
{
    test::ScriptedPrompts prompts;
    QCOMPARE(bridlelookup::keyTyped("7", prompts).action, forms::KeyAction::Accept);
    QCOMPARE(bridlelookup::keyTyped("\r", prompts).action, forms::KeyAction::MoveNext);
    QCOMPARE(bridlelookup::keyTyped("x", prompts).action, forms::KeyAction::Drop);
    QCOMPARE(prompts.lastText(), QString("Invalid input x"));
}

// Only show entries that have a horse and are not already a competitor in the class are offered
// for a slot.
void TestLookups::candidatesForASlot()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    // Bridle 6 now has a show entry, but its only class row is the withdrawn slot, so it still
    // counts as outside the class.
    addEntry(store, f.show, 6, addHorse(store, "Comet"), f.rider); // withdrawn from the class
    addEntry(store, f.show, 8, addHorse(store, "Dancer"), f.rider); // not in the class
    // A horse index of 0 stands for no horse; such an entry is never offered.
    addEntry(store, f.show, 9, 0, f.rider);                        // no horse
    QList<int> bridles;
    for (const ShowEntry &e : entryselection::candidates(store.db(), f.show, f.cls))
        bridles << e.bridleNumber();
    // Bridle 4, already a competitor, and 9, without a horse, are left out; 6 and 8 are expected
    // in that order.
    QCOMPARE(bridles, (QList<int>{6, 8}));
}

// Fills the withdrawn slot with the show entry for bridle 8 and checks every field fill rewrites
// in that class entry row.
void TestLookups::fillingASlot()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    addEntry(store, f.show, 8, addHorse(store, "Dancer"), f.rider);
    // The slot's key (FCC) is given by the database, so it is looked up through the HorseName the
    // fixture gave it.
    const qint64 slot = value(store, "SELECT FCC FROM ShowClassEntries WHERE HorseName = 'Withdrawn'").toLongLong();
    // Scripts the confirmation: Ok answers a prompt with this text, which lists the new number,
    // the rider as first name then surname, and the horse, each on its own CR LF line.
    folder.prompts.reply(Button::Ok, "Inserting: \r\nBridle Number: 8\r\nRider: Ann Smith\r\nHorse: Dancer");
    QString askedDefault;
    // The request holds the show, the class, the slot's FCC and the slot's old number 6; the
    // lambda stands in for the section question, records the default it is offered and answers
    // "A".
    const auto o = entryselection::fill(store, {f.show, f.cls, slot, 6}, *ShowEntry::read(store.db(), f.show, 8),
                                        [&](const QString &d) {
                                            askedDefault = d;
                                            return std::optional<QString>("A");
                                        });
    QCOMPARE(o, Outcome::Done);
    // The offered default is the class's SectionDefault "R", not the "O" of the other competitor
    // in the class.
    QCOMPARE(askedDefault, QString("R"));
    const auto row = ClassEntryRow::read(store.db(), slot);
    QCOMPARE(row->bridleNumber, 8);
    QCOMPARE(row->horseName, QString("Dancer"));
    QCOMPARE(row->section, QString("A"));
    // The fixture sets no timing and none of the three flags on the slot, so fill sets them; rider
    // Ann Smith also rides bridle 4 in this class.
    QCOMPARE(row->timing, QString("I"));
    QVERIFY(row->multipleRider && row->multipleHorse && row->notTogether);
}

// A request naming an FCC that no row has (slot + 99) is refused, and the real slot is left as it
// was.
void TestLookups::staleSlotIsRefused()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    addEntry(store, f.show, 8, addHorse(store, "Dancer"), f.rider);
    const qint64 slot = value(store, "SELECT FCC FROM ShowClassEntries WHERE HorseName = 'Withdrawn'").toLongLong();
    // The confirmation is still answered Ok, so the refusal comes from the missing row and not
    // from the user.
    folder.prompts.reply(Button::Ok, "Inserting:");
    const auto o = entryselection::fill(store, {f.show, f.cls, slot + 99, 6}, *ShowEntry::read(store.db(), f.show, 8),
                                        [](const QString &) { return std::optional<QString>("A"); });
    QCOMPARE(o, Outcome::Refused);
    QCOMPARE(folder.prompts.lastText(), QString("Correct record not found to change - Entry Select"));
    // The withdrawn slot still reads "Withdrawn", so nothing was written to it either.
    QCOMPARE(value(store, "SELECT HorseName FROM ShowClassEntries WHERE FCC = ?", {slot}).toString(), QString("Withdrawn"));
}

QTEST_GUILESS_MAIN(TestLookups)
#include "test_lookups.moc"
