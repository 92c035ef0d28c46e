// The automatic allocation of a show's start times: slots per class,
// the four placing passes, lengthening and its bounds, the tidy-up, the
// saved allocation shown again, and the write-back that is all or nothing.
// Shows start at 09:00 with 7-minute rides; the largest conflict time is 30.

#include "allocationstore.h"
#include "preferences.h"
#include "startfixture.h"

using namespace rw;
using namespace rw::test::starttimes;
using rw::test::TestDataFolder;

namespace {

// Classes as "arena start entries [day2] [len=N] [id=X]" (identifiers 1, 2, …
// by position unless given) ("-" for no start time),
// rides as "class bridle [r=rider] [h=horse] [nt=bridle] [withdrawn]" where
// class is the position in the class list, or "x" for a class that is gone.
struct ShowSpec {
    // Each class is a space-separated spec; its first three fields are always read, so every spec
    // needs an arena, a start time or "-", and an entry count.
    QStringList classes;
    QStringList rides;
    // "hh:mm" or empty; when given, build stores it as the show's FinishTime with seconds added.
    QString showFinish;
};

// Show id and class FCCs as created, indexed by the class's position in ShowSpec::classes.
struct Built {
    qint64 show = 0;
    QList<qint64> classes;
};

// Builds the show, then each class in spec order, then each ride, so a ride's class position can
// be resolved through the FCCs already created.
Built build(DataStore &store, const ShowSpec &spec)
{
    Built b;
    QVariantMap showExtra;
    if (!spec.showFinish.isEmpty())
        showExtra.insert("FinishTime", spec.showFinish + ":00");
    b.show = addShow(store, showExtra);
    for (qsizetype i = 0; i < spec.classes.size(); ++i) {
        const QStringList f = spec.classes[i].split(' ');
        // The third field becomes the class's Entries count; "Main 09:00 0" gives a class with no
        // entries.
        QVariantMap extra{{"ArenaName", f[0]}, {"Entries", f[2].toInt()}};
        QString identifier = QString::number(i + 1);
        // "-" leaves StartTime unset, so the class gets its start from allocation instead.
        if (f[1] != "-")
            extra.insert("StartTime", f[1] + ":00");
        // Options are matched in any order; an unrecognised option is ignored.
        for (const QString &opt : f.mid(3)) {
            if (opt == "day2")
                extra.insert("Date", formats::isoDate(kSaturday.addDays(1)));
            else if (opt.startsWith("len="))
                extra.insert("Testlength", opt.mid(4).toInt());
            else if (opt.startsWith("id="))
                identifier = opt.mid(3);
        }
        b.classes << addClass(store, b.show, identifier, extra);
    }
    for (const QString &ride : spec.rides) {
        const QStringList f = ride.split(' ');
        // "x" maps to FCC 9999, which none of the built classes has, so the ride belongs to a
        // class that does not exist.
        const qint64 classFcc = f[0] == "x" ? 9999 : b.classes.at(f[0].toInt());
        const int bridle = f[1].toInt();
        QVariantMap extra;
        for (const QString &opt : f.mid(2)) {
            if (opt.startsWith("r="))
                extra.insert("RiderIndex", opt.mid(2).toInt());
            else if (opt.startsWith("h="))
                extra.insert("HorseIndex", opt.mid(2).toInt());
            else if (opt.startsWith("nt="))
                extra.insert("Togetherness", opt.mid(3).toInt());
            else if (opt == "withdrawn")
                extra.insert({{"HorseName", "Withdrawn"}, {"RiderSurname", "Bridle Number"}, {"RiderIndex", QVariant()},
                              {"HorseIndex", QVariant()}, {"MultipleRider", true}, {"MultipleHorse", true},
                              {"NotTogether", true}});
        }
        addRide(store, b.show, classFcc, bridle, extra);
    }
    return b;
}

// "class:bridle" -> "hh:mm" of its slot, "-" when it found none.
QString placeOf(const allocation::Proposal &p, const Built &b, const QString &key)
{
    const QStringList f = key.split(':');
    const qint64 classFcc = f[0] == "x" ? 9999 : b.classes.at(f[0].toInt());
    // Finds the entry's index in the proposal, then the slot whose occupant is that index; an
    // entry in no slot gives "-", and a key matching no entry gives "missing".
    for (qsizetype i = 0; i < p.entries.size(); ++i) {
        const allocation::Entry &e = p.entries[i];
        if (e.classFcc != classFcc || e.bridleNumber != f[1].toInt())
            continue;
        for (const allocation::Slot &s : p.allSlots)
            if (s.occupant == i)
                return formats::time(s.startTime());
        return "-";
    }
    return "missing";
}

// Start times of the arena's slots in the order slotsOfArena returns them, which can span several
// days.
QStringList slotTimes(const allocation::Proposal &p, const QString &arena)
{
    QStringList out;
    for (const allocation::Slot &s : p.slotsOfArena(arena))
        out << formats::time(s.startTime());
    return out;
}

// Replaces each "{cN}" with the FCC of the class at position N, so expected messages can name
// classes whose ids are only known once built: "No slots Class {c0}" becomes the first class's
// FCC.
QString withClassKeys(QString text, const Built &b)
{
    for (qsizetype i = 0; i < b.classes.size(); ++i)
        text.replace(QStringLiteral("{c%1}").arg(i), QString::number(b.classes[i]));
    return text;
}

// Takes the table name as text, so it also counts the work tables that exist only while an
// allocation is open.
int rowsOf(DataStore &store, const QString &table)
{
    return sql::scalar(store.db(), "SELECT COUNT(*) FROM " + table).toInt();
}

} // namespace

