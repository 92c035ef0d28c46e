/*
 * Proposes start-time slots for the entries of a show's classes. allocate() hands the input to an
 * Allocator whose run() lists arenas, copies each class's date, arena and identifier onto its
 * entries, and marks constrained rides. It then either rebuilds the saved slots of a show
 * allocated before, or lays one slot per entry and places entries in four passes. Placement avoids
 * any slot within the conflict window of a clashing ride, lengthening a class when its own slots
 * run out. m_order, m_pos and m_byClass must be rebuilt by reorder() after slots are added, moved
 * or removed.
 */
#include "allocation.h"

#include "formats.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <limits>

namespace rw::allocation {

namespace {

// A target below every real moment, so while no target is set, the `slot.at <= target` test in
// place() skips no slot.
constexpr Moment kNoTarget = std::numeric_limits<Moment>::min();

int compareCi(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Two rides that must not come within the conflict time of each other: the
// same rider or horse (a key of 0 is no one's), or a not-together request
// either way round.
bool clashes(const Entry &placed, const Entry &entry)
{
    // Rider and horse keys of 0 are blank, so two entries without a rider never clash on that
    // account.
    if (placed.riderIndex != 0 && placed.riderIndex == entry.riderIndex)
        return true;
    if (placed.horseIndex != 0 && placed.horseIndex == entry.horseIndex)
        return true;
    // togetherness holds the bridle number of the ride not to be near. It is checked both ways, so
    // a request on either entry counts.
    if (entry.togetherness != 0 && placed.bridleNumber == entry.togetherness)
        return true;
    return placed.togetherness != 0 && placed.togetherness == entry.bridleNumber;
}

QString timeText(Moment m)
{
    return formats::time(timeOf(m));
}

class Allocator {
public:
    Allocator(Input input, Prompts &prompts, const Progress &progress)
        : m_prompts(prompts), m_progress(progress)
    {
        m_p.settings = input.settings;
        m_p.classes = std::move(input.classes);
        m_p.entries = std::move(input.entries);
        for (qsizetype i = 0; i < m_p.classes.size(); ++i)
            m_classIndex.insert(m_p.classes[i].classFcc, int(i));
        const Settings &s = m_p.settings;
        // The widest of the three conflict times, given in minutes, is converted to seconds;
        // negative settings give 0. With rider 10, horse 15 and bridle 5, the window is 900
        // seconds.
        m_window = qint64(std::max({s.riderConflict, s.horseConflict, s.bridleNumberConflict, 0})) * 60;
    }

    Proposal run()
    {
        listArenas();
        status(kCopyingEntries);
        checkClasses();
        status(kRidersWithHorses);
        markMultiple(true);
        status(kHorsesWithRiders);
        markMultiple(false);
        status(kNotTogetherEntries);
        markNotTogether();
        status(kMakingSlots);
        // Any entry already allocated marks a show allocated before. Its saved slots are rebuilt
        // instead of laying new ones, and no placement runs.
        const bool existing = std::any_of(m_p.entries.cbegin(), m_p.entries.cend(), [](const Entry &e) { return e.allocated; });
        if (existing) {
            m_p.existingShow = true;
            takeSavedSlots();
        } else {
            laySlots();
            placeAll();
        }
        // Removed slots are dropped only here, so slot indexes stay stable while allocating.
        QList<Slot> live;
        for (const Slot &slot : std::as_const(m_p.allSlots))
            if (!slot.removed)
                live << slot;
        m_p.allSlots = live;
        return std::move(m_p);
    }

private:
    void status(const QString &text) const
    {
        if (m_progress.status)
            m_progress.status(text);
    }

    const ClassInfo *classOf(qint64 classFcc) const
    {
        const auto it = m_classIndex.constFind(classFcc);
        // Null when the class key is not in the input.
        return it == m_classIndex.cend() ? nullptr : &m_p.classes[*it];
    }

    // One page per arena name, in arena order.
    void listArenas()
    {
        // The sort is case-insensitive, but contains() compares exactly, so arena names differing
        // only in case give separate pages.
        QList<ClassInfo> byArena = m_p.classes;
        std::stable_sort(byArena.begin(), byArena.end(),
                         [](const ClassInfo &a, const ClassInfo &b) { return compareCi(a.arenaName, b.arenaName) < 0; });
        for (const ClassInfo &c : byArena)
            if (!m_p.arenas.contains(c.arenaName))
                m_p.arenas << c.arenaName;
    }

    // Each copy takes its class's date, arena and identifier; a saved
    // allocation whose class has since moved is reported. A copy whose class
    // is gone is left unplaced.
    void checkClasses()
    {
        QList<int> order(m_p.entries.size());
        std::iota(order.begin(), order.end(), 0);
        // Entries are walked grouped by class, so the class-data warning is given once per changed
        // class: when the next class begins, and after the last.
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return std::pair(m_p.entries[a].classFcc, m_p.entries[a].fcc) < std::pair(m_p.entries[b].classFcc, m_p.entries[b].fcc);
        });
        bool goneShown = false;
        bool changed = false;
        qint64 current = 0;
        for (int i : order) {
            Entry &e = m_p.entries[i];
            if (e.classFcc != current) {
                if (changed)
                    m_prompts.warning(kClassDataChanged);
                changed = false;
                current = e.classFcc;
            }
            const ClassInfo *cls = classOf(e.classFcc);
            // An entry whose class is gone is unallocated and flagged, which keeps it out of every
            // later step; the error is shown only once per run.
            if (!cls) {
                e.classMissing = true;
                e.allocated = false;
                if (!goneShown)
                    m_prompts.error(kClassGone);
                goneShown = true;
                continue;
            }
            // Differences are reported only for saved allocations; every entry then takes its
            // class's current values.
            if (e.allocated) {
                if (e.date != cls->date) {
                    m_prompts.information(QStringLiteral("Date: ") + formats::date(e.date) + QStringLiteral(" ")
                                          + formats::date(cls->date));
                    changed = true;
                }
                if (e.arenaName != cls->arenaName) {
                    m_prompts.information(QStringLiteral("Arena: ") + e.arenaName + QStringLiteral(" ") + cls->arenaName);
                    changed = true;
                }
            }
            e.date = cls->date;
            e.arenaName = cls->arenaName;
            e.classId = cls->identifier;
        }
        if (changed)
            m_prompts.warning(kClassDataChanged);
    }

