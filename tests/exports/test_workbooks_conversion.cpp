// The conversion of a dressage show into a one-day event: the companion
// times, the classes and entries it makes, its checks before any write and
// the deletion of an earlier conversion.

#include "classentryrow.h"
#include "classrow.h"
#include "eventconversion.h"
#include "showrow.h"
#include "testdatafolder.h"
#include "workbookfixtures.h"

#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::workbooks;
namespace ec = rw::eventconversion;

namespace {

// Checks the event conversion from end to end: the time arithmetic of ec::phaseTimes and the
// identifier tests, then ec::generate on a new data folder for each case. Each generate call must
// either write the companion Show Jumping and Cross Country classes, their entries and the new
// show start time, or leave every table as it was when it refuses or fails. The helpers turn hours
// and minutes into seconds since midnight and back into hh:mm text, so expected times read as
// clock times. The last tests cover ec::deleteCompanions, which removes the S and X classes and
// their results, and ec::checkShow's limit of nine dressage classes, which companions do not count
// towards.
int at(int h, int m)
{
    return (h * 60 + m) * 60;
}

QString hm(int seconds)
{
    // Counts from midnight, so a time past 24:00 wraps round to the early hours rather than
    // showing as 24:xx.
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm"));
}

QStringList hms(const QList<int> &seconds)
{
    QStringList out;
    for (int s : seconds)
        out << hm(s);
    return out;
}

QStringList classIdentifiers(DataStore &store, qint64 show)
{
    QStringList ids;
    // Keeps the order ClassRow::ofShow returns; the expected lists in the tests rely on that
    // order.
    for (const ClassRow &c : ClassRow::ofShow(store.db(), show))
        ids << c.identifier;
    return ids;
}

QStringList startsOf(DataStore &store, qint64 classFcc)
{
    QStringList times;
    for (const ClassEntryRow &e : ClassEntryRow::ofClass(store.db(), classFcc))
        times << e.startTime.toString(QStringLiteral("hh:mm"));
    // Sorted so that the comparisons do not depend on the order in which the entry rows come back.
    times.sort();
    return times;
}

} // namespace

// Qt runs init before and cleanup after each test function and each of its data rows, so every
// case starts with a new TestDataFolder and an empty prompt record.
class ConversionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<TestDataFolder>(); }
    void cleanup() { m_folder.reset(); }

    void phaseTimes_data();
    void phaseTimes();
    void identifiers_data();
    void identifiers();
    void generatesCompanions();
    void classWithoutRiders();
    void refusedBeforeAnyWrite_data();
    void refusedBeforeAnyWrite();
    void databaseFailureRollsBack();
    void deletesOnlyCompanions_data();
    void deletesOnlyCompanions();
    void nineDressageClassesCounted();

private:
    std::unique_ptr<TestDataFolder> m_folder;
};

// Entries can exceed the number of starts, because a withdrawn slot counts towards the class size
// while having no start of its own.
void ConversionTest::phaseTimes_data()
{
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("sjInterval");
    QTest::addColumn<QString>("sjClass");
    QTest::addColumn<QStringList>("sj");
    QTest::addColumn<QStringList>("xc");
    const QList<int> three{at(9, 0), at(9, 7), at(9, 14)};
    // The last test ends 09:21; + 30 gap - 2 x 4 entries (a withdrawn slot counts).
    QTest::newRow("defaults") << three << 4 << 2 << "09:43" << QStringList{"09:43", "09:45", "09:47"}
                              << QStringList{"10:13", "10:15", "10:17"};
    // With a 10-minute interval the class start is 09:51 - 4 x 10 = 09:11, yet the riders start at
    // 09:30, 09:40 and 09:50, so a rider's time is not just the class start plus interval steps;
    // each XC time still follows its SJ time by 30 minutes.
    QTest::newRow("SJ interval 10") << three << 4 << 10 << "09:11" << QStringList{"09:30", "09:40", "09:50"}
                                    << QStringList{"10:00", "10:10", "10:20"};
    // Two riders at once: the second waits for the interval.
    QTest::newRow("same dressage time") << QList<int>{at(10, 0), at(10, 0)} << 2 << 2 << "10:33"
                                        << QStringList{"10:33", "10:35"} << QStringList{"11:03", "11:05"};
}

