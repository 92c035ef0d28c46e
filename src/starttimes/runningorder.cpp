/*
 * Keeps a show's running order in ShowClassEntries. Opening undoes any grouping, copies class
 * settings and register names onto every row, regroups rows under their grouping class when the
 * show's format asks for it, and recalculates start times and running sequences; closing undoes
 * the grouping again. Moves, inserted breaks, deletions and resets each adjust some rows and then
 * call calculateIn. calculateIn loads rows sorted by startclock::runningOrderLess, lets
 * startclock::calculate rework them and writes back only rows whose time or sequence changed. Each
 * public change runs inside rowrules::inTransaction, and the helpers expect to be called from
 * inside one.
 */
#include "runningorder.h"

#include "bridlenumbers.h"
#include "classentrycreation.h"
#include "classentryrow.h"
#include "classrow.h"
#include "datastore.h"
#include "entryrules.h"
#include "formats.h"
#include "keyrules.h"
#include "rowkinds.h"
#include "showrow.h"
#include "sql.h"

#include <QHash>
#include <QSet>

namespace rw::runningorder {

using startclock::RunningRow;

namespace {

// Shared by load, which appends a running-sequence range when given one.
const QString kSelectRunning = QStringLiteral(
    "SELECT FCC, ClassFCC, Date, ArenaName, StartTime, Duration, RunningSeq, Lorry, BaseClass "
    "FROM ShowClassEntries WHERE Show = ?");

// Undoes any grouping: every row back under its own class and bridle number.
void ungroup(const QSqlDatabase &db, qint64 showIndex)
{
    // Rows with a non-zero BaseClass or BaseBridleNumber, as group writes them, get those values
    // back. Other rows keep ClassFCC and BridleNumber, so on an ungrouped show only the group
    // columns change. The CASE tests see the row's values from before this update.
    sql::exec(db,
              QStringLiteral("UPDATE ShowClassEntries SET "
                             "ClassFCC = CASE WHEN COALESCE(BaseClass, 0) <> 0 THEN BaseClass ELSE ClassFCC END, "
                             "BridleNumber = CASE WHEN COALESCE(BaseBridleNumber, 0) <> 0 THEN BaseBridleNumber "
                             "ELSE BridleNumber END, "
                             "BaseClass = 0, BaseBridleNumber = 0, ClassBridleNumber = 0, QuillbrookeGroupFCC = 0, "
                             "QuillbrookeGroupID = '00' WHERE Show = ?"),
              {showIndex});
}

QHash<qint64, ClassRow> classesOf(const QSqlDatabase &db, qint64 showIndex)
{
    QHash<qint64, ClassRow> classes;
    for (const ClassRow &c : ClassRow::ofShow(db, showIndex))
        classes.insert(c.classFcc, c);
    return classes;
}

// "hh:mm:ss" as seconds after midnight, read directly: a whole show's rows
// are read on every break and deletion. Other forms go the long way.
int secondsOf(const QString &iso)
{
    const auto digit = [&iso](int i) { return iso.at(i).unicode() - '0'; };
    const auto isDigit = [&iso](int i) { return iso.at(i) >= QLatin1Char('0') && iso.at(i) <= QLatin1Char('9'); };
    if (iso.size() == 8 && iso.at(2) == QLatin1Char(':') && iso.at(5) == QLatin1Char(':') && isDigit(0) && isDigit(1)
        && isDigit(3) && isDigit(4) && isDigit(6) && isDigit(7)) {
        // For example, 09:30:15 gives 9 × 3600 + 30 × 60 + 15 = 34215.
        const int h = digit(0) * 10 + digit(1);
        const int m = digit(3) * 10 + digit(4);
        const int sec = digit(6) * 10 + digit(7);
        // Out-of-range fields such as 25:00:00 fail here and fall through to the general parser
        // with every other form.
        if (h < 24 && m < 60 && sec < 60)
            return h * 3600 + m * 60 + sec;
    }
    return startclock::seconds(formats::fromIsoTime(iso));
}

// Where a row stands, read lightly for a move.
struct Place {
    qint64 classFcc = 0;
    int start = 0; // seconds after midnight
    qint64 runningSeq = 0;
};

// Nothing when the row is gone, which move reports as an error.
std::optional<Place> placeOf(const QSqlDatabase &db, qint64 fcc)
{
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ClassFCC, StartTime, RunningSeq FROM ShowClassEntries WHERE FCC = ?"),
                            {fcc});
    if (!q.next())
        return std::nullopt;
    return Place{q.value(0).toLongLong(), secondsOf(q.value(1).toString()), q.value(2).toLongLong()};
}

// Stores the times and sequences that changed.
void store(const QSqlDatabase &db, const QList<RunningRow> &before, const QList<RunningRow> &after)
{
    // Rows are matched by key. A row in after with no counterpart in before compares against -1
    // values, so it is written whenever its own values differ. Rows left out of after are never
    // touched, and only StartTime and RunningSeq are written.
    QHash<qint64, std::pair<int, qint64>> old;
    old.reserve(before.size());
    for (const RunningRow &r : before)
        old.insert(r.fcc, {r.start, r.runningSeq});
    QSqlQuery update = sql::prepare(db, QStringLiteral("UPDATE ShowClassEntries SET StartTime = ?, RunningSeq = ? WHERE FCC = ?"));
    for (const RunningRow &r : after) {
        const auto was = old.value(r.fcc, {-1, -1});
        if (was.first == r.start && was.second == r.runningSeq)
            continue;
        sql::execPrepared(update, {formats::isoTime(startclock::timeOf(r.start)), r.runningSeq, r.fcc});
    }
}

// The calculation inside the caller's transaction.
// What the calculation needs of the show and its classes, read lightly:
// every move, break and deletion runs it.
std::optional<startclock::ShowTiming> showTimingOf(const QSqlDatabase &db, qint64 showIndex)
{
    // No show row means no timing, and calculateIn then refuses.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT StartTime, Interval FROM Shows WHERE ShowIndex = ?"), {showIndex});
    if (!q.next())
        return std::nullopt;
    return startclock::ShowTiming{startclock::seconds(formats::fromIsoTime(q.value(0).toString())), q.value(1).toInt()};
}

QHash<qint64, startclock::ClassTiming> classTimingsOf(const QSqlDatabase &db, qint64 showIndex)
{
    QHash<qint64, startclock::ClassTiming> timings;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ClassFCC, Date, ArenaName, StartTime FROM Classes WHERE Show = ?"),
                            {showIndex});
    while (q.next()) {
        startclock::ClassTiming t{formats::fromIsoDate(q.value(1).toString()), q.value(2).toString(), std::nullopt};
        const QTime start = formats::fromIsoTime(q.value(3).toString());
        // A blank or unreadable class start leaves start empty rather than midnight.
        if (start.isValid())
            t.start = startclock::seconds(start);
        timings.insert(q.value(0).toLongLong(), t);
    }
    return timings;
}