    // A rider on more than one horse in a class (riders) or a horse under
    // more than one rider (horses): every such ride is constrained.
    void markMultiple(bool riders)
    {
        // Keyed by class and rider (or horse), collecting the distinct partners. Two or more
        // partners in one class mean the ride is constrained; key 0 is skipped.
        QHash<std::pair<qint64, qint64>, QSet<qint64>> partners;
        for (const Entry &e : std::as_const(m_p.entries)) {
            const qint64 key = riders ? e.riderIndex : e.horseIndex;
            if (key != 0 && !e.classMissing)
                partners[{e.classFcc, key}].insert(riders ? e.horseIndex : e.riderIndex);
        }
        for (Entry &e : m_p.entries) {
            const qint64 key = riders ? e.riderIndex : e.horseIndex;
            // A constrained ride has its flag set to false, which is what the first passes of
            // placeAll() select; other rides keep their input value.
            if (key == 0 || e.classMissing || partners.value({e.classFcc, key}).size() < 2)
                continue;
            (riders ? e.multipleRider : e.multipleHorse) = false;
        }
    }

    // The entry named by a not-together request in the same class is
    // constrained; a request naming no entry of the class is reported.
    void markNotTogether()
    {
        QHash<std::pair<qint64, qint64>, QList<int>> byBridle;
        QList<int> requests;
        for (qsizetype i = 0; i < m_p.entries.size(); ++i) {
            const Entry &e = m_p.entries[i];
            if (e.classMissing)
                continue;
            // Every entry whose class exists is indexed by class and bridle number, and entries
            // carrying a request are collected.
            byBridle[{e.classFcc, e.bridleNumber}] << int(i);
            if (e.togetherness != 0)
                requests << int(i);
        }
        // Requests are handled highest requested bridle number first, ties by entry key; since
        // marking is idempotent, the order only decides the order of warnings.
        std::stable_sort(requests.begin(), requests.end(), [this](int a, int b) {
            const Entry &x = m_p.entries[a], &y = m_p.entries[b];
            return x.togetherness != y.togetherness ? x.togetherness > y.togetherness : x.fcc < y.fcc;
        });
        for (int i : requests) {
            const Entry &e = m_p.entries[i];
            const QList<int> named = byBridle.value({e.classFcc, qint64(e.togetherness)});
            // Every entry of the class with the named bridle number is constrained; the requesting
            // entry itself is not marked here.
            for (int j : named)
                m_p.entries[j].notTogether = false;
            if (named.isEmpty())
                m_prompts.warning(QStringLiteral("Bridle Number ") + QString::number(e.togetherness)
                                  + QStringLiteral(" not found in class ") + e.classId + QStringLiteral("\n\r")
                                  + QStringLiteral("This Bridle Number is a Not Together request by Bridle Number ")
                                  + QString::number(e.bridleNumber));
        }
    }