// Builds one seven-minute dressage start per listed time and keeps every other setting at its
// default, so only the SJ interval differs between rows; in every row the XC class start must be
// exactly 30 minutes after the SJ class start.
void ConversionTest::phaseTimes()
{
    QFETCH(QList<int>, starts);
    QFETCH(int, entries);
    QFETCH(int, sjInterval);
    QList<ec::DressageStart> dressage;
    for (int s : starts)
        dressage.append({s, 7});
    ec::Settings settings;
    settings.sjInterval = sjInterval;
    // Times go in and come out as seconds since midnight; hm and hms turn them into hh:mm text for
    // the comparisons.
    const ec::PhaseTimes t = ec::phaseTimes(dressage, entries, at(9, 0), settings);
    QTEST(hm(t.sjClassStart), "sjClass");
    QCOMPARE(hm(t.xcClassStart), hm(t.sjClassStart + 30 * 60));
    QTEST(hms(t.sjStarts), "sj");
    QTEST(hms(t.xcStarts), "xc");
}

// Only S1 and X9 count as companions here; 01, 11 and the empty identifier count as dressage,
// while H1, 1A and SA are neither.
void ConversionTest::identifiers_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("dressage");
    QTest::addColumn<bool>("companion");
    QTest::newRow("01") << "01" << true << false;
    QTest::newRow("11") << "11" << true << false;
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("S1") << "S1" << false << true;
    QTest::newRow("X9") << "X9" << false << true;
    QTest::newRow("H1") << "H1" << false << false;
    QTest::newRow("1A") << "1A" << false << false;
    QTest::newRow("SA") << "SA" << false << false;
}

void ConversionTest::identifiers()
{
    QFETCH(QString, identifier);
    QTEST(ec::isDressageIdentifier(identifier), "dressage");
    QTEST(ec::isCompanionIdentifier(identifier), "companion");
}

// Converts the fixture's dressage class, whose riders include bridle numbers 12 and 14 and a
// withdrawn slot at 15, and checks every field of the companion classes and of bridle 12's
// entries.
void ConversionTest::generatesCompanions()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    addEventClass(store, show);
    // defaultSettings takes its dressage start from the show, 09:00 here; moving it to 08:45
    // changes the show's start time on generate, but the companion times still come out as in the
    // defaults row of phaseTimes.
    ec::Settings settings = ec::defaultSettings(store, show);
    QCOMPARE(settings.dressageStart, QTime(9, 0));
    settings.dressageStart = QTime(8, 45);

    QCOMPARE(ec::generate(store, show, settings), Outcome::Done);
    QCOMPARE(ShowRow::read(store.db(), show)->startTime, QTime(8, 45));
    // One S and one X class for each dressage class, named after its second character.
    QCOMPARE(classIdentifiers(store, show), (QStringList{"01", "S1", "X1"}));
    const auto sj = ClassRow::readByDateIdentifier(store.db(), kShowDay, QStringLiteral("S1"));
    const auto xc = ClassRow::readByDateIdentifier(store.db(), kShowDay, QStringLiteral("X1"));
    QVERIFY(sj && xc);
    QCOMPARE(sj->startTime, QTime(9, 43));
    QCOMPARE(xc->startTime, QTime(10, 13));
    QCOMPARE(sj->description, QStringLiteral("SJ Class 1"));
    QCOMPARE(xc->description, QStringLiteral("XC Class 1"));
    QCOMPARE(sj->arenaName, QStringLiteral("SJ Arena"));
    // XC Start Gat is as long as the arena field allows; databaseFailureRollsBack uses one
    // character more.
    QCOMPARE(xc->arenaName, QStringLiteral("XC Start Gat"));
    QCOMPARE(sj->testLength, 2);
    QCOMPARE(sj->judgingTime, 0);
    QCOMPARE(sj->sectionDefault, QStringLiteral("O"));
    QCOMPARE(sj->quillbrookeGroupId, QStringLiteral("00"));
    QCOMPARE(sj->entries, 3); // riders only: no withdrawn slot
    QCOMPARE(startsOf(store, sj->classFcc), (QStringList{"09:43", "09:45", "09:47"}));
    QCOMPARE(startsOf(store, xc->classFcc), (QStringList{"10:13", "10:15", "10:17"}));

    // Bridle 12 has one entry in each of the three classes, and each carries the rider, horse and
    // togetherness of its dressage entry.
    const QList<ClassEntryRow> ann = ClassEntryRow::ofBridleNumber(store.db(), show, 12);
    QCOMPARE(ann.size(), 3);
    for (const ClassEntryRow &e : ann) {
        QCOMPARE(e.riderSurname, QStringLiteral("Lee"));
        QCOMPARE(e.horseName, QStringLiteral("Bonny"));
        QCOMPARE(e.togetherness, 14);
        // Only the SJ entry is checked field by field: its duration is the two-minute SJ test
        // length, and its arena and section come from the new class.
        if (e.classFcc == sj->classFcc) {
            QCOMPARE(e.duration, 2);
            QCOMPARE(e.runningSeq, 1200);
            QCOMPARE(e.arenaName, QStringLiteral("SJ Arena"));
            QCOMPARE(e.section, QStringLiteral("O"));
            QCOMPARE(e.date, kShowDay);
        }
    }
    QVERIFY(ClassEntryRow::ofBridleNumber(store.db(), show, 15).size() == 1); // the withdrawn slot stays alone
    // A successful conversion raises no prompt at all.
    QCOMPARE(m_folder->prompts.records().size(), 0);
}