// The calculation inside the caller's transaction.
Outcome calculateIn(DataStore &store_, qint64 showIndex, qint64 from, qint64 to, bool firstOrdering = false)
{
    const QSqlDatabase db = store_.db();
    const std::optional<startclock::ShowTiming> show = showTimingOf(db, showIndex);
    if (!show)
        return Outcome::Refused;
    const QHash<qint64, startclock::ClassTiming> classes = classTimingsOf(db, showIndex);
    // A move touches only its own range: the row before it, the range and
    // the row after (running sequences run through the show in running order).
    const bool local = !firstOrdering && from > 0 && to > 0;
    // A local run widens the sequence range by 10 on each side: a move marked 110 to 210 loads
    // rows 100 to 220. A first ordering, or a from or to of 0 or below, loads the whole show.
    const QList<RunningRow> before = local ? load(db, showIndex, from - 10, to + 10) : load(db, showIndex);
    // before stays unchanged so store can write only the rows the calculation altered.
    QList<RunningRow> rows = before;
    if (firstOrdering)
        startclock::numberInTimeOrder(rows);
    const auto lookup = [&classes](qint64 classFcc) -> std::optional<startclock::ClassTiming> {
        const auto it = classes.constFind(classFcc);
        return it == classes.cend() ? std::nullopt : std::optional<startclock::ClassTiming>(*it);
    };
    const startclock::Result r = startclock::calculate(rows, *show, lookup, from, to);
    // Any failure of the calculation is reported as a missing class and nothing is stored.
    if (!r.ok) {
        store_.prompts().error(kClassMissing);
        return Outcome::Refused;
    }
    store(db, before, rows);
    return Outcome::Done;
}

std::optional<ClassEntryRow> rowOf(const QSqlDatabase &db, qint64 fcc)
{
    return ClassEntryRow::read(db, fcc);
}

