// Clear-out of unused riders and horses: candidates compared as dates with
// an empty date always a candidate, the list in its work table, and the
// delete run through the data store's rules (Yes to All, Cancel, refusals).

#include "clearout.h"
#include "formats.h"
#include "registerrules.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::clearout;
using rw::test::TestDataFolder;

// Registers the Register enum with Qt's metatype system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(rw::clearout::Register)

namespace {

// Saves a rider through the register rules, then writes LastShow straight into the table as an ISO
// date; with an invalid date the column is left as saving set it, the case the data rows call
// never entered.
qint64 addRider(DataStore &store, const QString &first, const QString &surname, const QDate &lastShow = {})
{
    RiderRow r;
    r.firstName = first;
    r.surname = surname;
    const qint64 key = registerrules::saveRider(store, r, {}).key;
    if (lastShow.isValid())
        sql::exec(store.db(), "UPDATE Riders SET LastShow = ? WHERE RiderIndex = ?", {formats::isoDate(lastShow), key});
    return key;
}

// Keeps the candidates' order, so comparing against a key list also checks the order.
QList<qint64> keysOf(const QList<Candidate> &list)
{
    QList<qint64> keys;
    for (const Candidate &c : list)
        keys << c.key;
    return keys;
}

// Counts all rider rows, to see how many a run really deleted.
int riders(DataStore &store)
{
    return sql::scalar(store.db(), "SELECT COUNT(*) FROM Riders", {}).toInt();
}

} // namespace

class TestClearOut : public QObject {
    Q_OBJECT
private slots:
    void startsAYearBack();
    void riderCandidates_data();
    void riderCandidates();
    void horsesComeFromTheirExtraRows();
    void theListIsWrittenToItsWorkTable();
    void yesToAllAtTheFirstQuestion();
    void aRiderInUseIsRefusedAndStays();
    void cancelAtTheSecondQuestionEndsTheRun();
    void aRowGoneMeanwhile();
};

void TestClearOut::startsAYearBack()
{
    TestDataFolder f;
    // The cut-off is worked out from the folder's clock alone, so the expected date holds for the
    // clock the folder supplies.
    QCOMPARE(startingCutOff(f.clock), QDate(2024, 6, 15));
}

void TestClearOut::riderCandidates_data()
{
    QTest::addColumn<QDate>("lastShow");
    QTest::addColumn<QDate>("cutOff");
    QTest::addColumn<bool>("candidate");
    const QDate cutOff(2024, 6, 15);
    // A last show must fall strictly before the cut-off: the same day keeps the rider, the day
    // before lists it, and a rider with no date is always listed.
    QTest::newRow("never entered") << QDate() << cutOff << true;
    QTest::newRow("on the cut-off date") << cutOff << cutOff << false;
    QTest::newRow("a day earlier") << cutOff.addDays(-1) << cutOff << true;
    QTest::newRow("a day later") << cutOff.addDays(1) << cutOff << false;
    // As text 31/12/24 would sort after 01/01/25.
    QTest::newRow("31/12/24 against 01/01/25") << QDate(2024, 12, 31) << QDate(2025, 1, 1) << true;
}

void TestClearOut::riderCandidates()
{
    QFETCH(QDate, lastShow);
    QFETCH(QDate, cutOff);
    QFETCH(bool, candidate);
    // Each data row gets a fresh folder, so the one rider added is the only possible candidate.
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 key = addRider(store, "Jane", "Smith", lastShow);
    QCOMPARE(keysOf(candidates(store.db(), Register::Riders, cutOff)), candidate ? QList<qint64>{key} : QList<qint64>{});
}

void TestClearOut::horsesComeFromTheirExtraRows()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 old = registerrules::saveHorse(store, HorseRow{0, "Ace", "B1", "P1"}).key;
    // The second horse loses its HorsesExtra row, so even with a cut-off far in the future only
    // the first horse is listed: candidates come from the extra rows.
    const qint64 bare = registerrules::saveHorse(store, HorseRow{0, "Bee", "", ""}).key;
    sql::exec(store.db(), "DELETE FROM HorsesExtra WHERE HorseIndex = ?", {bare});
    const QList<Candidate> list = candidates(store.db(), Register::Horses, QDate(2030, 1, 1));
    QCOMPARE(keysOf(list), QList<qint64>{old});
    // The first shown column is skipped; the rest are the name and the two other values the horse
    // was saved with.
    QCOMPARE(list.first().shown.mid(1), (QStringList{"Ace", "B1", "P1"}));
}