    Slot &newSlot(const ClassInfo &cls, Moment at)
    {
        Slot s;
        // Slot keys count from 1 in creation order. The returned reference points into allSlots,
        // and a later append can move the list's storage, so callers use it at once.
        s.fcc = m_nextSlotFcc++;
        s.classFcc = cls.classFcc;
        s.classId = cls.identifier;
        s.arenaName = cls.arenaName;
        s.at = at;
        s.duration = cls.duration;
        m_p.allSlots << s;
        return m_p.allSlots.last();
    }

    // A slot for each entry of each class, day by day and arena by arena.
    // Once a class runs past the finish time, the next class of the arena
    // starts the following day at the show's start time.
    void laySlots()
    {
        const Settings &s = m_p.settings;
        QList<const ClassInfo *> order;
        for (const ClassInfo &c : std::as_const(m_p.classes))
            order << &c;
        // Classes go by date, then arena, identifier and key, so each arena's classes of a day run
        // one after another.
        std::stable_sort(order.begin(), order.end(), [](const ClassInfo *a, const ClassInfo *b) {
            if (a->date != b->date)
                return a->date < b->date;
            if (const int c = compareCi(a->arenaName, b->arenaName); c != 0)
                return c < 0;
            if (const int c = compareCi(a->identifier, b->identifier); c != 0)
                return c < 0;
            return a->classFcc < b->classFcc;
        });
        QDate current = s.startDate;
        qint64 clock = s.showStart;
        QString arena;
        bool started = false;
        bool freshDay = false;
        for (const ClassInfo *cls : order) {
            // A later date, the first class, or a new arena restarts the clock at the class's own
            // start, or at the show start when it has none.
            if (cls->date > current) {
                current = cls->date;
                clock = cls->start.value_or(s.showStart);
            } else if (!started || cls->arenaName != arena) {
                current = cls->date;
                clock = cls->start.value_or(s.showStart);
            } else if (freshDay) {
                if (cls->date == current && cls->start && *cls->start > clock)
                    clock = *cls->start;
            } else if (!cls->start) {
                clock += qint64(s.classInterval) * 60;
            } else if (*cls->start > clock) {
                clock = *cls->start;
            }
            started = true;
            freshDay = false;
            arena = cls->arenaName;
            bool pastFinish = false;
            for (int k = 0; k < cls->entries; ++k) {
                // A moment is the date's midnight plus the clock's seconds. A 09:00 start (32400)
                // with a 3-minute duration gives slots at 32400, 32580, 32760 and so on.
                newSlot(*cls, momentOf(current, 0) + clock);
                clock += qint64(cls->duration) * 60;
                // The warning repeats for every slot past the finish, and the whole class stays on
                // its day; only the next class moves to the following day.
                if (clock > s.defaultFinish) {
                    m_prompts.warning(QStringLiteral("Class ") + cls->identifier
                                      + QStringLiteral(" has passed the Finish Show Time") + QStringLiteral("\n\r")
                                      + QStringLiteral("The date will be incremented at the end of this class"));
                    pastFinish = true;
                }
            }
            if (pastFinish) {
                current = current.addDays(1);
                clock = s.showStart;
                freshDay = true;
            }
        }
        // Running sequences in date, start and arena order.
        QList<int> bySeq(m_p.allSlots.size());
        std::iota(bySeq.begin(), bySeq.end(), 0);
        std::stable_sort(bySeq.begin(), bySeq.end(), [this](int a, int b) {
            const Slot &x = m_p.allSlots[a], &y = m_p.allSlots[b];
            if (x.at != y.at)
                return x.at < y.at;
            return compareCi(x.arenaName, y.arenaName) < 0;
        });
        // Sequences step by 10000, leaving room for slots that lengthen() adds at 100 apart after
        // a class's last slot.
        for (qsizetype i = 0; i < bySeq.size(); ++i)
            m_p.allSlots[bySeq[i]].runningSeq = qint64(i + 1) * 10000;
        reorder();
    }

