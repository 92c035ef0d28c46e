/*
 * Converts a dressage show into an event by making a show-jumping class and a cross-country class
 * for each dressage class, with one entry in each for every rider. plan runs every check and works
 * out all start times through phaseTimes before any row is written. generate then updates the
 * show's start time, inserts all companion classes and adds the companion entries inside one
 * transaction under rowrules::guarded. deleteCompanions removes companion classes, found by
 * identifier, so the conversion can run again, and checkShow is the gate before the window opens.
 */
#include "eventconversion.h"

#include "classentryrow.h"
#include "classrow.h"
#include "classwrite.h"
#include "datastore.h"
#include "entryrules.h"
#include "deletions.h"
#include "formats.h"
#include "rowdefaults.h"
#include "rowkinds.h"
#include "sessionstate.h"
#include "showrow.h"
#include "showwrite.h"

#include <QSet>
#include <algorithm>

namespace rw::eventconversion {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kMaxDressageClasses = 9;

// An invalid time counts as midnight, 0 seconds.
int secondsOf(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
}

// QTime::addSecs wraps past midnight, so a value outside one day would turn into a wrong time of
// day; withinDay rejects such values in plan before this is used for writing.
QTime timeOf(int seconds)
{
    return QTime(0, 0).addSecs(seconds);
}

// The later of two times; when they are equal the second is taken.
int later(int first, int second)
{
    return first > second ? first : second;
}

// Rows of a dressage class that get no companion entries: breaks, withdrawn
// and empty slots.
bool isRider(const ClassEntryRow &e)
{
    if (e.riderSurname == QLatin1String("Break") || e.riderSurname == QLatin1String("Bridle Number"))
        return false;
    if (e.riderFirstName == QLatin1String("Lunch") || e.riderFirstName == QLatin1String("Tea"))
        return false;
    return rowkinds::isCompetitor(e.horseName, e.riderIndex, e.horseIndex);
}

// Riders are ordered by start time, with ties broken by bridle number; an unset start time sorts
// as midnight and comes first. This order fixes the index k that pairs each rider with sjStarts[k]
// and xcStarts[k].
QList<ClassEntryRow> ridersInStartOrder(const DataStore &store, qint64 classFcc)
{
    QList<ClassEntryRow> rows = ClassEntryRow::ofClass(store.db(), classFcc);
    rows.removeIf([](const ClassEntryRow &e) { return !isRider(e); });
    std::stable_sort(rows.begin(), rows.end(), [](const ClassEntryRow &a, const ClassEntryRow &b) {
        const int ta = secondsOf(a.startTime), tb = secondsOf(b.startTime);
        return ta != tb ? ta < tb : a.bridleNumber < b.bridleNumber;
    });
    return rows;
}

// Sorting by ClassFCC keeps the order of checks, plans and inserted classes the same from run to
// run.
QList<ClassRow> classesByKey(const DataStore &store, qint64 showIndex)
{
    QList<ClassRow> classes = ClassRow::ofShow(store.db(), showIndex);
    std::sort(classes.begin(), classes.end(),
              [](const ClassRow &a, const ClassRow &b) { return a.classFcc < b.classFcc; });
    return classes;
}

// One dressage class with everything its companions need, worked out
// before anything is written.
struct Plan {
    ClassRow dressage;
    QString suffix; // the second character of the identifier
    QList<ClassEntryRow> riders;
    // Filled in plan's third pass, with one start per rider in riders.
    PhaseTimes times;
};

// Builds the new class row on top of the defaults for the show's date. For dressage class 31
// (suffix 1) with jumping true, this gives identifier S1, description "SJ Class 1", the
// show-jumping arena and interval, and the planned class start.
QVariantMap companionClass(const DataStore &store, const ShowRow &show, const Plan &plan, bool jumping,
                           const Settings &s)
{
    QVariantMap row = rowdefaults::newClass(store.state().preferences, show.startDate);
    row.insert(QStringLiteral("Identifier"), (jumping ? QStringLiteral("S") : QStringLiteral("X")) + plan.suffix);
    row.insert(QStringLiteral("Date"), formats::isoDate(show.startDate));
    row.insert(QStringLiteral("Show"), show.showIndex);
    row.insert(QStringLiteral("ArenaName"), jumping ? s.sjArena : s.xcArena);
    row.insert(QStringLiteral("TestLength"), jumping ? s.sjInterval : s.xcInterval);
    row.insert(QStringLiteral("Description"),
               (jumping ? QStringLiteral("SJ Class ") : QStringLiteral("XC Class ")) + plan.suffix);
    row.insert(QStringLiteral("JudgingTime"), 0);
    row.insert(QStringLiteral("SectionDefault"), plan.dressage.sectionDefault);
    row.insert(QStringLiteral("QuillbrookeGroupID"), QStringLiteral("00"));
    row.insert(QStringLiteral("StartTime"),
               formats::timeWithSeconds(timeOf(jumping ? plan.times.sjClassStart : plan.times.xcClassStart)));
    return row;
}

// Copies the rider's section, numbers and names from the dressage entry. RunningSeq is the bridle
// number times 100, so bridle 12 gets 1200, and Duration is the interval in minutes.
QVariantMap companionEntry(const ShowRow &show, const ClassEntryRow &e, qint64 classFcc, int start, int interval,
                           const QString &arena)
{
    QVariantMap row{
        {QStringLiteral("Show"), show.showIndex},
        {QStringLiteral("ClassFCC"), classFcc},
        {QStringLiteral("BridleNumber"), e.bridleNumber},
        {QStringLiteral("Section"), e.section},
        {QStringLiteral("Info"), e.info},
        {QStringLiteral("Timing"), e.timing},
        {QStringLiteral("Lorry"), e.lorry},
        {QStringLiteral("HorseIndex"), e.horseIndex},
        {QStringLiteral("RiderIndex"), e.riderIndex},
        {QStringLiteral("StartTime"), formats::timeWithSeconds(timeOf(start))},
        {QStringLiteral("Duration"), interval},
        {QStringLiteral("RunningSeq"), e.bridleNumber * 100},
        {QStringLiteral("ArenaName"), arena},
        {QStringLiteral("Date"), formats::isoDate(show.startDate)},
        // The names and numbers as the dressage entry copied them.
        {QStringLiteral("HorseName"), e.horseName},
        {QStringLiteral("RiderSurname"), e.riderSurname},
        {QStringLiteral("RiderFirstName"), e.riderFirstName},
        {QStringLiteral("RiderBDNumber"), e.riderBDNumber},
        {QStringLiteral("HorseBDNumber"), e.horseBDNumber},
        {QStringLiteral("TBNumber"), e.tbNumber},
        {QStringLiteral("RCNumber"), e.rcNumber},
        {QStringLiteral("PassportNumber"), e.passportNumber},
    };
    // Togetherness is written only when positive; otherwise the key is absent from the row.
    if (e.togetherness > 0)
        row.insert(QStringLiteral("Togetherness"), e.togetherness);
    return row;
}

bool withinDay(const PhaseTimes &t)
{
    // Every computed time must lie in [0, 86400) seconds. A large Entries count can push the class
    // start below zero: a last start at 300 s lasting 6 minutes, a 30-minute gap and 30 entries at
    // 2 minutes give 300 + 360 + 1800 - 3600 = -1140.
    const auto inside = [](int s) { return s >= 0 && s < kSecondsPerDay; };
    return inside(t.sjClassStart) && inside(t.xcClassStart) && std::all_of(t.sjStarts.cbegin(), t.sjStarts.cend(), inside)
        && std::all_of(t.xcStarts.cbegin(), t.xcStarts.cend(), inside);
}

// Every check of a generation, before anything is written. Refused with
// its message, or the plans of the show's dressage classes.
std::optional<QList<Plan>> plan(DataStore &store, const ShowRow &show, const Settings &s)
{
    Prompts &prompts = store.prompts();
    QList<Plan> plans;
    // First pass: every class must be a dressage class, and a tenth class stops the plan with the
    // more-than-nine message.
    for (const ClassRow &c : classesByKey(store, show.showIndex)) {
        if (!isDressageIdentifier(c.identifier)) {
            prompts.error(kNonDressageClass);
            return std::nullopt;
        }
        if (plans.size() == kMaxDressageClasses) {
            prompts.information(kMoreThanNine);
            return std::nullopt;
        }
        // The suffix is the identifier's second character, and it is empty for identifiers shorter
        // than two characters.
        plans.append(Plan{c, c.identifier.mid(1, 1), {}, {}});
    }

    // Second pass: each suffix must give S and X identifiers that neither exist on the show's date
    // nor are made twice in this run. Classes 11 and 21 both have suffix 1, so the second S1 is
    // refused.
    QSet<QString> made;
    for (const Plan &p : plans) {
        if (p.suffix.isEmpty()) {
            prompts.error(QStringLiteral("Class ") + p.dressage.identifier
                          + QStringLiteral(" needs a second character to name its Show Jumping and Cross Country classes"));
            return std::nullopt;
        }
        for (const QString &letter : {QStringLiteral("S"), QStringLiteral("X")}) {
            const QString id = letter + p.suffix;
            if (made.contains(id.toUpper()) || ClassRow::readByDateIdentifier(store.db(), show.startDate, id)) {
                prompts.error(companionClashMessage(id, show.startDate));
                return std::nullopt;
            }
            made.insert(id.toUpper());
        }
    }

    // Third pass: read the riders, turn them into starts in the same order, and compute the times
    // from the class's own start time, or from the settings' dressage start when that is invalid.
    for (Plan &p : plans) {
        p.riders = ridersInStartOrder(store, p.dressage.classFcc);
        QList<DressageStart> starts;
        for (const ClassEntryRow &e : p.riders)
            starts.append({secondsOf(e.startTime), e.duration});
        const int classStart = secondsOf(p.dressage.startTime.isValid() ? p.dressage.startTime : s.dressageStart);
        p.times = phaseTimes(starts, int(p.dressage.entries), classStart, s);
        if (!withinDay(p.times)) {
            prompts.error(QStringLiteral("The Show Jumping and Cross Country times of Class ") + p.dressage.identifier
                          + QStringLiteral(" would run outside the day"));
            return std::nullopt;
        }
    }
    return plans;
}

} // namespace