bool hasPlaceholderTime(const QSqlDatabase &db, qint64 showIndex)
{
    // A single row of the show at any of these six times is enough. One count query runs per time,
    // and the loop stops at the first hit.
    for (const QTime &t : {QTime(23, 0), QTime(0, 0), QTime(23, 30), QTime(22, 45), QTime(0, 15), QTime(23, 15)}) {
        if (sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries WHERE Show = ? AND StartTime = ?"),
                        {showIndex, formats::isoTime(t)})
                .toInt()
            > 0)
            return true;
    }
    return false;
}

// Copies class settings and looked-up names onto every class entry; in a
// grouped show also the group and the sub-group of each row.
Outcome prepareRows(DataStore &store_, const ShowRow &show, const QHash<qint64, ClassRow> &classes)
{
    const QSqlDatabase db = store_.db();
    // Only the exact value Y counts as grouped here. group also runs for other values that are
    // neither empty nor N, but for those every group key written below is 0, so every row takes
    // group's plain branch.
    const bool grouped = show.quillbrookeFormat == QLatin1String("Y");
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("SELECT e.FCC, e.ClassFCC, e.HorseName AS RowHorse, e.RiderSurname AS RowSurname, "
                       "e.HorseIndex, e.RiderIndex, h.HorseIndex AS FoundHorse, h.HorseName, h.HorseBDNumber, "
                       "h.HorsePassportNumber, r.RiderIndex AS FoundRider, r.Surname, r.FirstName, r.BDNumber, "
                       "r.TBNumber, r.RCNumber FROM ShowClassEntries e "
                       "LEFT JOIN Horses h ON h.HorseIndex = e.HorseIndex "
                       "LEFT JOIN Riders r ON r.RiderIndex = e.RiderIndex "
                       "WHERE e.Show = ? ORDER BY e.ClassFCC, e.BridleNumber"),
        {show.showIndex});
    QSqlQuery plain = sql::prepare(db, QStringLiteral("UPDATE ShowClassEntries SET ArenaName = ?, Date = ?, "
                                                      "QuillbrookeGroupFCC = ?, QuillbrookeGroupID = ?, "
                                                      "ClassBridleNumber = ? WHERE FCC = ?"));
    QSqlQuery timed = sql::prepare(db, QStringLiteral("UPDATE ShowClassEntries SET Duration = ? WHERE FCC = ?"));
    QSqlQuery named = sql::prepare(
        db, QStringLiteral("UPDATE ShowClassEntries SET HorseName = ?, RiderSurname = ?, RiderFirstName = ?, "
                           "HorseBDNumber = ?, PassportNumber = ?, RiderBDNumber = ?, TBNumber = ?, RCNumber = ? "
                           "WHERE FCC = ?"));
    // The query is ordered by class then bridle number, so i is a row's position within its class
    // and restarts at 0 on each new class.
    qint64 currentClass = -1;
    int i = 0;
    while (q.next()) {
        const qint64 fcc = q.value(QStringLiteral("FCC")).toLongLong();
        const qint64 classFcc = q.value(QStringLiteral("ClassFCC")).toLongLong();
        if (classFcc != currentClass) {
            currentClass = classFcc;
            i = 0;
        }
        const auto cls = classes.constFind(classFcc);
        // A class entry whose class is not among the show's classes stops the whole preparation
        // with an error.
        if (cls == classes.cend()) {
            store_.prompts().error(kClassMissing);
            return Outcome::Refused;
        }
        qint64 groupFcc = 0;
        QString groupId = QStringLiteral("00");
        qint64 subGroup = 0;
        if (grouped) {
            groupFcc = cls->quillbrookeGroupFcc;
            groupId = cls->quillbrookeGroupId;
            // Sub-group is position divided by entries per group, plus one. With 10 per group,
            // positions 0 to 9 give 1, 10 to 19 give 2, and 25 gives 3. A zero or negative count
            // puts every row in sub-group 1 without dividing.
            subGroup = (show.quillbrookeEntries <= 0 || i < show.quillbrookeEntries) ? 1 : i / show.quillbrookeEntries + 1;
        }
        // Every row, breaks and withdrawn slots included, takes its class's arena, date and group
        // fields. ClassBridleNumber holds the sub-group until group reads it.
        sql::execPrepared(plain, {cls->arenaName, formats::isoDate(cls->date), groupFcc, groupId, subGroup, fcc});
        const QString rowHorse = q.value(QStringLiteral("RowHorse")).toString();
        const bool isBreak = rowkinds::isBreak(rowHorse) && q.value(QStringLiteral("RowSurname")).toString() == QLatin1String("Break");
        // Breaks keep the Duration they were given when inserted; other rows take the class's test
        // length plus judging time.
        if (!isBreak)
            sql::execPrepared(timed, {cls->testLength + cls->judgingTime, fcc});
        if (!isBreak && !rowkinds::isWithdrawn(rowHorse)) {
            const qint64 horseIndex = q.value(QStringLiteral("HorseIndex")).toLongLong();
            const qint64 riderIndex = q.value(QStringLiteral("RiderIndex")).toLongLong();
            const QString unknown = QStringLiteral("Unknown");
            // A register key with no matching Horses or Riders row gives Unknown. An empty slot,
            // judged by its two keys, overrides all three names with kEmptySlot.
            QString horse = q.value(QStringLiteral("FoundHorse")).isNull() ? unknown : q.value(QStringLiteral("HorseName")).toString();
            QString surname = q.value(QStringLiteral("FoundRider")).isNull() ? unknown : q.value(QStringLiteral("Surname")).toString();
            QString first = q.value(QStringLiteral("FoundRider")).isNull() ? unknown : q.value(QStringLiteral("FirstName")).toString();
            if (rowkinds::isEmptySlot(riderIndex, horseIndex))
                horse = surname = first = kEmptySlot;
            sql::execPrepared(named, {horse, surname, first, q.value(QStringLiteral("HorseBDNumber")).toString(),
                                      q.value(QStringLiteral("HorsePassportNumber")).toString(),
                                      q.value(QStringLiteral("BDNumber")).toString(),
                                      q.value(QStringLiteral("TBNumber")).toString(),
                                      q.value(QStringLiteral("RCNumber")).toString(), fcc});
        }
        ++i;
    }
    return Outcome::Done;
}

