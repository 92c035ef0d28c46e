/*
 * Works out start times for running-order rows. A Clock walks the rows in date, arena, class and
 * running-sequence order, gives each row the current time and adds its duration. applyClassRule
 * moves the clock wherever the class, day or arena changes. renumber then numbers the rows in tens
 * in the order of their times and sorts them back, so the sequence follows the times.
 */
#include "startclock.h"

#include <algorithm>
#include <tuple>

namespace rw::startclock {

bool runningOrderLess(const RunningRow &a, const RunningRow &b)
{
    return std::tie(a.date, a.arenaName, a.classFcc, a.runningSeq)
        < std::tie(b.date, b.arenaName, b.classFcc, b.runningSeq);
}

// Equal start times fall back to lorry, then base class, then the old running sequence, so ties
// keep a fixed order.
bool timeOrderLess(const RunningRow &a, const RunningRow &b)
{
    return std::tie(a.date, a.arenaName, a.classFcc, a.start, a.lorry, a.baseClass, a.runningSeq)
        < std::tie(b.date, b.arenaName, b.classFcc, b.start, b.lorry, b.baseClass, b.runningSeq);
}

namespace {

// Where the clock stands and which class, day and arena it last served.
struct Clock {
    int now = 0;
    qint64 classFcc = 0;
    QDate date;
    QString arena;
    bool started = false;

    bool newClass(const RunningRow &row) const
    {
        return !started || row.classFcc != classFcc || row.date != date || row.arenaName != arena;
    }
};

// A new day or arena starts at the class's time (or the show's); a later
// class in the same arena waits for its own start time; the interval goes
// in between classes unless the clock sits on one of those start times.
bool applyClassRule(Clock &clock, const RunningRow &row, const ShowTiming &show, const ClassLookup &classOf)
{
    const std::optional<ClassTiming> cls = classOf(row.classFcc);
    if (!cls)
        return false;
    // Example with a show start of 8:00 and an interval of 5, in the same arena once the clock has
    // reached 10:30: a class with no start time starts at 10:35, and a class starting at 11:00
    // starts at exactly 11:00. A class starting at 10:00 starts at 10:35, since the clock never
    // goes back.
    if (!clock.started || cls->arenaName != clock.arena || cls->date != clock.date)
        clock.now = cls->start.value_or(show.start);
    else if (cls->start && clock.now < *cls->start)
        clock.now = *cls->start;
    if (clock.now != show.start && (!cls->start || clock.now != *cls->start))
        clock.now += show.interval * 60;
    return true;
}

void remember(Clock &clock, const RunningRow &row)
{
    clock.classFcc = row.classFcc;
    clock.date = row.date;
    clock.arena = row.arenaName;
    clock.started = true;
}

void renumber(QList<RunningRow> &rows, qint64 from, qint64 to)
{
    std::stable_sort(rows.begin(), rows.end(), timeOrderLess);
    qsizetype i = 0;
    qint64 n = 10;
    if (from != 0) {
        // Renumbering restarts one row before the anchor, using that row's own number, so earlier
        // rows keep theirs. If the anchor is first in the list or is not found, every row is
        // renumbered from 10.
        const auto at = std::find_if(rows.cbegin(), rows.cend(), [&](const RunningRow &r) { return r.runningSeq == from; });
        i = at == rows.cend() ? 0 : at - rows.cbegin();
        if (i > 0) {
            --i;
            n = rows[i].runningSeq;
        }
    }
    for (; i < rows.size(); ++i) {
        rows[i].runningSeq = n;
        n += 10;
        // The stop test reads the next row's old sequence, so the rows after the stop keep their
        // numbers.
        if (to != 0 && i + 1 < rows.size() && rows[i + 1].runningSeq > to)
            break;
    }
    std::stable_sort(rows.begin(), rows.end(), runningOrderLess);
}

} // namespace

Result calculate(QList<RunningRow> &rows, const ShowTiming &show, const ClassLookup &classOf, qint64 from, qint64 to)
{
    Result result;
    std::stable_sort(rows.begin(), rows.end(), runningOrderLess);
    Clock clock;
    clock.now = show.start;
    qsizetype i = 0;
    // A `from` that matches no row works out the whole show from the show's start.
    const auto anchor = from == 0 ? rows.cend()
                                  : std::find_if(rows.cbegin(), rows.cend(),
                                                 [&](const RunningRow &r) { return r.runningSeq == from; });
    if (anchor != rows.cend()) {
        i = anchor - rows.cbegin();
        remember(clock, rows[i]);
        // The clock resumes where the anchor ends: a row at 9:00 lasting 4 minutes sets it to
        // 9:04, and the anchor's own time stays.
        clock.now = rows[i].start + rows[i].duration * 60;
        ++i;
    }
    for (; i < rows.size(); ++i) {
        RunningRow &row = rows[i];
        if (to != 0 && row.runningSeq > to)
            break;
        // A missing class returns at once, without renumbering, and the earlier rows keep the
        // times already given to them.
        if (clock.newClass(row) && !applyClassRule(clock, row, show, classOf)) {
            result.ok = false;
            result.missingClassOf = row.fcc;
            return result;
        }
        row.start = clock.now;
        clock.now += row.duration * 60;
        remember(clock, row);
    }
    renumber(rows, from, to);
    return result;
}

void numberInTimeOrder(QList<RunningRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), timeOrderLess);
    qint64 n = 10;
    for (RunningRow &r : rows) {
        r.runningSeq = n;
        n += 10;
    }
    std::stable_sort(rows.begin(), rows.end(), runningOrderLess);
}

} // namespace rw::startclock
