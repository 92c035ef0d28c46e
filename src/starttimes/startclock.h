#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace rw::startclock {

// One row of a running order as the calculation sees it. Times are seconds
// after midnight: a moved row sorts one second after (or before) its target.
struct RunningRow {
    qint64 fcc = 0;
    qint64 classFcc = 0;
    QDate date;
    QString arenaName;
    int start = 0; // seconds after midnight
    int duration = 0; // minutes
    qint64 runningSeq = 0;
    QString lorry;
    qint64 baseClass = 0;
};

// What the class rule needs of a class.
struct ClassTiming {
    QDate date;
    QString arenaName;
    std::optional<int> start; // seconds after midnight; nothing when the class has no start time
};

struct ShowTiming {
    int start = 0;    // seconds after midnight
    int interval = 0; // minutes between classes
};

using ClassLookup = std::function<std::optional<ClassTiming>(qint64 classFcc)>;

// The running order: date, arena, class, running sequence.
bool runningOrderLess(const RunningRow &a, const RunningRow &b);
// The order of worked-out times: date, arena, class, start, lorry, base
// class, running sequence.
bool timeOrderLess(const RunningRow &a, const RunningRow &b);

// Works out the start times of the rows that follow the row whose running
// sequence is `from` (0: all rows), up to the last row whose sequence is not
// above `to` (0: to the end), and numbers those rows again in tens in the
// order of their times. `rows` is sorted in running order before and after.
// Nothing when a row's class cannot be found (the rows are then partly
// changed: callers work on a copy or in a transaction).
struct Result {
    bool ok = true;
    qint64 missingClassOf = 0; // FCC of the row whose class is missing
};
Result calculate(QList<RunningRow> &rows, const ShowTiming &show, const ClassLookup &classOf, qint64 from, qint64 to);

// Running sequences 10, 20, 30, … in the order of the times (the first
// ordering after entries were made with placeholder times).
void numberInTimeOrder(QList<RunningRow> &rows);

inline int seconds(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
}

inline QTime timeOf(int secondsAfterMidnight)
{
    return QTime(0, 0).addSecs(secondsAfterMidnight);
}

} // namespace rw::startclock