// Moves the rows of grouped classes into their grouping class under a
// composed number: sub-group, last three digits of the class key, bridle
// number. The ranges are checked first so that no two rows can meet under
// one key.
Outcome group(DataStore &store_, qint64 showIndex)
{
    const QSqlDatabase db = store_.db();
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT FCC, ClassFCC, BridleNumber, ClassBridleNumber, QuillbrookeGroupFCC "
                                               "FROM ShowClassEntries WHERE Show = ? ORDER BY ClassFCC, BridleNumber"),
                            {showIndex});
    // sub is the sub-group prepareRows left in ClassBridleNumber, so prepareRows must run first.
    struct Pending {
        qint64 fcc, classFcc, bridle, sub, groupFcc;
    };
    QList<Pending> rows;
    QHash<qint64, QHash<qint64, qint64>> classTails; // group -> class mod 1000 -> class
    while (q.next()) {
        Pending p{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                  q.value(4).toLongLong()};
        if (p.groupFcc > 0) {
            // The composed number gives one digit to the sub-group, three to the class tail and
            // three to the bridle number. Each part is checked against its width before anything
            // is written.
            if (p.sub < 1 || p.sub > 9) {
                store_.prompts().error(QStringLiteral("Class %1 has too many entries for its groups: at most 9 groups "
                                                      "of the show's entries per group can be run")
                                           .arg(p.classFcc));
                return Outcome::Refused;
            }
            if (p.bridle < 1 || p.bridle > 999) {
                store_.prompts().error(QStringLiteral("Bridle Number %1 in class %2 is outside 1 to 999 and cannot be "
                                                      "grouped")
                                           .arg(p.bridle)
                                           .arg(p.classFcc));
                return Outcome::Refused;
            }
            QHash<qint64, qint64> &tails = classTails[p.groupFcc];
            const qint64 tail = p.classFcc % 1000;
            // Two classes in one group with the same key mod 1000, such as 1234 and 2234, would
            // compose identical numbers, so the pair is refused. The same class seen again passes.
            if (tails.contains(tail) && tails.value(tail) != p.classFcc) {
                store_.prompts().error(QStringLiteral("Classes %1 and %2 end in the same three digits and cannot be "
                                                      "grouped together")
                                           .arg(tails.value(tail))
                                           .arg(p.classFcc));
                return Outcome::Refused;
            }
            tails.insert(tail, p.classFcc);
        }
        rows << p;
    }
    // Every check above ends before this first write, so a refusal comes before group writes any
    // row.
    QSqlQuery groupRow = sql::prepare(db, QStringLiteral("UPDATE ShowClassEntries SET BaseClass = ClassFCC, "
                                                         "BaseBridleNumber = BridleNumber, ClassBridleNumber = ?, "
                                                         "ClassFCC = ?, BridleNumber = ? WHERE FCC = ?"));
    for (const Pending &p : rows) {
        if (p.groupFcc > 0) {
            // For example, sub-group 2, class 1234 and bridle 57 give 2 × 1000000 + 234 × 1000 +
            // 57 = 2234057. That value is both the class bridle number and the bridle number under
            // the group's class.
            const qint64 composed = p.sub * 1000000 + (p.classFcc % 1000) * 1000 + p.bridle;
            sql::execPrepared(groupRow, {composed, p.groupFcc, composed, p.fcc});
        } else {
            // A row outside any group keeps its class and number but now records them as its base
            // values too, so ungroup later restores exactly what it already has.
            sql::execPrepared(groupRow, {p.bridle, p.classFcc, p.bridle, p.fcc});
        }
    }
    return Outcome::Done;
}

} // namespace