// A dressage class with no entries still gets both companions, timed from the class start alone
// because there is no last rider to follow, and no entries are made for them.
void ConversionTest::classWithoutRiders()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    addDressageClass(store, show, QStringLiteral("02"), 0);
    QCOMPARE(ec::generate(store, show, ec::defaultSettings(store, show)), Outcome::Done);
    const auto sj = ClassRow::readByDateIdentifier(store.db(), kShowDay, QStringLiteral("S2"));
    const auto xc = ClassRow::readByDateIdentifier(store.db(), kShowDay, QStringLiteral("X2"));
    QVERIFY(sj && xc);
    QCOMPARE(sj->startTime, QTime(9, 30)); // the class start + the gap
    QCOMPARE(xc->startTime, QTime(10, 0));
    QVERIFY(ClassEntryRow::ofClass(store.db(), sj->classFcc).isEmpty());
}

// Each row must be caught by the checks generate runs before writing: a companion identifier made
// twice or already used that day by another show, a one-character identifier, a non-dressage
// class, more than nine dressage classes, and times that cross midnight.
void ConversionTest::refusedBeforeAnyWrite_data()
{
    QTest::addColumn<QStringList>("identifiers");
    QTest::addColumn<bool>("otherShowS1");
    QTest::addColumn<int>("sjGap");
    QTest::addColumn<QString>("message");
    QTest::newRow("01 and 11 make S1 twice") << QStringList{"01", "11"} << false << 30
                                             << "Class S1 dated 05/06/24 already exists or is made twice";
    QTest::newRow("S1 of another show that day") << QStringList{"01"} << true << 30
                                                 << "Class S1 dated 05/06/24 already exists or is made twice";
    QTest::newRow("one character") << QStringList{"1"} << false << 30
                                   << "Class 1 needs a second character to name its Show Jumping and Cross Country classes";
    QTest::newRow("H1 stays") << QStringList{"01", "H1"} << false << 30 << "Non Dressage class found";
    QTest::newRow("ten dressage classes")
        << QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"} << false << 30
        << "More than nine Dressage Class records in this Show";
    // sjGap is in minutes, so 15 x 60 puts the SJ phase fifteen hours after the dressage and past
    // midnight.
    QTest::newRow("past midnight") << QStringList{"01"} << false << 15 * 60
                                   << "The Show Jumping and Cross Country times of Class 01 would run outside the day";
}

// Each class gets one rider at 09:00 with bridle number 20 plus the count of classes so far, so
// the numbers run 21, 22 and so on without repeating.
void ConversionTest::refusedBeforeAnyWrite()
{
    QFETCH(QStringList, identifiers);
    QFETCH(bool, otherShowS1);
    QFETCH(int, sjGap);
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    for (const QString &id : identifiers) {
        const qint64 fcc = addDressageClass(store, show, id, 1);
        addStart(store, show, fcc, 20 + int(classIdentifiers(store, show).size()), QTime(9, 0));
    }
    if (otherShowS1) {
        const qint64 other = rows::addShow(store, kShowDay);
        rows::addClass(store, other, kShowDay, QStringLiteral("S1"), QStringLiteral("Jumping"), 1);
    }
    // Row counts taken before the call show that a refusal leaves both tables as they were.
    const int classesBefore = sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM Classes"), {}).toInt();
    const int entriesBefore = sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries"), {}).toInt();
    ec::Settings settings = ec::defaultSettings(store, show);
    // The show must not take on this 07:00 start, which is a third sign that nothing was written.
    settings.dressageStart = QTime(7, 0);
    settings.sjGap = sjGap;

    QCOMPARE(ec::generate(store, show, settings), Outcome::Refused);
    QTEST(m_folder->prompts.lastText(), "message");
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM Classes"), {}).toInt(), classesBefore);
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries"), {}).toInt(), entriesBefore);
    QCOMPARE(ShowRow::read(store.db(), show)->startTime, QTime(9, 0));
}