class TestAllocation : public QObject {
    Q_OBJECT
private slots:
    void places_data();
    void places();
    void finishTimeRollsTheDate();
    void savedAllocationShownAgain();
    void saveWritesEveryPlacedEntry();
    void failedSaveAndCancelChangeNothing();
    void workTablesLiveWhileOpen();
};

void TestAllocation::places_data()
{
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QStringList>("rides");
    QTest::addColumn<QString>("showFinish");
    QTest::addColumn<QStringList>("expected");  // "class:bridle=hh:mm"
    QTest::addColumn<QStringList>("messages");  // every message, in order
    QTest::addColumn<QStringList>("mainSlots"); // slots of Main afterwards, when given

    // %1 is the requested bridle, %2 the identifier of the requesting ride's class and %3 the
    // requesting bridle, as the two cross-class rows below show.
    const QString notFound = "Bridle Number %1 not found in class %2\n\rThis Bridle Number is a Not Together request by "
                             "Bridle Number %3";
    // Three 7-minute rides from 09:00 end at 09:21; adding the 15-minute interval starts the next
    // Main class at 09:36.
    QTest::newRow("next class after the interval")
        << QStringList{"Main 09:00 3", "Main - 1"} << QStringList{"0 1", "0 2", "0 3", "1 4"} << QString()
        << QStringList{"0:1=09:00", "0:2=09:07", "0:3=09:14", "1:4=09:36"} << QStringList{}
        << QStringList{"09:00", "09:07", "09:14", "09:36"};
    // Rider 99's two rides take the first slot and the last of six, 09:00 and 09:35; the other
    // rides fill the slots between in bridle order.
    QTest::newRow("rider on two horses W apart, the rest between")
        << QStringList{"Main 09:00 6"} << QStringList{"0 1", "0 2", "0 3 r=99", "0 4", "0 5 r=99", "0 6"} << QString()
        << QStringList{"0:3=09:00", "0:5=09:35", "0:1=09:07", "0:2=09:14", "0:4=09:21", "0:6=09:28"} << QStringList{}
        << QStringList{};
    // Rider 99 is at 09:00 in Outdoor, so ride 3 goes to 09:35 and Main's first class grows from
    // two slots to six; the next class starts at 09:35 + 7 + 15 = 09:57.
    QTest::newRow("class lengthened, later class of the arena moves back")
        << QStringList{"Outdoor 09:00 1", "Main 09:00 2", "Main - 1"}
        << QStringList{"0 1 r=99", "1 2", "1 3 r=99", "2 4"} << QString()
        << QStringList{"0:1=09:00", "1:2=09:00", "1:3=09:35", "2:4=09:57"} << QStringList{}
        << QStringList{"09:00", "09:07", "09:14", "09:21", "09:28", "09:35", "09:57"};
    // The same show with a 09:30 finish yields the same places, and the slot that passes the
    // finish gives exactly one message.
    QTest::newRow("new slots past the show's finish time are reported")
        << QStringList{"Outdoor 09:00 1", "Main 09:00 2", "Main - 1"}
        << QStringList{"0 1 r=99", "1 2", "1 3 r=99", "2 4"} << QString("09:30")
        << QStringList{"1:3=09:35", "2:4=09:57"}
        << QStringList{"NextStartTime > DataModule1.TableShows [FinishTime] 09:35 09:30 Slot09:07 Target 09:30"}
        << QStringList{};
    // The day-two Main class keeps 09:00, and its slot follows the six lengthened day-one slots in
    // Main's list.
    QTest::newRow("lengthening leaves another day of the arena alone")
        << QStringList{"Outdoor 09:00 1", "Main 09:00 2", "Main 09:00 1 day2"}
        << QStringList{"0 1 r=99", "1 2", "1 3 r=99", "2 4"} << QString()
        << QStringList{"1:3=09:35", "2:4=09:00"} << QStringList{}
        << QStringList{"09:00", "09:07", "09:14", "09:21", "09:28", "09:35", "09:00"};
    // Ride 7 asks to be kept apart from ride 12 of the other class, so ride 12 waits until 09:35;
    // since 12 is not in ride 7's class, the message names class 1.
    QTest::newRow("not-together request across classes, asked from the placed ride")
        << QStringList{"Main 09:00 1", "Outdoor 09:00 2"} << QStringList{"0 7 nt=12", "1 12", "1 13"} << QString()
        << QStringList{"0:7=09:00", "1:13=09:00", "1:12=09:35"} << QStringList{notFound.arg(12).arg(1).arg(7)}
        << QStringList{};
    // Here the requester is in class 2, so ride 7 is put at 09:35 away from ride 12 and the
    // message names class 2.
    QTest::newRow("not-together request across classes, asked by the ride being placed")
        << QStringList{"Main 09:00 1", "Outdoor 09:00 2"} << QStringList{"0 12", "1 7 nt=12", "1 8"} << QString()
        << QStringList{"0:12=09:00", "1:8=09:00", "1:7=09:35"} << QStringList{notFound.arg(12).arg(2).arg(7)}
        << QStringList{};
    // Ride 2 goes first at 09:00, ride 1 takes the last slot at 09:35, and the other two fill the
    // slots between.
    QTest::newRow("not-together inside a class")
        << QStringList{"Main 09:00 4"} << QStringList{"0 1 nt=2", "0 2", "0 3", "0 4"} << QString()
        << QStringList{"0:2=09:00", "0:1=09:35", "0:3=09:07", "0:4=09:14"} << QStringList{} << QStringList{};
    // Both classes have identifier 1 but different days; rider 99 at 16:50 on day one and at 09:00
    // on day two raises no conflict and no extra slots.
    QTest::newRow("class 1 on two days: each its own slots, another day never conflicts")
        << QStringList{"Main 16:50 1 id=1", "Main 09:00 1 day2 id=1", "Outdoor 09:00 1 id=2"}
        << QStringList{"0 2 r=99", "1 1 r=99", "2 3 r=98"} << QString()
        << QStringList{"0:2=16:50", "1:1=09:00", "2:3=09:00"} << QStringList{} << QStringList{"16:50", "09:00"};
    QTest::newRow("same time of day on two days")
        << QStringList{"Main 09:00 1", "Main 09:00 1 day2"} << QStringList{"0 1 r=99", "1 2 r=99"} << QString()
        << QStringList{"0:1=09:00", "1:2=09:00"} << QStringList{} << QStringList{};
    // Withdrawn rides keep their slots in bridle order, neither skipped nor moved to the end.
    QTest::newRow("blank flags and withdrawn slots go in order")
        << QStringList{"Main 09:00 4"} << QStringList{"0 1", "0 2 withdrawn", "0 3", "0 4 withdrawn"} << QString()
        << QStringList{"0:1=09:00", "0:2=09:07", "0:3=09:14", "0:4=09:21"} << QStringList{} << QStringList{};
    // With a 0-minute ride the class is not lengthened: one slot at 09:00, and the rider's second
    // ride stays unplaced.
    QTest::newRow("0-minute class: the second horse of the rider stays out")
        << QStringList{"Main 09:00 2 len=0"} << QStringList{"0 1 r=99", "0 2 r=99"} << QString()
        << QStringList{"0:1=09:00", "0:2=-"} << QStringList{} << QStringList{"09:00"};
    // Starting at 23:40, lengthening would run past midnight, so the second ride stays unplaced
    // and the class keeps one slot; the finish message comes twice.
    QTest::newRow("never lengthened past midnight")
        << QStringList{"Main 23:40 2"} << QStringList{"0 1 r=99", "0 2 r=99"} << QString()
        << QStringList{"0:1=23:40", "0:2=-"}
        << QStringList{"Class 1 has passed the Finish Show Time\n\rThe date will be incremented at the end of this class",
                       "Class 1 has passed the Finish Show Time\n\rThe date will be incremented at the end of this class"}
        << QStringList{"23:40"};
    // The second class starts at 09:00 + 7 + 15 = 09:22; rider 99's two rides there, on different
    // horses, end up at 09:22 and 09:57, and the rider's ride in the first class gets no slot.
    QTest::newRow("a clash that moves with the lengthening stops it")
        << QStringList{"Main 09:00 1", "Main - 2"} << QStringList{"0 1 r=99", "1 2 r=99 h=50", "1 3 r=99 h=51"}
        << QString() << QStringList{"1:2=09:22", "1:3=09:57", "0:1=-"} << QStringList{}
        << QStringList{"09:22", "09:29", "09:36", "09:43", "09:50", "09:57"};
    // Two rides of a class that does not exist produce one message between them and neither gets a
    // slot.
    QTest::newRow("a class that is gone: said once, its rows stay out")
        << QStringList{"Main 09:00 1"} << QStringList{"x 5", "x 6", "0 1"} << QString()
        << QStringList{"0:1=09:00", "x:5=-", "x:6=-"} << QStringList{"OOps"} << QStringList{};
    // A class with 0 entries gets no slot, so its ride stays unplaced; the message carries the
    // class's FCC through {c0}.
    QTest::newRow("a class without slots")
        << QStringList{"Main 09:00 0", "Main 10:00 1"} << QStringList{"0 1", "1 2"} << QString()
        << QStringList{"0:1=-", "1:2=10:00"} << QStringList{"No slots Class {c0}"} << QStringList{};
}