    // A show allocated before: every saved entry back in its slot as saved.
    void takeSavedSlots()
    {
        for (qsizetype i = 0; i < m_p.entries.size(); ++i) {
            Entry &e = m_p.entries[i];
            if (!e.allocated)
                continue;
            const ClassInfo *cls = classOf(e.classFcc);
            // cls is non-null here, because checkClasses() unallocates entries whose class is
            // gone. A missing start time puts the slot at midnight.
            Slot &slot = newSlot(*cls, momentOf(e.date, e.startTime.isValid() ? e.startTime.msecsSinceStartOfDay() / 1000 : 0));
            slot.runningSeq = e.runningSeq;
            slot.occupant = int(i);
            // Saved entries are kept out of the unallocated list.
            e.inToAllocate = false;
        }
        reorder();
    }

    // Every live slot in date, start and class identifier order, and each
    // class's slots in time order.
    void reorder()
    {
        m_order.clear();
        for (qsizetype i = 0; i < m_p.allSlots.size(); ++i)
            if (!m_p.allSlots[i].removed)
                m_order << int(i);
        // Ties at the same moment break by class identifier, then slot key, giving the strict
        // order std::sort needs.
        std::sort(m_order.begin(), m_order.end(), [this](int a, int b) {
            const Slot &x = m_p.allSlots[a], &y = m_p.allSlots[b];
            if (x.at != y.at)
                return x.at < y.at;
            if (const int c = compareCi(x.classId, y.classId); c != 0)
                return c < 0;
            return x.fcc < y.fcc;
        });
        // Removed slots keep position -1. Each m_byClass list is in time order because it is
        // filled while walking m_order.
        m_pos.fill(-1, m_p.allSlots.size());
        m_byClass.clear();
        for (qsizetype i = 0; i < m_order.size(); ++i) {
            m_pos[m_order[i]] = int(i);
            m_byClass[m_p.allSlots[m_order[i]].classFcc] << m_order[i];
        }
    }

