// The start-time calculation on rows in memory: class start times, the
// interval between classes, arenas, and a local recalculation after a move.

#include "startclock.h"

#include <QTest>

using namespace rw::startclock;

namespace {

// Seconds since midnight, the unit the rows' start field holds in these tests. For example, at(9,
// 0) is 32400, and one 7-minute ride adds 420.
int at(int h, int m)
{
    return h * 3600 + m * 60;
}

// A single day for every row and class timing, so the date never separates rows in these tests.
const QDate kDay(2026, 6, 6);

// Builds four rides in class 1 (fcc 100 to 103, arena Main) and then four in class 2 (fcc 200 to
// 203). All are 7 minutes long and all start at 23:00, so any expected time can only come from the
// calculation. Their running numbers go 20 to 90, one step above the 10 to 80 the tests expect
// afterwards.
QList<RunningRow> twoClasses(const QString &arenaOfB)
{
    QList<RunningRow> rows;
    // seq += 10 runs before each use, so the first row gets 20.
    qint64 seq = 10;
    for (int i = 0; i < 4; ++i)
        rows << RunningRow{100 + i, 1, kDay, "Main", at(23, 0), 7, seq += 10, {}, 0};
    for (int i = 0; i < 4; ++i)
        rows << RunningRow{200 + i, 2, kDay, arenaOfB, at(23, 0), 7, seq += 10, {}, 0};
    return rows;
}

// Collects the start times of one class as hh:mm in list order, so a comparison checks the times
// and their order together.
QStringList timesOf(const QList<RunningRow> &rows, qint64 classFcc)
{
    QStringList out;
    for (const RunningRow &r : rows)
        if (r.classFcc == classFcc)
            out << timeOf(r.start).toString("hh:mm");
    return out;
}

} // namespace

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void classRule_data();
    void classRule();
    void missingClassStops();
    void moveAfterLaterRide();
};

void TestClock::classRule_data()
{
    QTest::addColumn<QString>("startOfB");
    QTest::addColumn<QString>("arenaOfB");
    QTest::addColumn<QString>("firstOfB");
    QTest::newRow("B starts 11:00") << "11:00" << "Main" << "11:00";
    // Class A ends at 09:28, after four 7-minute rides from 09:00. Adding the 15-minute interval
    // passed to calculate gives 09:43 for B.
    QTest::newRow("B without start follows after the interval") << "" << "Main" << "09:43";
    // B's own 09:10 start has already passed when A ends at 09:28, so B still waits until 09:43.
    QTest::newRow("B overrun past its start") << "09:10" << "Main" << "09:43";
    // In another arena B does not wait for A and starts at the 09:00 day start.
    QTest::newRow("B in another arena") << "" << "Outdoor" << "09:00";
    QTest::newRow("B in another arena at 10:30") << "10:30" << "Outdoor" << "10:30";
}

void TestClock::classRule()
{
    QFETCH(QString, startOfB);
    QFETCH(QString, arenaOfB);
    QFETCH(QString, firstOfB);
    QList<RunningRow> rows = twoClasses(arenaOfB);
    // Class 1 never has its own start. Class 2 takes the arena from the data row, and gets a start
    // only when startOfB is not empty.
    const ClassLookup classes = [&](qint64 fcc) -> std::optional<ClassTiming> {
        if (fcc == 1)
            return ClassTiming{kDay, "Main", std::nullopt};
        ClassTiming b{kDay, arenaOfB, std::nullopt};
        if (!startOfB.isEmpty())
            b.start = seconds(QTime::fromString(startOfB, "hh:mm"));
        return b;
    };
    // The pair gives the day's first start and the minutes between classes, as the 09:43 rows
    // show. The last two arguments are the range used in moveAfterLaterRide; here both are 0.
    QVERIFY(calculate(rows, {at(9, 0), 15}, classes, 0, 0).ok);
    QCOMPARE(timesOf(rows, 1), (QStringList{"09:00", "09:07", "09:14", "09:21"}));
    QCOMPARE(timesOf(rows, 2).first(), firstOfB);
    // The rows came in numbered 20 to 90, so this checks that the calculation renumbers them 10,
    // 20, ... in list order.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i].runningSeq, qint64(10 * (i + 1)));
}

void TestClock::missingClassStops()
{
    QList<RunningRow> rows = twoClasses("Main");
    const ClassLookup onlyA = [](qint64 fcc) -> std::optional<ClassTiming> {
        if (fcc == 1)
            return ClassTiming{kDay, "Main", std::nullopt};
        return std::nullopt;
    };
    // Class 2 is unknown, so the result fails and names fcc 200, the first row of that class.
    const Result r = calculate(rows, {at(9, 0), 15}, onlyA, 0, 0);
    QVERIFY(!r.ok);
    QCOMPARE(r.missingClassOf, qint64(200));
}

// The third ride pasted after the fifth: it takes the fifth's old place and
// the rides after the sixth keep their times and numbers.
void TestClock::moveAfterLaterRide()
{
    QList<RunningRow> rows;
    for (int i = 0; i < 8; ++i)
        rows << RunningRow{i + 1, 1, kDay, "Main", at(9, 0) + i * 420, 7, 10 * (i + 1), {}, 0};
    const ClassLookup a = [](qint64) { return std::optional<ClassTiming>(ClassTiming{kDay, "Main", std::nullopt}); };
    // Marked at 30: from 20 to 30; pasted after 50 at 55, so the range ends at 60.
    rows[2].start = rows[4].start + 1;
    rows[2].runningSeq = 55;
    QVERIFY(calculate(rows, {at(9, 0), 15}, a, 20, 60).ok);
    QList<qint64> order;
    QStringList times;
    for (const RunningRow &r : rows) {
        order << r.fcc;
        times << timeOf(r.start).toString("hh:mm");
    }
    // Rides 4 and 5 each move up one place to 09:14 and 09:21, ride 3 takes 09:28, and every later
    // ride keeps its time.
    QCOMPARE(order, (QList<qint64>{1, 2, 4, 5, 3, 6, 7, 8}));
    QCOMPARE(times, (QStringList{"09:00", "09:07", "09:14", "09:21", "09:28", "09:35", "09:42", "09:49"}));
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i].runningSeq, qint64(10 * (i + 1)));
}

QTEST_GUILESS_MAIN(TestClock)
#include "test_clock.moc"
