/*
 * Moves allocation data between the database and the in-memory allocator. read gathers the show's
 * settings, its classes and its class entries into an Input. open runs the allocator on that Input
 * and writes the result into two work tables: ToAllocate holds the copies, and Allocated holds one
 * row per slot. save writes each occupied slot's start time, running sequence and placing back to
 * ShowClassEntries, and close drops both work tables.
 */
#include "allocationstore.h"

#include "classentryrow.h"
#include "classrow.h"
#include "datastore.h"
#include "formats.h"
#include "rowvalues.h"
#include "showrow.h"
#include "sql.h"
#include "startclock.h"
#include "worktables.h"

namespace rw::allocationstore {

using allocation::Entry;
using allocation::Slot;

namespace {

using startclock::seconds;

// A length in minutes as the work tables keep it: a time of day.
QVariant durationText(int minutes)
{
    // Zero, a negative length, or a length of a whole day or more cannot be a time of day, so it
    // is stored as the zero time. For example, 75 minutes becomes 01:15.
    if (minutes <= 0 || minutes >= 24 * 60)
        return formats::kZeroTimeText;
    return formats::isoTime(QTime(0, 0).addSecs(minutes * 60));
}

// The fields both work tables share, from the entry in the row or slot.
const QStringList kSharedColumns{
    QStringLiteral("ShowFCC"),       QStringLiteral("Date"),          QStringLiteral("ArenaName"),
    QStringLiteral("ClassFCC"),      QStringLiteral("StartTime"),     QStringLiteral("Duration"),
    QStringLiteral("RiderIndex"),    QStringLiteral("HorseIndex"),    QStringLiteral("ClassID"),
    QStringLiteral("Timing"),        QStringLiteral("Lorry"),         QStringLiteral("Togetherness"),
    QStringLiteral("RunningSeq"),    QStringLiteral("ShowClassEntriesFCC"), QStringLiteral("MultipleRider"),
    QStringLiteral("MultipleHorse"), QStringLiteral("BridleNumber"),  QStringLiteral("Allocated"),
    QStringLiteral("NotTogether"),   QStringLiteral("Section"),       QStringLiteral("Info"),
    QStringLiteral("ToPay"),         QStringLiteral("QuillbrookeGroupFCC"), QStringLiteral("QuillbrookeGroupID"),
    QStringLiteral("ClassBridleNumber"), QStringLiteral("BaseClass"), QStringLiteral("BaseBridleNumber")};

// "INSERT INTO <work table>" completed with its columns and their values.
QString insertStatement(const QString &insertInto, const QStringList &columns)
{
    // One placeholder is made per column, so the values bound later must match the column list in
    // count and order. For example, columns A, B and C give (A, B, C) VALUES (?, ?, ?).
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return insertInto + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// These are the eight trailing shared columns, Section through BaseBridleNumber, in the order
// kSharedColumns lists them. Both insert paths append them last.
QVariantList carried(const Entry &e)
{
    return {e.section, e.info, e.toPay, e.quillbrookeGroupFcc, e.quillbrookeGroupId, e.classBridleNumber, e.baseClass,
            e.baseBridleNumber};
}

Entry entryOf(const QSqlQuery &q, qint64 number)
{
    const ClassEntryRow r = ClassEntryRow::fromQuery(q);
    Entry e;
    // The copy number comes from the caller, not from the row. read passes a running count that
    // starts at 1.
    e.fcc = number;
    e.classEntryFcc = r.fcc;
    e.showFcc = r.show;
    e.date = r.date;
    e.arenaName = r.arenaName;
    e.classFcc = r.classFcc;
    e.startTime = r.startTime;
    e.duration = r.duration;
    e.riderIndex = r.riderIndex;
    e.horseIndex = r.horseIndex;
    e.timing = r.timing;
    e.lorry = r.lorry;
    e.togetherness = r.togetherness;
    e.runningSeq = r.runningSeq;
    e.bridleNumber = r.bridleNumber;
    // Entries are made without these flags: blank means unconstrained and
    // not yet allocated.
    e.multipleRider = rowvalues::isEmpty(q, "MultipleRider") || r.multipleRider;
    e.multipleHorse = rowvalues::isEmpty(q, "MultipleHorse") || r.multipleHorse;
    e.notTogether = rowvalues::isEmpty(q, "NotTogether") || r.notTogether;
    e.allocated = r.allocated;
    e.bridleDescription = r.bridleDescription;
    e.section = r.section;
    e.info = r.info;
    e.toPay = r.toPay;
    e.quillbrookeGroupFcc = r.quillbrookeGroupFcc;
    e.quillbrookeGroupId = r.quillbrookeGroupId;
    e.classBridleNumber = r.classBridleNumber;
    e.baseClass = r.baseClass;
    e.baseBridleNumber = r.baseBridleNumber;
    e.horseName = r.horseName;
    e.riderSurname = r.riderSurname;
    e.riderFirstName = r.riderFirstName;
    return e;
}

} // namespace

std::optional<allocation::Input> read(const DataStore &store, qint64 showIndex)
{
    // Returns nothing only when the show row cannot be read. A show with no classes or no entries
    // still yields an Input, with empty lists.
    const QSqlDatabase db = store.db();
    const std::optional<ShowRow> show = ShowRow::read(db, showIndex);
    if (!show)
        return std::nullopt;
    allocation::Input in;
    allocation::Settings &s = in.settings;
    s.showIndex = showIndex;
    s.startDate = show->startDate;
    s.showStart = seconds(show->startTime);
    s.showFinish = show->finishTime;
    s.riderConflict = show->riderConflict;
    s.horseConflict = show->horseConflict;
    s.bridleNumberConflict = show->bridleNumberConflict;
    s.classInterval = store.preferences().classInterval;
    // The class interval and the default finish come from the store's preferences rather than from
    // the show row.
    s.defaultFinish = seconds(store.preferences().defaultFinishTime);
    for (const ClassRow &c : ClassRow::ofShow(db, showIndex)) {
        allocation::ClassInfo info;
        info.classFcc = c.classFcc;
        info.date = c.date;
        info.arenaName = c.arenaName;
        info.identifier = c.identifier;
        if (c.startTime.isValid() && c.startTime != QTime(0, 0))
            info.start = seconds(c.startTime);
        info.entries = int(c.entries);
        // Each slot of the class lasts the test length plus the judging time. For example, 6 plus
        // 2 gives 8 minutes.
        info.duration = c.testLength + c.judgingTime;
        in.classes << info;
    }
    // Copied in rider order, as the work table numbers its rows.
    QSqlQuery q = rowvalues::run(db,
                                 rowvalues::selectFrom(QStringLiteral("ShowClassEntries"))
                                     + QStringLiteral(" WHERE Show = ? ORDER BY RiderIndex, HorseIndex, ClassFCC, FCC"),
                                 {showIndex});
    while (q.next())
        in.entries << entryOf(q, in.entries.size() + 1);
    return in;
}

bool fillWorkTables(DataStore &store, const allocation::Proposal &p)
{
    // If either work table cannot be created, nothing is inserted and the call fails.
    if (!worktables::createTable(store, kToAllocate) || !worktables::createTable(store, kAllocated))
        return false;
    // Both tables are filled within a single inTransaction call, and fillWorkTables succeeds only
    // when that call reports Done.
    const Outcome o = rowrules::inTransaction(store, [&] {
        const QSqlDatabase db = store.db();
        QStringList toAllocateColumns = kSharedColumns;
        toAllocateColumns << QStringLiteral("Posted") << QStringLiteral("BridleDescription");
        QSqlQuery rows = sql::prepare(db, insertStatement(QStringLiteral("INSERT INTO ToAllocate"), toAllocateColumns));
        for (const Entry &e : p.entries) {
            // Copies that the existing-show path moved into a slot are left out of ToAllocate.
            // They appear only through their slot's row in Allocated.
            if (!e.inToAllocate)
                continue;
            // These 19 values follow the leading shared columns. Duration is left null here,
            // because the copy's own minutes are not written to ToAllocate.
            QVariantList values{e.showFcc,      formats::isoDate(e.date), e.arenaName,     e.classFcc,
                                formats::isoTime(e.startTime), QVariant(),   e.riderIndex,    e.horseIndex,
                                e.classId,      e.timing,     e.lorry,        e.togetherness,  e.runningSeq,
                                e.classEntryFcc, e.multipleRider, e.multipleHorse, e.bridleNumber, e.allocated,
                                e.notTogether};
            // After the eight carried values come Posted, always false, and BridleDescription,
            // which completes toAllocateColumns.
            values << carried(e) << false << e.bridleDescription;
            sql::execPrepared(rows, values);
        }
        QSqlQuery slotRows = sql::prepare(db, insertStatement(QStringLiteral("INSERT INTO Allocated"), kSharedColumns));
        for (const Slot &s : p.allSlots) {
            // ShowFCC is taken from the settings rather than from an entry, since an empty slot
            // has none. Duration is the slot's minutes written as a time of day.
            QVariantList values{p.settings.showIndex, formats::isoDate(s.date()), s.arenaName, s.classFcc,
                                formats::isoTime(s.startTime()), durationText(s.duration)};
            // An occupied slot takes the occupant's rider, horse, flags and carried fields, but
            // the class identifier and running sequence come from the slot. The slot is marked
            // allocated.
            if (s.occupied()) {
                const Entry &e = p.entries[s.occupant];
                values << e.riderIndex << e.horseIndex << s.classId << e.timing << e.lorry << e.togetherness
                       << s.runningSeq << e.classEntryFcc << e.multipleRider << e.multipleHorse << e.bridleNumber
                       << true << e.notTogether << carried(e);
            } else {
                // An empty slot has rider and horse 0 and Allocated false, with null in every
                // other entry column. These 21 values bring the row to the 27 shared columns.
                values << 0 << 0 << s.classId << QVariant() << QVariant() << QVariant() << s.runningSeq << QVariant()
                       << QVariant() << QVariant() << QVariant() << false << QVariant() << QVariant() << QVariant()
                       << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
            }
            sql::execPrepared(slotRows, values);
        }
        return Outcome::Done;
    });
    return o == Outcome::Done;
}

std::optional<allocation::Proposal> open(DataStore &store, qint64 showIndex, const allocation::Progress &progress)
{
    std::optional<allocation::Input> in;
    // Reading runs under rowrules::guarded. A show that cannot be read yields Refused, and open
    // then returns nothing.
    const Outcome readOutcome = rowrules::guarded(store, [&] {
        in = read(store, showIndex);
        return in ? Outcome::Done : Outcome::Refused;
    });
    if (readOutcome != Outcome::Done)
        return std::nullopt;
    // The Input is moved into allocate, which reports through the store's prompts and the given
    // progress. open also returns nothing when the work tables cannot be filled.
    allocation::Proposal p = allocation::allocate(std::move(*in), store.prompts(), progress);
    if (!fillWorkTables(store, p))
        return std::nullopt;
    return p;
}

Outcome save(DataStore &store, const allocation::Proposal &p)
{
    return rowrules::inTransaction(store, [&] {
        QSqlQuery update = sql::prepare(store.db(), QStringLiteral("UPDATE ShowClassEntries SET StartTime = ?, "
                                                                   "RunningSeq = ?, Allocated = ?, Date = ?, ArenaName = ? "
                                                                   "WHERE FCC = ? AND Show = ?"));
        // Only occupied slots are written, so entries that are still unallocated keep their stored
        // start time.
        for (const Slot &s : p.allSlots) {
            if (!s.occupied())
                continue;
            const Entry &e = p.entries[s.occupant];
            // The class's date and arena go along, so that a class moved
            // later is noticed when the allocation is opened again.
            sql::execPrepared(update, {formats::isoTime(s.startTime()), s.runningSeq, true, formats::isoDate(e.date),
                                       e.arenaName, e.classEntryFcc, p.settings.showIndex});
            // Exactly one row must change. Zero means no entry with that FCC remains in this show,
            // so the save is refused with an error naming the bridle number and the class.
            if (update.numRowsAffected() != 1) {
                store.prompts().error(QStringLiteral("Bridle Number %1 is no longer entered in class %2, so no start "
                                                     "times have been saved")
                                          .arg(e.bridleNumber)
                                          .arg(s.classId));
                return Outcome::Refused;
            }
        }
        return Outcome::Done;
    });
}

void close(DataStore &store)
{
    // Both work tables are dropped, and the results of the drops are not checked.
    worktables::dropTable(store, kToAllocate);
    worktables::dropTable(store, kAllocated);
}

} // namespace rw::allocationstore