bool isDressageIdentifier(const QString &identifier)
{
    // Only the ASCII digits 0 to 9 pass, so a letter anywhere, as in 3A, fails.
    return std::all_of(identifier.cbegin(), identifier.cend(),
                       [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
}

bool isCompanionIdentifier(const QString &identifier)
{
    // The identifier must be exactly two characters, an upper-case S or X followed by an ASCII
    // digit: S1 and X9 match, while s1, SA and S10 do not.
    return identifier.size() == 2
        && (identifier.at(0) == QLatin1Char('S') || identifier.at(0) == QLatin1Char('X'))
        && identifier.at(1) >= QLatin1Char('0') && identifier.at(1) <= QLatin1Char('9');
}

Settings defaultSettings(const DataStore &store, qint64 showIndex)
{
    Settings s;
    // When the show cannot be read, dressageStart stays an invalid QTime.
    if (const auto show = ShowRow::read(store.db(), showIndex))
        s.dressageStart = show->startTime;
    return s;
}

PhaseTimes phaseTimes(const QList<DressageStart> &starts, int entriesCounter, int classStart, const Settings &s)
{
    PhaseTimes t;
    // The settings are in minutes; everything below is in seconds.
    const int sjGap = s.sjGap * 60, xcGap = s.xcGap * 60, sji = s.sjInterval * 60, xci = s.xcInterval * 60;
    if (starts.isEmpty()) {
        t.sjClassStart = classStart + sjGap;
    } else {
        const DressageStart &last = starts.last();
        // The class start is placed so that Entries intervals after it land on the end of the last
        // dressage test plus the gap. Withdrawn slots counted in Entries move it earlier.
        t.sjClassStart = last.start + last.duration * 60 + sjGap - sji * entriesCounter;
    }
    t.xcClassStart = t.sjClassStart + xcGap;
    // Seeding the previous start one interval before the class start means the first rider can
    // start no earlier than the class start.
    int previousSj = t.sjClassStart - sji;
    int previousXc = t.xcClassStart - xci;
    for (const DressageStart &d : starts) {
        // Each rider starts at the later of their dressage start plus the gap and one interval
        // after the previous rider. Take starts at 35280, 35640 and 36000 s lasting 6 minutes,
        // Entries 3 and the default settings: the class starts at 37800, the SJ starts are 37800,
        // 37920 and 38040, and the XC starts are 39600, 39720 and 39840.
        const int sj = later(d.start + sjGap, previousSj + sji);
        const int xc = later(sj + xcGap, previousXc + xci);
        t.sjStarts.append(sj);
        t.xcStarts.append(xc);
        previousSj = sj;
        previousXc = xc;
    }
    return t;
}

QString startQuestion()
{
    return QStringLiteral("This process will add Show Jumping and Cross Country") + kLfCr
        + QStringLiteral("Classes to a Show. It must only be run after all Dressage Entries") + kLfCr
        + QStringLiteral("have been entered and preferably start times created") + kLfCr + kLfCr
        + QStringLiteral("It will delete any existing Show Jumping and Cross Country times.") + kLfCr + kLfCr
        + QStringLiteral("Are you sure you wish to continue?");
}

QString tooManyClassesMessage(int count)
{
    return QStringLiteral("This show has ") + QString::number(count) + QStringLiteral(" classes.") + kLfCr
        + QStringLiteral("An Event show cannot have more than 9 classes");
}

QString companionClashMessage(const QString &identifier, const QDate &date)
{
    return QStringLiteral("Class ") + identifier + QStringLiteral(" dated ") + formats::date(date)
        + QStringLiteral(" already exists or is made twice");
}

QString createdMessage()
{
    return QStringLiteral("ShowJumping and Cross Country classes created") + kLfCr + kLfCr
        + QStringLiteral("To allocate start times to all entries please run") + kLfCr
        + QStringLiteral("Manage Start Times from the Show Menu");
}

QList<ClassRow> companionClasses(const DataStore &store, qint64 showIndex)
{
    QList<ClassRow> classes = classesByKey(store, showIndex);
    classes.removeIf([](const ClassRow &c) { return !isCompanionIdentifier(c.identifier); });
    return classes;
}

Outcome checkShow(DataStore &store, qint64 showIndex)
{
    const QList<ClassRow> classes = ClassRow::ofShow(store.db(), showIndex);
    const auto dressage = std::count_if(classes.cbegin(), classes.cend(),
                                        [](const ClassRow &c) { return isDressageIdentifier(c.identifier); });
    // Only digit-only classes count toward the limit; a show with no classes counts 0 and falls
    // through to the no-classes message.
    if (dressage > kMaxDressageClasses) {
        store.prompts().error(tooManyClassesMessage(int(dressage)));
        return Outcome::Refused;
    }
    if (classes.isEmpty()) {
        store.prompts().information(kNoClasses);
        return Outcome::Refused;
    }
    return Outcome::Done;
}

Outcome deleteCompanions(DataStore &store, qint64 showIndex)
{
    return rowrules::inTransaction(store, [&] {
        // The class-deletion Yes to All switch is turned on for this scope, so the deletions in
        // the loop run without asking.
        ScopedSwitch yesToAll(store.state().classDeleteYesToAll, true);
        for (const ClassRow &c : companionClasses(store, showIndex)) {
            // The first outcome other than Done stops the loop and is returned from the
            // transaction.
            if (const Outcome o = deletions::deleteClass(store, c.classFcc); o != Outcome::Done)
                return o;
        }
        return Outcome::Done;
    });
}

Outcome generate(DataStore &store, qint64 showIndex, const Settings &settings)
{
    return rowrules::guarded(store, [&] {
        const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
        if (!show)
            return Outcome::Refused;
        // Planning runs before the transaction, so a refused check writes nothing.
        const std::optional<QList<Plan>> plans = plan(store, *show, settings);
        if (!plans)
            return Outcome::Refused;
        return rowrules::inTransaction(store, [&] {
            // The show's start time is set to the window's dressage start before any class is
            // made.
            showwrite::updateShow(store, int(showIndex),
                                  {{QStringLiteral("StartTime"), formats::timeWithSeconds(settings.dressageStart)}});
            struct Made {
                qint64 sj = 0;
                qint64 xc = 0;
            };
            // All classes are inserted first, so made[i] holds the SJ and XC keys for plans[i]
            // when the entries are added.
            QList<Made> made;
            for (const Plan &p : *plans)
                made.append({classwrite::insertClass(store, companionClass(store, *show, p, true, settings)),
                             classwrite::insertClass(store, companionClass(store, *show, p, false, settings))});
            for (qsizetype i = 0; i < plans->size(); ++i) {
                const Plan &p = plans->at(i);
                for (qsizetype k = 0; k < p.riders.size(); ++k) {
                    const ClassEntryRow &e = p.riders.at(k);
                    Outcome o = Outcome::Done;
                    entryrules::addClassEntry(store,
                                              companionEntry(*show, e, made.at(i).sj, p.times.sjStarts.at(k),
                                                             settings.sjInterval, settings.sjArena),
                                              &o);
                    // The cross-country entry is attempted only after the show-jumping entry
                    // succeeds, and the first failure returns its outcome from the transaction
                    // lambda.
                    if (o == Outcome::Done)
                        entryrules::addClassEntry(store,
                                                  companionEntry(*show, e, made.at(i).xc, p.times.xcStarts.at(k),
                                                                 settings.xcInterval, settings.xcArena),
                                                  &o);
                    if (o != Outcome::Done)
                        return o;
                }
            }
            return Outcome::Done;
        });
    });
}

} // namespace rw::eventconversion