// A show whose bridle-number end of set is 0 cannot be opened; a missing show is not refused here.
std::optional<QString> openingRefusal(const QSqlDatabase &db, qint64 showIndex)
{
    const std::optional<ShowRow> show = ShowRow::read(db, showIndex);
    if (show && show->bridleNumberEndOfSet == 0)
        return kEquoShow;
    return std::nullopt;
}

QList<RunningRow> load(const QSqlDatabase &db, qint64 showIndex, qint64 fromSeq, qint64 toSeq)
{
    QList<RunningRow> rows;
    // A toSeq of 0 or below loads the whole show; otherwise both bounds are inclusive.
    QSqlQuery q = toSeq > 0 ? sql::exec(db, kSelectRunning + QStringLiteral(" AND RunningSeq >= ? AND RunningSeq <= ?"),
                                        {showIndex, fromSeq, toSeq})
                            : sql::exec(db, kSelectRunning, {showIndex});
    while (q.next()) {
        RunningRow r;
        r.fcc = q.value(0).toLongLong();
        r.classFcc = q.value(1).toLongLong();
        r.date = formats::fromIsoDate(q.value(2).toString());
        r.arenaName = q.value(3).toString();
        r.start = secondsOf(q.value(4).toString());
        r.duration = q.value(5).toInt();
        r.runningSeq = q.value(6).toLongLong();
        r.lorry = q.value(7).toString();
        r.baseClass = q.value(8).toLongLong();
        rows << r;
    }
    // Stable, so rows that runningOrderLess ranks equal keep the query's order.
    std::stable_sort(rows.begin(), rows.end(), startclock::runningOrderLess);
    return rows;
}

Outcome open(DataStore &store_, qint64 showIndex)
{
    const QSqlDatabase db = store_.db();
    return rowrules::inTransaction(store_, [&] {
        const std::optional<ShowRow> show = ShowRow::read(db, showIndex);
        if (!show)
            return Outcome::Refused;
        // A show with no class entries is refused before anything is changed.
        if (sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries WHERE Show = ?"), {showIndex}).toInt() == 0) {
            store_.prompts().error(kNoEntries);
            return Outcome::Refused;
        }
        // Grouping is undone before classes and rows are read, so prepareRows and group start from
        // every row under its own class and number.
        ungroup(db, showIndex);
        const QHash<qint64, ClassRow> classes = classesOf(db, showIndex);
        if (const Outcome o = prepareRows(store_, *show, classes); o != Outcome::Done)
            return o;
        const bool quillbrooke = show->quillbrookeFormat == QLatin1String("Y");
        if (!show->quillbrookeFormat.isEmpty() && show->quillbrookeFormat != QLatin1String("N")) {
            if (const Outcome o = group(store_, showIndex); o != Outcome::Done)
                return o;
        }
        // The whole show is recalculated. It is a first ordering when the format is Y or when any
        // row sits at one of the times hasPlaceholderTime checks.
        return calculateIn(store_, showIndex, 0, 0, quillbrooke || hasPlaceholderTime(db, showIndex));
    });
}

Outcome close(DataStore &store_, qint64 showIndex)
{
    // Returns every row to its own class and bridle number and resets the group columns.
    return rowrules::inTransaction(store_, [&] {
        ungroup(store_.db(), showIndex);
        return Outcome::Done;
    });
}