    void placeAll()
    {
        status(kAllocating);
        // Pass one takes rides whose multipleRider flag is cleared, pass two multipleHorse, pass
        // three notTogether, and the last only rides with all three set. An entry left unplaced is
        // tried again by any later pass that selects it; placed ones are skipped.
        const std::function<bool(const Entry &)> passes[] = {
            [](const Entry &e) { return !e.multipleRider; },
            [](const Entry &e) { return !e.multipleHorse; },
            [](const Entry &e) { return !e.notTogether; },
            [](const Entry &e) { return e.multipleHorse && e.multipleRider && e.notTogether; },
        };
        const int total = int(std::count_if(m_p.entries.cbegin(), m_p.entries.cend(), [](const Entry &e) { return !e.classMissing; }));
        int done = 0;
        for (const auto &selected : passes) {
            QList<int> rows;
            for (qsizetype i = 0; i < m_p.entries.size(); ++i)
                if (!m_p.entries[i].classMissing && selected(m_p.entries[i]))
                    rows << int(i);
            // Within a pass, entries go by class identifier, timing and lorry, then bridle number
            // and key.
            std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
                const Entry &x = m_p.entries[a], &y = m_p.entries[b];
                if (const int c = compareCi(x.classId, y.classId); c != 0)
                    return c < 0;
                if (const int c = compareCi(x.timing, y.timing); c != 0)
                    return c < 0;
                if (const int c = compareCi(x.lorry, y.lorry); c != 0)
                    return c < 0;
                return std::pair(x.bridleNumber, x.fcc) < std::pair(y.bridleNumber, y.fcc);
            });
            for (int i : rows) {
                Entry &e = m_p.entries[i];
                if (e.allocated)
                    continue;
                status(QStringLiteral("Allocate Bridle Number ") + QString::number(e.bridleNumber)
                       + QStringLiteral(" to Class ") + e.classId);
                place(i);
                if (m_progress.percent)
                    m_progress.percent(std::min(100, ++done * 100 / std::max(1, total)));
            }
            // Tidying after each pass lets the next pass work on the trimmed slots.
            tidyUp();
        }
        cutTrailing();
        if (m_progress.percent)
            m_progress.percent(100);
    }

    // Whether a slot lies within the conflict time of a placed ride the
    // entry clashes with; `target` is then the earliest time worth trying
    // and `source` the slot that set it. The nearest earlier clash counts;
    // without one, the latest later clash.
    bool conflictAt(int slotId, const Entry &entry, Moment *target, int *source) const
    {
        const int pos = m_pos[slotId];
        const Moment t = m_p.allSlots[slotId].at;
        // Scans back while slots lie within the window, and the nearest earlier clash returns at
        // once. With a 900-second window and a clash at 10:05, the target becomes 10:20, and
        // place() then skips slots up to and including 10:20.
        for (int j = pos - 1; j >= 0; --j) {
            const Slot &s = m_p.allSlots[m_order[j]];
            if (s.at < t - m_window)
                break;
            if (s.occupied() && clashes(m_p.entries[s.occupant], entry)) {
                *target = s.at + m_window;
                *source = m_order[j];
                return true;
            }
        }
        bool found = false;
        // The forward scan keeps going, so the last clash found, the latest one within the window,
        // sets the target.
        for (qsizetype j = pos + 1; j < m_order.size(); ++j) {
            const Slot &s = m_p.allSlots[m_order[j]];
            if (s.at > t + m_window)
                break;
            if (s.occupied() && clashes(m_p.entries[s.occupant], entry)) {
                *target = s.at + m_window;
                *source = m_order[j];
                found = true;
            }
        }
        return found;
    }

    void place(int entryIndex)
    {
        Entry &entry = m_p.entries[entryIndex];
        // A class with no slots cannot take entries; the error names the class by its key.
        if (m_byClass.value(entry.classFcc).isEmpty()) {
            m_prompts.error(QStringLiteral("No slots Class ") + QString::number(entry.classFcc));
            return;
        }
        Moment target = kNoTarget;
        int source = -1;
        qsizetype i = 0;
        for (;;) {
            // Re-read on each round because lengthen() rebuilds m_byClass. i is kept, so the scan
            // resumes at the first added slot, which lies after all older slots of the class.
            const QList<int> own = m_byClass.value(entry.classFcc);
            for (; i < own.size(); ++i) {
                Slot &slot = m_p.allSlots[own[i]];
                // Occupied slots and slots at or before the target are skipped. A clash raises the
                // target, and the scan goes on through later slots of the class.
                if (slot.occupied() || slot.at <= target)
                    continue;
                Moment later = 0;
                int clash = -1;
                if (conflictAt(own[i], entry, &later, &clash)) {
                    target = later;
                    source = clash;
                    continue;
                }
                slot.occupant = entryIndex;
                entry.allocated = true;
                return;
            }
            // With the class's slots used up, it is lengthened up to the target; if lengthening is
            // refused, the entry stays unallocated.
            if (!lengthen(entry, target, source))
                return; // stays unplaced
            target = kNoTarget;
            source = -1;
        }
    }

    // More slots at the end of the entry's class, up to the first at or
    // after the target; the later classes of the arena that day move back by
    // the added time. Refused (false) for a class of no length, past
    // midnight, or when the ride that set the target would move along with
    // them (it would never be reached).
    bool lengthen(const Entry &entry, Moment target, int source)
    {
        const QList<int> own = m_byClass.value(entry.classFcc);
        const Slot last = m_p.allSlots[own.last()];
        const qint64 step = qint64(last.duration) * 60;
        // A class of zero duration cannot grow, because every added slot would share the last
        // slot's time.
        if (step <= 0)
            return false;
        QList<Moment> times;
        Moment w = last.at;
        // At least one slot is added. With the last slot at 10:00, 5 minutes per ride and a target
        // of 10:12, slots at 10:05, 10:10 and 10:15 are added, and later classes shift by 15
        // minutes.
        do {
            w += step;
            times << w;
        } while (w < target);
        // Moments divide by kDay into days, and the added slots must end before the next midnight.
        const Moment dayEnd = (last.at / kDay + 1) * kDay;
        if (w >= dayEnd)
            return false;
        const Moment shift = w - last.at;
        QList<int> moved;
        for (int id : std::as_const(m_order)) {
            const Slot &s = m_p.allSlots[id];
            // Only later slots of the same arena and day move. A slot pushed to midnight or
            // beyond, or the slot of the ride that set the target, refuses the whole change before
            // anything moves.
            if (s.arenaName != last.arenaName || s.date() != last.date() || s.at <= last.at)
                continue;
            if (s.at + shift >= dayEnd || id == source)
                return false;
            moved << id;
        }
        for (int id : moved)
            m_p.allSlots[id].at += shift;
        const ClassInfo *cls = classOf(entry.classFcc);
        const QTime finish = m_p.settings.showFinish;
        for (qsizetype k = 0; k < times.size(); ++k) {
            Slot &added = newSlot(*cls, times[k]);
            // Added slots copy the last slot's duration and arena, and their sequences step by 100
            // after the last slot's.
            added.duration = last.duration;
            added.arenaName = last.arenaName;
            added.runningSeq = last.runningSeq + 100 * (k + 1);
            // An invalid finish time, or one of midnight, means no finish check.
            if (finish.isValid() && finish != QTime(0, 0) && timeOf(times[k]) > finish)
                m_prompts.warning(QStringLiteral("NextStartTime > DataModule1.TableShows [FinishTime] ") + timeText(times[k])
                                  + QStringLiteral(" ") + formats::time(finish) + QStringLiteral(" Slot")
                                  + timeText(last.at) + QStringLiteral(" Target ")
                                  + (target == kNoTarget ? QStringLiteral("00:00") : timeText(target)));
        }
        reorder();
        if (m_p.allSlots[m_byClass.value(entry.classFcc).last()].occupied())
            m_prompts.error(QStringLiteral("Oh Dear ") + QString::number(entry.classEntryFcc));
        return true;
    }

    QList<const ClassInfo *> classesByDateIdentifier() const
    {
        QList<const ClassInfo *> order;
        for (const ClassInfo &c : std::as_const(m_p.classes))
            order << &c;
        std::stable_sort(order.begin(), order.end(), [](const ClassInfo *a, const ClassInfo *b) {
            if (a->date != b->date)
                return a->date < b->date;
            return compareCi(a->identifier, b->identifier) < 0;
        });
        return order;
    }

    // A lengthened class whose last rides are placed gives up the empty
    // slots at its start, keeping as many slots as it has entries.
    void tidyUp()
    {
        bool any = false;
        for (const ClassInfo *cls : classesByDateIdentifier()) {
            const QList<int> own = m_byClass.value(cls->classFcc);
            // spare is how many slots the class holds beyond its entry count; only a class grown
            // by lengthen() has any.
            const qsizetype spare = own.size() - cls->entries;
            if (spare <= 0)
                continue;
            bool tailTaken = false;
            // The tail counts as taken when any slot from index spare onward is occupied.
            for (qsizetype j = own.size() - 1; j >= spare; --j)
                tailTaken = tailTaken || m_p.allSlots[own[j]].occupied();
            if (!tailTaken)
                continue;
            // Removes leading empty slots, at most spare of them, stopping at the first occupied
            // one.
            for (qsizetype j = 0; j < spare && !m_p.allSlots[own[j]].occupied(); ++j) {
                m_p.allSlots[own[j]].removed = true;
                any = true;
            }
        }
        if (any)
            reorder();
    }

    // Empty slots at the end of every class go.
    void cutTrailing()
    {
        for (const ClassInfo *cls : classesByDateIdentifier()) {
            const QList<int> own = m_byClass.value(cls->classFcc);
            // Walking back from the last slot, empty slots are removed until an occupied one; a
            // class with no placed ride loses every slot.
            for (qsizetype j = own.size() - 1; j >= 0 && !m_p.allSlots[own[j]].occupied(); --j)
                m_p.allSlots[own[j]].removed = true;
        }
        reorder();
    }

    Proposal m_p;
    Prompts &m_prompts;
    Progress m_progress;
    QHash<qint64, int> m_classIndex;
    QList<int> m_order; // live slots in date, start, class identifier order
    QList<int> m_pos;   // slot -> its place in m_order
    // Each class's live slot indexes in m_order order. Callers copy the list by value because
    // reorder() rebuilds it.
    QHash<qint64, QList<int>> m_byClass;
    qint64 m_nextSlotFcc = 1;
    qint64 m_window = 0; // seconds
};

} // namespace

QList<Slot> Proposal::slotsOfArena(const QString &arena) const
{
    QList<Slot> out;
    for (const Slot &s : allSlots)
        if (!s.removed && s.arenaName == arena)
            out << s;
    // The stable sort keeps creation order for slots at the same moment.
    std::stable_sort(out.begin(), out.end(), [](const Slot &a, const Slot &b) { return a.at < b.at; });
    return out;
}

// Entries still to allocate but not placed, highest bridle number first, then class identifier in
// descending case-insensitive order.
QList<Entry> Proposal::unallocated() const
{
    QList<Entry> out;
    for (const Entry &e : entries)
        if (e.inToAllocate && !e.allocated)
            out << e;
    std::stable_sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) {
        if (a.bridleNumber != b.bridleNumber)
            return a.bridleNumber > b.bridleNumber;
        return compareCi(a.classId, b.classId) > 0;
    });
    return out;
}

Proposal allocate(Input input, Prompts &prompts, const Progress &progress)
{
    // Each call builds a new Allocator, so separate runs share no state.
    return Allocator(std::move(input), prompts, progress).run();
}

} // namespace rw::allocation