void TestAllocation::places()
{
    QFETCH(QStringList, classes);
    QFETCH(QStringList, rides);
    QFETCH(QString, showFinish);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, mainSlots);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Built b = build(store, {classes, rides, showFinish});
    // The preference is written and then read back into the store before open, so allocation sees
    // 22:00.
    preferences::writeFields(store.db(), {{"PrefTime1", "22:00:00"}});
    store.readPreferences();
    // Clearing the prompts leaves only the allocation's own messages in the comparison.
    folder.prompts.clear();
    const std::optional<allocation::Proposal> p = allocationstore::open(store, b.show);
    QVERIFY(p);
    for (const QString &e : expected) {
        const QStringList kv = e.split('=');
        // The key goes on both sides so that a failure shows which ride had the wrong time.
        QCOMPARE(placeOf(*p, b, kv[0]) + " " + kv[0], kv[1] + " " + kv[0]);
    }
    QStringList wanted;
    for (const QString &m : messages)
        wanted << withClassKeys(m, b);
    QCOMPARE(folder.prompts.texts(), wanted);
    // An empty list means the row does not check Main's slots.
    if (!mainSlots.isEmpty())
        QCOMPARE(slotTimes(*p, "Main"), mainSlots);
    // A show allocated for the first time is never existingShow; the saved path is covered by
    // savedAllocationShownAgain.
    QVERIFY(!p->existingShow);
    allocationstore::close(store);
}