// A write the database rejects part way through must be undone in full: the single class, the four
// original entries and the show's 09:00 start all survive, even though the settings asked for
// 08:00.
void ConversionTest::databaseFailureRollsBack()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    addEventClass(store, show);
    ec::Settings settings = ec::defaultSettings(store, show);
    settings.dressageStart = QTime(8, 0);
    settings.xcArena = QStringLiteral("XC Start Gate"); // one character more than the field holds
    QCOMPARE(ec::generate(store, show, settings), Outcome::Failed);
    // The failure message names the column that rejected the value.
    QVERIFY(m_folder->prompts.lastText().contains(QStringLiteral("ArenaName")));
    QCOMPARE(classIdentifiers(store, show), QStringList{"01"});
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries"), {}).toInt(), 4);
    QCOMPARE(ShowRow::read(store.db(), show)->startTime, QTime(9, 0));
}

void ConversionTest::deletesOnlyCompanions_data()
{
    QTest::addColumn<bool>("yesToAll");
    QTest::newRow("Yes to All off") << false;
    QTest::newRow("Yes to All on") << true;
}

// Deletes S1 and X1 after a result has been recorded for S1. H1 and 1A are not companions and must
// stay, while the result and every companion entry go. The Yes to All flag must end as it began,
// with no prompt either way.
void ConversionTest::deletesOnlyCompanions()
{
    QFETCH(bool, yesToAll);
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    addEventClass(store, show);
    QCOMPARE(ec::generate(store, show, ec::defaultSettings(store, show)), Outcome::Done);
    rows::addResult(store, show, kShowDay, QStringLiteral("S1"), QStringLiteral("Bonny"), QStringLiteral("O"));
    rows::addClass(store, show, kShowDay, QStringLiteral("H1"), QStringLiteral("Hunter"), 1);
    rows::addClass(store, show, kShowDay, QStringLiteral("1A"), QStringLiteral("Pairs"), 1);
    store.state().classDeleteYesToAll = yesToAll;

    QCOMPARE(ec::companionClasses(store, show).size(), 2);
    QCOMPARE(ec::deleteCompanions(store, show), Outcome::Done);
    QCOMPARE(store.state().classDeleteYesToAll, yesToAll);
    QCOMPARE(classIdentifiers(store, show), (QStringList{"01", "1A", "H1"}));
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries"), {}).toInt(), 4);
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ClassRecords"), {}).toInt(), 0);
    QCOMPARE(m_folder->prompts.records().size(), 0);

    // H1 and 1A are still there, so a new conversion is refused with the non-dressage message.
    QCOMPARE(ec::generate(store, show, ec::defaultSettings(store, show)), Outcome::Refused);
    QCOMPARE(m_folder->prompts.lastText(), ec::kNonDressageClass);
}

// Companion classes do not count towards the limit of nine: four dressage classes give twelve
// classes in all, and checkShow still passes.
void ConversionTest::nineDressageClassesCounted()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    for (int i = 1; i <= 4; ++i)
        addDressageClass(store, show, QStringLiteral("0%1").arg(i), 0);
    QCOMPARE(ec::generate(store, show, ec::defaultSettings(store, show)), Outcome::Done);
    QCOMPARE(ClassRow::ofShow(store.db(), show).size(), 12);
    QCOMPARE(ec::checkShow(store, show), Outcome::Done); // a converted show of four converts again

    // Pads to two digits, 05 to 10, which makes ten dressage classes.
    for (int i = 5; i <= 10; ++i)
        addDressageClass(store, show, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 0);
    QCOMPARE(ec::checkShow(store, show), Outcome::Refused);
    QCOMPARE(m_folder->prompts.lastText(), ec::tooManyClassesMessage(10));
    // The message joins its two lines with a newline followed by a carriage return, in that order.
    QCOMPARE(ec::tooManyClassesMessage(10),
             QStringLiteral("This show has 10 classes.\n\rAn Event show cannot have more than 9 classes"));
}

QTEST_GUILESS_MAIN(ConversionTest)
#include "test_workbooks_conversion.moc"