Outcome calculate(DataStore &store_, qint64 showIndex, qint64 from, qint64 to)
{
    return rowrules::inTransaction(store_, [&] { return calculateIn(store_, showIndex, from, to); });
}

MoveMark markForMove(const QSqlDatabase &db, qint64 fcc)
{
    MoveMark mark;
    if (const std::optional<ClassEntryRow> row = rowOf(db, fcc)) {
        mark.fcc = fcc;
        mark.classFcc = row->classFcc;
        // The range runs from 10 below the row's sequence to the row itself, so a row at 120 marks
        // 110 to 120. A missing row leaves the mark default-constructed.
        mark.from = row->runningSeq - 10;
        mark.to = row->runningSeq;
    }
    return mark;
}

Outcome move(DataStore &store_, qint64 showIndex, const MoveMark &mark, qint64 targetFcc, Placement placement)
{
    const QSqlDatabase db = store_.db();
    return rowrules::inTransaction(store_, [&] {
        const std::optional<Place> moved = placeOf(db, mark.fcc);
        const std::optional<Place> target = placeOf(db, targetFcc);
        if (!moved || !target) {
            store_.prompts().error(QStringLiteral("Cannot action move"));
            return Outcome::Refused;
        }
        // Class keys are compared as now stored, so in a grouped show rows from different base
        // classes under one grouping class can be moved among each other.
        if (target->classFcc != moved->classFcc) {
            store_.prompts().information(QStringLiteral("Entries can only be moved within their own Class"));
            return Outcome::Refused;
        }
        const bool after = placement == Placement::After;
        // The moved row is set one second and five sequence steps beside the target. Moving after
        // a target at sequence 200 and 10:00:00 gives 205 and 10:00:01.
        const int start = target->start + (after ? 1 : -1);
        const qint64 seq = target->runningSeq + (after ? 5 : -5);
        qint64 from = mark.from;
        qint64 to = mark.to;
        // The marked range grows to take in the new place. With a mark of 110 to 120 and a new
        // sequence of 205, to becomes 210 and calculateIn loads 100 to 220. If from ends at 0 or
        // below, the whole show is recalculated.
        if (seq < from)
            from = seq - 5;
        else
            to = seq + 5;
        sql::exec(db, QStringLiteral("UPDATE ShowClassEntries SET StartTime = ?, RunningSeq = ? WHERE FCC = ?"),
                  {formats::isoTime(startclock::timeOf(start)), seq, mark.fcc});
        return calculateIn(store_, showIndex, from, to);
    });
}

Outcome deleteRow(DataStore &store_, qint64 showIndex, qint64 fcc, qint64 *reselectSeq)
{
    const QSqlDatabase db = store_.db();
    return rowrules::inTransaction(store_, [&] {
        const std::optional<ClassEntryRow> row = rowOf(db, fcc);
        if (!row)
            return Outcome::Refused;
        // The sequence is read before deletion because the row is gone afterwards.
        const qint64 from = row->runningSeq - 10;
        if (const Outcome o = entryrules::deleteClassEntry(store_, fcc); o != Outcome::Done)
            return o;
        if (reselectSeq)
            *reselectSeq = from;
        // With to = 0 calculateIn recalculates the whole show; from only tells the caller where to
        // reselect.
        return calculateIn(store_, showIndex, from, 0);
    });
}

int defaultBreakLength(const QSqlDatabase &db, qint64 showIndex, BreakKind kind)
{
    const std::optional<ShowRow> show = ShowRow::read(db, showIndex);
    if (!show)
        return 0;
    return kind == BreakKind::Tea ? show->teaBreak : show->lunchBreak;
}

forms::KeyResult minutesKey(const QString &key, Prompts &prompts)
{
    return keyrules::digitsOnly(key, prompts);
}

std::optional<QString> breakLengthProblem(const QString &text)
{
    // Whole numbers from 1 to 500 after trimming are accepted; empty or non-numeric text is
    // refused first.
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    if (text.trimmed().isEmpty() || !ok)
        return QStringLiteral("This field must be numeric");
    if (minutes > 500)
        return QStringLiteral("Break must be less than 500 minutes!");
    if (minutes < 1)
        return QStringLiteral("Break must be greater than 0 minutes!");
    return std::nullopt;
}

