// The horse, rider, wait-time and not-together checks on a copy of the
// running order: gaps at and around the limits, rides on other days, keys
// rather than names.

#include "conflicts.h"

#include <QTest>

// Registers Ride so that QList<Ride> can be held in QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(rw::conflicts::Ride)

using namespace rw::conflicts;

namespace {

// Two consecutive days, so the tests can show that rides on different dates are never compared.
const QDate kSat(2026, 6, 6);
const QDate kSun(2026, 6, 7);

// The horse and rider names follow from their indexes, so equal names mean equal keys unless a
// test overrides a name. A bridle of 0 falls back to the fcc.
Ride ride(qint64 fcc, qint64 horse, qint64 rider, const QDate &date, const QString &time, int bridle = 0,
          int togetherness = 0)
{
    Ride r;
    r.fcc = fcc;
    r.horseIndex = horse;
    r.riderIndex = rider;
    r.horseName = QString("Horse %1").arg(horse);
    r.riderSurname = QString("Rider %1").arg(rider);
    r.date = date;
    r.startTime = QTime::fromString(time, "hh:mm");
    r.bridleNumber = bridle != 0 ? bridle : fcc;
    r.togetherness = togetherness;
    return r;
}

// Returns the fcc of every ride mark() flagged, sorted so the comparison does not depend on the
// order mark() leaves the list in.
QList<qint64> marked(const QList<Ride> &rides)
{
    QList<qint64> out;
    for (const Ride &r : rides)
        if (isMarked(r))
            out << r.fcc;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestConflicts : public QObject {
    Q_OBJECT
private slots:
    void sameHorse_data();
    void sameHorse();
    void riderWait();
    void notTogether_data();
    void notTogether();
    void headings();
    void waitTimeDialog_data();
    void waitTimeDialog();
};

void TestConflicts::sameHorse_data()
{
    QTest::addColumn<QList<Ride>>("rides");
    QTest::addColumn<QList<qint64>>("expected");
    // Same horse 29 minutes apart: only the later ride, fcc 2, is marked.
    QTest::newRow("29 minutes apart") << QList<Ride>{ride(1, 5, 1, kSat, "10:00"), ride(2, 5, 2, kSat, "10:29")}
                                      << QList<qint64>{2};
    // A gap of exactly 30 at a limit of 30 marks nothing, so the horse check flags only gaps under
    // the limit.
    QTest::newRow("exactly 30") << QList<Ride>{ride(1, 5, 1, kSat, "10:00"), ride(2, 5, 2, kSat, "10:30")}
                                << QList<qint64>{};
    // The same horse ten minutes apart on the clock, but on different dates, is not a conflict.
    QTest::newRow("Saturday and Sunday") << QList<Ride>{ride(1, 5, 1, kSat, "10:00"), ride(2, 5, 2, kSun, "10:10")}
                                         << QList<qint64>{};
    // The second ride takes the first's horse name but keeps index 6, and is not marked because
    // the check goes by index.
    QTest::newRow("two horses of one name") << QList<Ride>{ride(1, 5, 1, kSat, "10:00"), [] {
                                                               Ride r = ride(2, 6, 2, kSat, "10:05");
                                                               r.horseName = "Horse 5";
                                                               return r;
                                                           }()}
                                            << QList<qint64>{};
    // Two rides with horse index 0 are not treated as one horse.
    QTest::newRow("empty slots share no horse") << QList<Ride>{ride(1, 0, 1, kSat, "10:00"), ride(2, 0, 2, kSat, "10:05")}
                                                << QList<qint64>{};
}

void TestConflicts::sameHorse()
{
    QFETCH(QList<Ride>, rides);
    QFETCH(QList<qint64>, expected);
    mark(rides, Check::Horse, 30);
    QCOMPARE(marked(rides), expected);
}

void TestConflicts::riderWait()
{
    // Rider 7 waits 81 minutes (09:00 to 10:21) and then 80 minutes (10:21 to 11:41). At a limit
    // of 80 only the 81-minute wait counts, and the mark goes on the later ride. The Sunday ride
    // is not measured from Saturday's last.
    QList<Ride> rides{ride(1, 1, 7, kSat, "09:00"), ride(2, 2, 7, kSat, "10:21"), ride(3, 3, 7, kSat, "11:41"),
                      ride(4, 4, 7, kSun, "16:00")};
    mark(rides, Check::WaitTime, 80);
    QCOMPARE(marked(rides), (QList<qint64>{2}));
    // The marked ride also carries kLongWait in its info field.
    for (const Ride &r : rides)
        if (r.fcc == 2)
            QCOMPARE(r.info, kLongWait);
}

void TestConflicts::notTogether_data()
{
    QTest::addColumn<QString>("timeOf12");
    QTest::addColumn<QDate>("dateOf12");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("20 minutes later") << "10:20" << kSat << QList<qint64>{1, 12};
    // A gap of exactly 30 minutes (09:30 to 10:00) is still marked here, unlike the horse check's
    // exactly-30 row; 31 minutes is not.
    QTest::newRow("30 minutes earlier") << "09:30" << kSat << QList<qint64>{1, 12};
    QTest::newRow("31 minutes later") << "10:31" << kSat << QList<qint64>{};
    QTest::newRow("next day, same time") << "10:00" << kSun << QList<qint64>{};
}

void TestConflicts::notTogether()
{
    QFETCH(QString, timeOf12);
    QFETCH(QDate, dateOf12);
    QFETCH(QList<qint64>, expected);
    // Ride 1 has bridle 1 and togetherness 12, matching ride 12's bridle number, which defaults to
    // its fcc. Ride 5 is unrelated and must never be marked.
    QList<Ride> rides{ride(1, 1, 1, kSat, "10:00", 1, 12), ride(5, 5, 5, kSat, "10:10"),
                      ride(12, 12, 12, dateOf12, timeOf12)};
    mark(rides, Check::BridleNumber, 30);
    QCOMPARE(marked(rides), expected);
    QCOMPARE(rides.size(), expected.size()); // only the marked rows stay
}

void TestConflicts::headings()
{
    // The heading is built from the kind of check and the number of minutes.
    QCOMPARE(heading(Check::Horse, 30), QString("Potential 30 Minute Timing Conflicts for Horses"));
    QCOMPARE(heading(Check::Rider, 20), QString("Potential 20 Minute Timing Conflicts for Riders"));
    QCOMPARE(heading(Check::BridleNumber, 30), QString("Potential 30 Minute Timing Conflicts for Bridle Numbers"));
}

void TestConflicts::waitTimeDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    // A blank entry gets its own message. 3000 is accepted and 3001 refused, so the upper bound is
    // inclusive.
    QTest::newRow("blank") << "" << "Wait Time must contain a value";
    QTest::newRow("3001") << "3001" << "Wait Time must less than 3000";
    QTest::newRow("3000") << "3000" << "";
}

void TestConflicts::waitTimeDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    // waitTimeProblem gives no value for accepted input, and value_or turns that into the empty
    // expected string.
    QCOMPARE(waitTimeProblem(typed).value_or(QString()), problem);
}

QTEST_GUILESS_MAIN(TestConflicts)
#include "test_conflicts.moc"