// Past the default finish the class runs on and the next class of the arena
// starts the next day at the show's start time, without the interval.
void TestAllocation::finishTimeRollsTheDate()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    // With 17:00 as the finish, Main's rides run 16:50, 16:57, 17:04; the third ride passes 17:00,
    // so the next Main class starts on the next day at 09:00.
    preferences::writeFields(store.db(), {{"PrefTime1", "17:00:00"}});
    store.readPreferences();
    const Built b = build(store, {{"Main 16:50 3", "Main - 1", "Outdoor 16:50 1"}, {"0 1", "0 2", "0 3", "1 4", "2 5"}, {}});
    folder.prompts.clear();
    const std::optional<allocation::Proposal> p = allocationstore::open(store, b.show);
    QVERIFY(p);
    const QString passed = "Class 1 has passed the Finish Show Time\n\rThe date will be incremented at the end of this class";
    // The finish message comes twice, as it also does in the midnight row of places.
    QCOMPARE(folder.prompts.texts(), (QStringList{passed, passed}));
    QCOMPARE(slotTimes(*p, "Main"), (QStringList{"16:50", "16:57", "17:04", "09:00"}));
    const QList<allocation::Slot> main = p->slotsOfArena("Main");
    // The ride that passed the finish stays on the first day; only the following class moves.
    QCOMPARE(main[2].date(), kSaturday);
    QCOMPARE(main[3].date(), kSaturday.addDays(1));
    // Another arena of the first day keeps its own day.
    QCOMPARE(p->slotsOfArena("Outdoor").value(0).date(), kSaturday);
    // Outdoor's ride keeps 16:50 on the first day.
    QCOMPARE(placeOf(*p, b, "2:5"), QString("16:50"));
    allocationstore::close(store);
}