std::optional<qint64> insertBreak(DataStore &store_, qint64 showIndex, qint64 afterFcc, BreakKind kind, int minutes,
                                  Outcome *outcome)
{
    const QSqlDatabase db = store_.db();
    qint64 breakFcc = 0;
    const Outcome o = rowrules::inTransaction(store_, [&] {
        const std::optional<ClassEntryRow> current = rowOf(db, afterFcc);
        const std::optional<ShowRow> show = ShowRow::read(db, showIndex);
        // The same 1 to 500 range as breakLengthProblem is enforced here too.
        if (!current || !show || minutes < 1 || minutes > 500)
            return Outcome::Refused;
        Outcome added = Outcome::Done;
        // When addEntry returns no bridle number, a Done outcome is turned into Refused, so no
        // success is reported without a break row.
        const std::optional<int> bridle =
            bridlenumbers::addEntry(store_, int(showIndex),
                                    {{QStringLiteral("Horse"), 0}, {QStringLiteral("Rider"), 0},
                                     {QStringLiteral("Timing"), QStringLiteral("I")}},
                                    &added);
        if (!bridle)
            return added == Outcome::Done ? Outcome::Refused : added;
        // The break starts where the current row ends: a 10:00 start with Duration 7 gives 10:07,
        // Duration being minutes. Sequence current + 5 puts it after the current row. The surname
        // Break is what ridesOf and prepareRows test alongside the horse-name check.
        QVariantMap row{{QStringLiteral("Show"), showIndex},
                        {QStringLiteral("ClassFCC"), current->classFcc},
                        {QStringLiteral("Date"), formats::isoDate(current->date)},
                        {QStringLiteral("ArenaName"), current->arenaName},
                        {QStringLiteral("BridleNumber"), *bridle},
                        {QStringLiteral("StartTime"),
                         formats::isoTime(current->startTime.addSecs(qint64(current->duration) * 60))},
                        {QStringLiteral("RiderSurname"), QStringLiteral("Break")},
                        {QStringLiteral("RiderFirstName"), QString::number(minutes) + QStringLiteral(" minutes")},
                        {QStringLiteral("HorseName"), kind == BreakKind::Tea ? QStringLiteral("Tea") : QStringLiteral("Lunch")},
                        {QStringLiteral("Duration"), minutes},
                        {QStringLiteral("RunningSeq"), current->runningSeq + 5},
                        {QStringLiteral("Timing"), QStringLiteral("I")}};
        // In a Y-grouped show the break records its own number and the current row's base class,
        // so ungroup moves it back into that class.
        if (show->quillbrookeFormat == QLatin1String("Y")) {
            row.insert(QStringLiteral("BaseBridleNumber"), *bridle);
            row.insert(QStringLiteral("BaseClass"), current->baseClass);
        }
        const std::optional<qint64> fcc = entryrules::addClassEntry(store_, row, &added);
        if (!fcc)
            return added;
        breakFcc = *fcc;
        // Recalculation starts 10 sequences before the current row and, with to = 0, covers the
        // whole show.
        return calculateIn(store_, showIndex, current->runningSeq - 10, 0);
    });
    return rowrules::keyWhenDone(o, breakFcc, outcome);
}

Outcome withdraw(DataStore &store_, qint64 fcc)
{
    const QSqlDatabase db = store_.db();
    const std::optional<ClassEntryRow> row = rowOf(db, fcc);
    if (!row)
        return Outcome::Refused;
    if (rowkinds::isWithdrawn(row->horseName) || rowkinds::isBreak(row->horseName)) {
        store_.prompts().information(QStringLiteral("This entry cannot be withdrawn"));
        return Outcome::Refused;
    }
    // The message uses the base class and base bridle number when set, so the user sees the
    // entry's own class and number in a grouped show.
    const std::optional<ClassRow> cls = ClassRow::read(db, row->baseClass != 0 ? row->baseClass : row->classFcc);
    const qint64 bridle = row->baseBridleNumber != 0 ? row->baseBridleNumber : row->bridleNumber;
    const QString text = QStringLiteral("Do you really want to withdraw: \r\nBridle Number: ") + QString::number(bridle)
        + QStringLiteral("\r\n") + QStringLiteral("Rider: ") + row->riderFirstName + QStringLiteral(" ")
        + row->riderSurname + QStringLiteral("\r\n") + QStringLiteral("Horse: ") + row->horseName
        + QStringLiteral("\r\n") + QStringLiteral("from Class ") + (cls ? cls->identifier : QString());
    // The question is asked before the transaction; cancelling returns Abandoned with nothing
    // changed.
    if (store_.prompts().confirm(text, Button::Ok | Button::Cancel) != Button::Ok)
        return Outcome::Abandoned;
    return rowrules::inTransaction(store_, [&] {
        // The slot keeps its bridle number as text in RiderFirstName, loses its register keys and
        // personal fields, and has MultipleRider, MultipleHorse and NotTogether set true.
        sql::exec(db,
                  QStringLiteral("UPDATE ShowClassEntries SET HorseName = 'Withdrawn', RiderSurname = 'Bridle Number', "
                                 "RiderFirstName = ?, Section = '', RiderBDNumber = '', HorseBDNumber = '', "
                                 "TBNumber = '', RCNumber = '', PassportNumber = '', Info = '', Lorry = '', "
                                 "Timing = 'I', Togetherness = NULL, HorseIndex = NULL, RiderIndex = NULL, "
                                 "MultipleRider = ?, MultipleHorse = ?, NotTogether = ? WHERE FCC = ?"),
                  {QString::number(bridle), true, true, true, fcc});
        return Outcome::Done;
    });
}

