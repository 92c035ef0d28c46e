/*
 * Reads a show's class entries into in-memory Ride rows and marks timing problems on them, writing
 * nothing back. ridesOf drops break and withdrawn rows. mark sorts the list for the chosen check,
 * then does one of two things. For the horse, rider and wait-time checks it compares each row with
 * the row just before it. For the bridle-number check it scans a time window around each row that
 * names a togetherness partner. The pair checks need the sort to put one subject's rides together
 * in date and time order, and the window scan needs the whole list in date and time order.
 */
#include "conflicts.h"

#include "formats.h"
#include "rowkinds.h"
#include "sql.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace rw::conflicts {

namespace {

// A missing or unreadable start time counts as midnight, so such a ride sorts first in its day and
// its gaps are measured from 0.
int secondsOf(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
}

// Rides of one horse (or rider) are one subject by register key; a blank or
// 0 key is no one's and matches nothing.
bool sameSubject(const Ride &a, const Ride &b, Check check)
{
    const qint64 ka = check == Check::Horse ? a.horseIndex : a.riderIndex;
    const qint64 kb = check == Check::Horse ? b.horseIndex : b.riderIndex;
    return ka != 0 && ka == kb;
}

void sortFor(QList<Ride> &rides, Check check)
{
    // Stable, so rows that tie on every key keep the order they were read in. Name comes before
    // register key, so two subjects sharing a name still form separate runs, each in date then
    // time order, as markPairs needs.
    std::stable_sort(rides.begin(), rides.end(), [check](const Ride &a, const Ride &b) {
        const int ta = secondsOf(a.startTime), tb = secondsOf(b.startTime);
        switch (check) {
        case Check::Horse:
            return std::tie(a.horseName, a.horseIndex, a.date, ta, a.arenaName)
                < std::tie(b.horseName, b.horseIndex, b.date, tb, b.arenaName);
        case Check::Rider:
        case Check::WaitTime:
            return std::tie(a.riderSurname, a.riderFirstName, a.riderIndex, a.date, ta, a.arenaName)
                < std::tie(b.riderSurname, b.riderFirstName, b.riderIndex, b.date, tb, b.arenaName);
        case Check::BridleNumber:
            return std::tie(a.date, ta, a.arenaName) < std::tie(b.date, tb, b.arenaName);
        }
        return false;
    });
}

void markPairs(QList<Ride> &rides, Check check, int minutes)
{
    // Each row is judged only against the row directly before it; the first row is never assigned
    // and keeps the Info text it was read with.
    for (qsizetype i = 1; i < rides.size(); ++i) {
        const Ride &before = rides[i - 1];
        Ride &row = rides[i];
        if (!sameSubject(before, row, check) || before.date != row.date) {
            row.info = QStringLiteral(" ");
            continue;
        }
        // With rides at 10:00 and 10:20 and minutes = 30, the gap is 1200 seconds. That is under
        // 1800, so a horse or rider check marks Conflict; it is not over 1800, so a wait-time
        // check leaves it blank.
        const int gap = secondsOf(row.startTime) - secondsOf(before.startTime);
        if (check == Check::WaitTime)
            row.info = gap > minutes * 60 ? kLongWait : QStringLiteral(" ");
        else
            row.info = gap < minutes * 60 ? kConflict : QStringLiteral(" ");
    }
}

void markTogether(QList<Ride> &rides, int minutes)
{
    QList<bool> marked(rides.size(), false);
    const int window = minutes * 60;
    for (qsizetype i = 0; i < rides.size(); ++i) {
        const Ride &row = rides[i];
        if (row.togetherness == 0)
            continue;
        const int t = secondsOf(row.startTime);
        bool any = false;
        auto near = [&](qsizetype j) {
            if (rides[j].bridleNumber == row.togetherness) {
                marked[j] = true;
                any = true;
            }
        };
        // Walks outward and stops at the first row on another date or outside the window, which
        // works only because the rows are in date and time order. For example, with minutes = 15,
        // a 10:00 row with togetherness 42 marks itself and a bridle-42 row at 10:10, but not one
        // at 10:20.
        for (qsizetype j = i - 1; j >= 0 && rides[j].date == row.date && secondsOf(rides[j].startTime) >= t - window; --j)
            near(j);
        for (qsizetype j = i + 1; j < rides.size() && rides[j].date == row.date && secondsOf(rides[j].startTime) <= t + window;
             ++j)
            near(j);
        if (any)
            marked[i] = true;
    }
    // Marked rows take Conflict and only they stay in the list.
    QList<Ride> kept;
    for (qsizetype i = 0; i < rides.size(); ++i) {
        if (marked[i]) {
            rides[i].info = kConflict;
            kept << rides[i];
        }
    }
    rides = kept;
}

} // namespace

QList<Ride> ridesOf(const QSqlDatabase &db, qint64 showIndex)
{
    QList<Ride> rides;
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT FCC, ClassFCC, BridleNumber, BaseBridleNumber, HorseIndex, RiderIndex, "
                                           "HorseName, RiderSurname, RiderFirstName, Date, StartTime, ArenaName, "
                                           "Togetherness, Info FROM ShowClassEntries WHERE Show = ?"),
                            {showIndex});
    while (q.next()) {
        Ride r;
        r.horseName = q.value(6).toString();
        // A break needs both the horse-name test and a rider surname of Break, the surname
        // insertBreak writes.
        const bool breakRow = rowkinds::isBreak(r.horseName) && q.value(7).toString() == QLatin1String("Break");
        if (breakRow || rowkinds::isWithdrawn(r.horseName))
            continue;
        r.fcc = q.value(0).toLongLong();
        r.classFcc = q.value(1).toLongLong();
        const qint64 base = q.value(3).toLongLong();
        // A non-zero base number, set when a show is grouped, is used instead of the composed
        // number, so togetherness is matched against the entry's own number.
        r.bridleNumber = base != 0 ? base : q.value(2).toLongLong();
        r.horseIndex = q.value(4).toLongLong();
        r.riderIndex = q.value(5).toLongLong();
        r.riderSurname = q.value(7).toString();
        r.riderFirstName = q.value(8).toString();
        r.date = formats::fromIsoDate(q.value(9).toString());
        r.startTime = formats::fromIsoTime(q.value(10).toString());
        r.arenaName = q.value(11).toString();
        // A null Togetherness reads as 0, which markTogether treats as no partner.
        r.togetherness = q.value(12).toInt();
        r.info = q.value(13).toString();
        rides << r;
    }
    return rides;
}

void mark(QList<Ride> &rides, Check check, int minutes)
{
    sortFor(rides, check);
    if (check == Check::BridleNumber)
        markTogether(rides, minutes);
    else
        markPairs(rides, check, minutes);
}

bool isMarked(const Ride &ride)
{
    return ride.info == kConflict || ride.info == kLongWait;
}

QString heading(Check check, int minutes)
{
    // Rider and WaitTime checks both read as Riders.
    const QString subject = check == Check::Horse ? QStringLiteral("Horses")
        : check == Check::BridleNumber           ? QStringLiteral("Bridle Numbers")
                                                 : QStringLiteral("Riders");
    return QStringLiteral("Potential ") + QString::number(minutes) + QStringLiteral(" Minute Timing Conflicts for ")
        + subject;
}

std::optional<QString> waitTimeProblem(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Wait Time") + QStringLiteral(" must contain a value");
    // Text that is not a number reads as 0 and passes this check.
    if (text.trimmed().toInt() > 3000)
        return QStringLiteral("Wait Time") + QStringLiteral(" must less than ") + QString::number(3000);
    return std::nullopt;
}

} // namespace rw::conflicts