// Saved, opened again after a class moved arena: the saved slots come back
// as they were, with the change reported.
void TestAllocation::savedAllocationShownAgain()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Built b = build(store, {{"Main 09:00 1", "Main - 2"}, {"0 1", "1 2", "1 3"}, {}});
    std::optional<allocation::Proposal> p = allocationstore::open(store, b.show);
    QVERIFY(p);
    // The save writes times and sequences to the entries; the arena is changed afterwards so the
    // reopen finds saved slots that no longer match the class.
    QCOMPARE(allocationstore::save(store, *p), Outcome::Done);
    allocationstore::close(store);
    sql::exec(store.db(), "UPDATE Classes SET ArenaName = 'Outdoor' WHERE ClassFCC = ?", {b.classes[1]});
    folder.prompts.clear();
    p = allocationstore::open(store, b.show);
    QVERIFY(p);
    QVERIFY(p->existingShow);
    // Each of the moved class's two rides reports the arena change before the single warning.
    QCOMPARE(folder.prompts.texts(), (QStringList{"Arena: Main Outdoor", "Arena: Main Outdoor", allocation::kClassDataChanged}));
    QCOMPARE(folder.prompts.records().last().kind, MessageKind::Warning);
    QCOMPARE(slotTimes(*p, "Main"), (QStringList{"09:00"}));
    // Class 2 began at 09:00 + 7 + 15 = 09:22; its saved slots move to Outdoor unchanged.
    QCOMPARE(slotTimes(*p, "Outdoor"), (QStringList{"09:22", "09:29"}));
    QCOMPARE(p->arenas, (QStringList{"Main", "Outdoor"}));
    QVERIFY(p->unallocated().isEmpty());
    // Nothing moves on the existing path: saving again keeps every time.
    const auto times = [&store] {
        QStringList out;
        QSqlQuery q = sql::exec(store.db(), "SELECT BridleNumber, StartTime, RunningSeq, ArenaName FROM ShowClassEntries "
                                            "ORDER BY BridleNumber");
        while (q.next())
            out << QStringList{q.value(0).toString(), formats::time(formats::fromIsoTime(q.value(1).toString())),
                               q.value(2).toString(), q.value(3).toString()}
                       .join(' ');
        return out;
    };
    // Before the second save the rows still say Main, with the sequences written by the first
    // save.
    QCOMPARE(times(), (QStringList{"1 09:00 10000 Main", "2 09:22 20000 Main", "3 09:29 30000 Main"}));
    QCOMPARE(allocationstore::save(store, *p), Outcome::Done);
    // The second save writes the new arena but keeps every time and sequence.
    QCOMPARE(times(), (QStringList{"1 09:00 10000 Main", "2 09:22 20000 Outdoor", "3 09:29 30000 Outdoor"}));
    allocationstore::close(store);
}