bool checkFillable(DataStore &store_, qint64 fcc)
{
    const std::optional<ClassEntryRow> row = rowOf(store_.db(), fcc);
    // Only a withdrawn slot can be refilled; a missing row gets the same refusal.
    if (row && rowkinds::isWithdrawn(row->horseName))
        return true;
    store_.prompts().information(QStringLiteral("This entry cannot be replaced"));
    return false;
}

Outcome resetAll(DataStore &store_, qint64 showIndex)
{
    // Two confirmations are needed; declining either returns Abandoned before anything is read.
    if (store_.prompts().confirm(QStringLiteral("This will reset all start times to the system default!"),
                                 Button::Ok | Button::Cancel)
        != Button::Ok)
        return Outcome::Abandoned;
    if (store_.prompts().confirm(QStringLiteral("This process cannot be undone. Are you sure you want to proceed?"),
                                 Button::Yes | Button::Cancel)
        != Button::Yes)
        return Outcome::Abandoned;
    const QSqlDatabase db = store_.db();
    return rowrules::inTransaction(store_, [&] {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT FCC, HorseIndex, RiderIndex, HorseName, Timing, Lorry, "
                                                   "BridleNumber, BaseBridleNumber FROM ShowClassEntries WHERE Show = ?"),
                                {showIndex});
        QList<qint64> gone;
        struct Reset {
            qint64 fcc;
            QTime start;
            qint64 seq;
        };
        QList<Reset> kept;
        while (q.next()) {
            const qint64 fcc = q.value(0).toLongLong();
            const QString horse = q.value(3).toString();
            // Rows lacking a horse or rider key, and break and withdrawn rows, are removed rather
            // than reset.
            if (q.value(1).isNull() || q.value(2).isNull() || rowkinds::isBreak(horse) || rowkinds::isWithdrawn(horse)) {
                gone << fcc;
                continue;
            }
            const qint64 base = q.value(7).toLongLong();
            // The sequence is the entry's own bridle number times 100, using the base number in a
            // grouped show, so bridle 12 gives 1200. The start time comes from the row's Timing
            // and Lorry values.
            const qint64 bridle = base != 0 ? base : q.value(6).toLongLong();
            kept << Reset{fcc, classentrycreation::placeholderStartTime(q.value(4).toString(), q.value(5).toString()),
                          bridle * 100};
        }
        if (gone.isEmpty() && kept.isEmpty()) {
            store_.prompts().information(QStringLiteral("No records to process"));
            return Outcome::Refused;
        }
        // All removals run before any update, and the first failed removal ends the reset with its
        // outcome.
        for (qint64 fcc : gone) {
            if (const Outcome o = entryrules::removeClassEntry(store_, fcc); o != Outcome::Done)
                return o;
        }
        QSqlQuery update = sql::prepare(db, QStringLiteral("UPDATE ShowClassEntries SET StartTime = ?, RunningSeq = ? WHERE FCC = ?"));
        for (const Reset &r : kept)
            sql::execPrepared(update, {formats::isoTime(r.start), r.seq, r.fcc});
        // Ends with a whole-show first ordering, the same call open makes for placeholder times.
        return calculateIn(store_, showIndex, 0, 0, true);
    });
}

} // namespace rw::runningorder