void TestClearOut::theListIsWrittenToItsWorkTable()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 horse = registerrules::saveHorse(store, HorseRow{0, "Ace", "B1", "P1"}).key;
    // A key beyond a Short's range must not break the list.
    sql::exec(store.db(), "UPDATE HorsesExtra SET ExtraHorseFCC = 40000 WHERE HorseIndex = ?", {horse});
    const QList<Candidate> list = candidates(store.db(), Register::Horses, QDate(2030, 1, 1));
    // The extra key must keep its full value, 40000, and not wrap into a Short's range.
    QCOMPARE(list.first().extraKey, 40000);
    int steps = 0;
    // The progress callback is called once, for the single listed horse.
    QVERIFY(writeList(store, Register::Horses, list, [&](int, int) { ++steps; }));
    QCOMPARE(steps, 1);
    QCOMPARE(listedKeys(store, Register::Horses), QList<qint64>{horse});
    QCOMPARE(sql::scalar(store.db(), "SELECT HorseName FROM HorsesClearOut", {}).toString(), QStringLiteral("Ace"));
    // Made afresh: a second list replaces the first.
    QVERIFY(writeList(store, Register::Horses, {}, {}));
    QVERIFY(listedKeys(store, Register::Horses).isEmpty());
}

void TestClearOut::yesToAllAtTheFirstQuestion()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QList<qint64> keys{addRider(store, "Ann", "Able"), addRider(store, "Bob", "Baker"),
                             addRider(store, "Cy", "Cole")};
    // YesToAll to the question about the first rider lets the run delete all three without asking
    // about the other two.
    f.prompts.reply(Button::YesToAll, "Are you sure that you want to delete Rider Ann Able?");
    const RunResult r = deleteListed(store, Register::Riders, keys);
    QCOMPARE(r.deleted, 3);
    QVERIFY(!r.stopped);
    QCOMPARE(riders(store), 0);
    // The store's YesToAll flag is false again after the run, so the next run asks afresh.
    QVERIFY(!store.state().riderDeleteYesToAll);
    // The next clear-out asks again.
    const qint64 d = addRider(store, "Di", "Dove");
    f.prompts.reply(Button::No, "Are you sure that you want to delete Rider Di Dove?");
    QCOMPARE(deleteListed(store, Register::Riders, {d}).deleted, 0);
    QVERIFY(f.prompts.scriptUsedUp());
}

void TestClearOut::aRiderInUseIsRefusedAndStays()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 jane = addRider(store, "Jane", "Smith");
    const qint64 free = addRider(store, "Tom", "Free");
    const qint64 show = test::rows::addShow(store, QDate(2005, 6, 12));
    const qint64 cls = test::rows::addClass(store, show, QDate(2005, 6, 12), "A", "Prelim", 1);
    // Entering Jane in a class of a 2005 show puts her record in use, so deleting her is refused.
    test::rows::addClassEntry(store, show, cls, 7, {{"RiderIndex", jane}});
    // A YesToAll with no text is scripted for the first question the run asks.
    f.prompts.reply(Button::YesToAll);
    const RunResult r = deleteListed(store, Register::Riders, {jane, free});
    // Only Tom goes; Jane's refusal message gives the class date as dd/MM/yy.
    QCOMPARE(r.deleted, 1);
    QCOMPARE(f.prompts.texts().last(),
             QStringLiteral("The record for Jane Smith cannot be deleted as it is used in a show class dated: 12/06/05"));
    // Rebuilding the list afterwards finds Jane, whose row was kept, and not Tom, whose row is
    // gone.
    QVERIFY(writeList(store, Register::Riders, candidates(store.db(), Register::Riders, QDate(2030, 1, 1))));
    QCOMPARE(listedKeys(store, Register::Riders), QList<qint64>{jane});
}

void TestClearOut::cancelAtTheSecondQuestionEndsTheRun()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QList<qint64> keys{addRider(store, "Ann", "Able"), addRider(store, "Bob", "Baker"),
                             addRider(store, "Cy", "Cole")};
    // Yes deletes Ann; Cancel at Bob's question ends the run, so Bob and Cy both remain.
    f.prompts.reply(Button::Yes).reply(Button::Cancel, "Are you sure that you want to delete Rider Bob Baker?");
    const RunResult r = deleteListed(store, Register::Riders, keys);
    QCOMPARE(r.deleted, 1);
    // stopped reports that the run ended early on Cancel.
    QVERIFY(r.stopped);
    QCOMPARE(riders(store), 2);
    // A Cancel kept from this run does not stop the next one early.
    f.prompts.reply(Button::No).reply(Button::Yes);
    QCOMPARE(deleteListed(store, Register::Riders, keys.mid(1)).deleted, 1);
}

void TestClearOut::aRowGoneMeanwhile()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 ann = addRider(store, "Ann", "Able");
    f.prompts.reply(Button::Yes);
    // A key with no row gives a not-found message and the run goes on to the next key, so Ann is
    // still deleted.
    const RunResult r = deleteListed(store, Register::Riders, {9999, ann});
    QCOMPARE(r.deleted, 1);
    QCOMPARE(f.prompts.texts().first(), QStringLiteral("Rider Index: 9999 not found"));
}

QTEST_GUILESS_MAIN(TestClearOut)
#include "test_clearout.moc"