void TestAllocation::saveWritesEveryPlacedEntry()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    // The 0-minute class leaves rider 99's second ride unplaced; the next class starts at 09:00 +
    // 0 + 15 = 09:15.
    const Built b = build(store, {{"Main 09:00 2 len=0", "Main - 1"}, {"0 1 r=99", "0 2 r=99", "1 3"}, {}});
    const std::optional<allocation::Proposal> p = allocationstore::open(store, b.show);
    QVERIFY(p);
    QCOMPARE(allocationstore::save(store, *p), Outcome::Done);
    QSqlQuery q = sql::exec(store.db(), "SELECT BridleNumber, StartTime, RunningSeq, Allocated FROM ShowClassEntries "
                                        "ORDER BY BridleNumber");
    QStringList rows;
    while (q.next())
        rows << QString("%1 %2 %3 %4")
                    .arg(q.value(0).toInt())
                    .arg(formats::time(formats::fromIsoTime(q.value(1).toString())))
                    .arg(q.value(2).toLongLong())
                    .arg(q.value(3).isNull() ? "blank" : q.value(3).toBool() ? "true" : "false");
    // The unplaced ride keeps its time and stays unallocated.
    QCOMPARE(rows, (QStringList{"1 09:00 10000 true", "2 23:00 200 blank", "3 09:15 30000 true"}));
    allocationstore::close(store);
}

void TestAllocation::failedSaveAndCancelChangeNothing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Built b = build(store, {{"Main 09:00 3"}, {"0 1", "0 2", "0 3"}, {}});
    const std::optional<allocation::Proposal> p = allocationstore::open(store, b.show);
    QVERIFY(p);
    // The last row goes while the proposal is open: nothing is saved.
    sql::exec(store.db(), "DELETE FROM ShowClassEntries WHERE BridleNumber = 3");
    // The snapshot is taken after the delete, so any write made by the refused save would show as
    // a difference.
    const QStringList before = dump(store);
    folder.prompts.clear();
    // The save is refused as a whole: neither of the two rides still present is written.
    QCOMPARE(allocationstore::save(store, *p), Outcome::Refused);
    QCOMPARE(folder.prompts.texts(),
             (QStringList{"Bridle Number 3 is no longer entered in class 1, so no start times have been saved"}));
    QCOMPARE(dump(store), before);
    // Cancel and Close: the work tables go, the rows stay.
    allocationstore::close(store);
    QCOMPARE(dump(store), before);
    QVERIFY(!sql::tableExists(store.db(), allocationstore::kAllocated));
}

void TestAllocation::workTablesLiveWhileOpen()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Built b = build(store, {{"Main 09:00 2 len=0", "Outdoor 09:00 1"}, {"0 1 r=99", "0 2 r=99", "1 3"}, {}});
    const std::optional<allocation::Proposal> p = allocationstore::open(store, b.show);
    QVERIFY(p);
    // ToAllocate holds all three rides, placed or not, while Allocated holds only the two that got
    // slots.
    QCOMPARE(rowsOf(store, allocationstore::kToAllocate), 3);
    QCOMPARE(rowsOf(store, allocationstore::kAllocated), 2);
    // The only row left unallocated is bridle 2, the rider's second ride in the 0-minute class.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ToAllocate WHERE Allocated = ?", {false}).toInt(), 1);
    QCOMPARE(sql::scalar(store.db(), "SELECT BridleNumber FROM ToAllocate WHERE Allocated = ?", {false}).toInt(), 2);
    QCOMPARE(sql::scalar(store.db(), "SELECT MultipleRider FROM ToAllocate WHERE BridleNumber = 2").toBool(), false);
    QCOMPARE(sql::scalar(store.db(), "SELECT MultipleRider FROM ToAllocate WHERE BridleNumber = 3").toBool(), true);
    // Bridle 3 carries the sequence 30000 in Allocated, the same value the save writes to its
    // entry.
    QCOMPARE(sql::scalar(store.db(), "SELECT RunningSeq FROM Allocated WHERE BridleNumber = 3").toLongLong(), 30000);
    QCOMPARE(p->unallocated().size(), 1);
    allocationstore::close(store);
    // Closing drops both work tables.
    QVERIFY(!sql::tableExists(store.db(), allocationstore::kToAllocate));
    QVERIFY(!sql::tableExists(store.db(), allocationstore::kAllocated));
}

// A GUI-less test main suffices, since these tests drive allocationstore and never open a window.
QTEST_GUILESS_MAIN(TestAllocation)
#include "test_allocation.moc"
