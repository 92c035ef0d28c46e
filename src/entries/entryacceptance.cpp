/*
 * Checks and stores one horse-and-rider entry of a show. check runs the refusals in a fixed order
 * (horse, rider surname, rider first name, not-together number, repeated combination), shows the
 * message of the first that fails and stops there. acceptNew then reads the show, plans the marked
 * classes before the transaction so their messages and test choices come first, and in one
 * transaction adds the entry, marks rider and horse entered, reads the entry back and creates its
 * class entries. acceptChange runs the same checks with its own bridle number excluded, then
 * replaces horse and rider only when either differs.
 */
#include "entryacceptance.h"

#include "bridlenumbers.h"
#include "classentrycreation.h"
#include "datastore.h"
#include "entrywrite.h"
#include "registerrows.h"
#include "registerrules.h"
#include "showrow.h"
#include "sql.h"
#include "validation.h"

namespace rw::entryacceptance {

namespace {

// A marked class that passed its checks, waiting for the entry's number.
struct Planned {
    ClassRow cls;
    QString section;
    // Set only for choose-your-own classes, and left empty for every other class.
    std::optional<TestSelection> riderTest;
};

// Counts the show's entries with this horse and rider, leaving out ownBridleNumber. In insert mode
// that number is 0, so every existing entry counts.
bool combinationEntered(DataStore &store, int showIndex, const EntryChoice &choice, int ownBridleNumber)
{
    return sql::scalar(store.db(),
                       QStringLiteral("SELECT count(*) FROM Entries WHERE Show = ? AND Horse = ? AND Rider = ? "
                                      "AND BridleNumber <> ?"),
                       {showIndex, choice.horse, choice.rider, ownBridleNumber})
               .toInt()
        > 0;
}

// The marked classes that can be entered, each reported when it cannot.
QList<Planned> plan(DataStore &store, const QList<ClassMark> &classes, TestChooser &chooser)
{
    QList<Planned> planned;
    for (const ClassMark &mark : classes) {
        // An unmarked column is skipped without a message.
        if (!mark.enter)
            continue;
        const std::optional<ClassRow> cls = ClassRow::read(store.db(), mark.classFcc);
        // A class that cannot be read is reported and left out, and the remaining marks are still
        // planned.
        if (!cls) {
            store.prompts().error(QStringLiteral("The record for class ") + mark.identifier
                                  + QStringLiteral(" has not been not found.") + kLfCr
                                  + QStringLiteral("The Entry has not been made into the class."));
            continue;
        }
        std::optional<TestSelection> riderTest;
        // The rider's test is asked before the section is checked, so a class later refused for
        // its section has still asked for a test.
        if (classentrycreation::isChooseYourOwn(*cls))
            riderTest = classentrycreation::chooseRiderTest(store, chooser, *cls, true);
        // An empty section cell becomes a single blank, which validSection then judges like any
        // other character.
        const QString section = mark.section.isEmpty() ? QStringLiteral(" ") : mark.section;
        // A section must be exactly one character: "AB" is refused and the class is left out.
        if (section.size() != 1 || !validation::validSection(section.at(0), store.prompts())) {
            store.prompts().error(QStringLiteral("Invalid Section for Class ") + cls->identifier + kLfCr
                                  + QStringLiteral("The entry has not been made into the class."));
            continue;
        }
        // Kept in mark order, so the class entries are later made in column order.
        planned << Planned{*cls, section, riderTest};
    }
    return planned;
}

bool showHasClasses(DataStore &store, int showIndex)
{
    // Counts every class row of the show, grouping classes included.
    return sql::scalar(store.db(), QStringLiteral("SELECT count(*) FROM Classes WHERE Show = ?"), {showIndex}).toInt() > 0;
}

} // namespace

NotTogetherCheck checkNotTogether(DataStore &store, int showIndex, int value, int ownBridleNumber)
{
    // The verdict starts as Good and is only replaced when one of the tests below fails.
    NotTogetherCheck c;
    // With no entries, max() is NULL and toInt() gives 0, so highest is 0.
    c.highest = sql::scalar(store.db(), QStringLiteral("SELECT max(BridleNumber) FROM Entries WHERE Show = ?"), {showIndex})
                    .toInt();
    // The tests run in order. A value of 0 is TooSmall before it can match a default own number of
    // 0. Only an entry with a horse above 0 counts as a target. Example: highest 40 and no such
    // entry 55 gives TooBig, while entry 12 with horse 0 gives NotAnEntry.
    if (value < 1) {
        c.verdict = NotTogetherCheck::TooSmall;
    } else if (value == ownBridleNumber) {
        c.verdict = NotTogetherCheck::Itself;
    } else if (sql::scalar(store.db(),
                           QStringLiteral("SELECT count(*) FROM Entries WHERE Show = ? AND BridleNumber = ? AND Horse > 0"),
                           {showIndex, value})
                   .toInt()
               == 0) {
        c.verdict = value > c.highest ? NotTogetherCheck::TooBig : NotTogetherCheck::NotAnEntry;
    }
    return c;
}

QString notAnEntryMessage(int value)
{
    return QStringLiteral("Bridle Number %1 is not an entry of this show").arg(value);
}

QString itselfMessage()
{
    return QStringLiteral("An entry cannot be kept apart from itself");
}

std::optional<QString> notTogetherProblem(DataStore &store, int showIndex, int value, int ownBridleNumber)
{
    // 0 means no not-together number, so it is never checked; negative values reach the switch and
    // are too small.
    if (value == 0)
        return std::nullopt;
    switch (checkNotTogether(store, showIndex, value, ownBridleNumber).verdict) {
    case NotTogetherCheck::Good:
        return std::nullopt;
    case NotTogetherCheck::TooSmall:
        return QStringLiteral("Bridle Number too small");
    case NotTogetherCheck::TooBig:
        return QStringLiteral("Bridle Number too big");
    case NotTogetherCheck::NotAnEntry:
        return notAnEntryMessage(value);
    case NotTogetherCheck::Itself:
        return itselfMessage();
    }
    // Reached only for a verdict outside the enum's listed values.
    return std::nullopt;
}

Refusal check(DataStore &store, int showIndex, const EntryChoice &choice, int ownBridleNumber)
{
    Prompts &prompts = store.prompts();
    if (choice.horse <= 0) {
        prompts.error(QStringLiteral("Horse field must conatain a name"));
        return Refusal::NoHorse;
    }
    // The rider is read only for a positive index; otherwise it counts as missing, the same as an
    // empty surname.
    const std::optional<RiderRow> rider = choice.rider > 0 ? RiderRow::read(store.db(), choice.rider) : std::nullopt;
    if (!rider || rider->surname.trimmed().isEmpty()) {
        prompts.error(QStringLiteral("Rider Surname field must conatain a name"));
        return Refusal::NoRider;
    }
    if (rider->firstName.trimmed().isEmpty()) {
        prompts.error(QStringLiteral("No First name - please edit Rider record and reselect"));
        return Refusal::NoFirstName;
    }
    if (const auto problem = notTogetherProblem(store, showIndex, choice.togetherness, ownBridleNumber)) {
        prompts.error(*problem);
        return Refusal::NotTogether;
    }
    // A repeated combination is only a warning: Ok lets the entry through and any other answer
    // refuses it.
    if (combinationEntered(store, showIndex, choice, ownBridleNumber)
        && prompts.confirm(kCombinationExists, Button::Ok | Button::Cancel) != Button::Ok)
        return Refusal::CombinationExists;
    return Refusal::None;
}

Result acceptNew(DataStore &store, int showIndex, const EntryChoice &choice, const QList<ClassMark> &classes,
                 TestChooser &chooser)
{
    Result result;
    // No own bridle number, so every existing entry counts in the not-together and combination
    // checks.
    result.refusal = check(store, showIndex, choice);
    if (result.refusal != Refusal::None)
        return result;
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    if (!show) {
        store.prompts().error(QStringLiteral("Show number %1 not found").arg(showIndex));
        // The refusal stays None, but the outcome keeps the Result default, Refused.
        return result;
    }
    const bool hasClasses = showHasClasses(store, showIndex);
    // With no classes in the show, the marks are not looked at and no test is asked.
    const QList<Planned> planned = hasClasses ? plan(store, classes, chooser) : QList<Planned>{};

    result.outcome = rowrules::inTransaction(store, [&] {
        // Cleared at the start of the body, so the list holds only FCCs made by this run of it.
        result.classEntries.clear();
        Outcome added = Outcome::Failed;
        const QVariantMap values{{QStringLiteral("Horse"), choice.horse},
                                 {QStringLiteral("Rider"), choice.rider},
                                 {QStringLiteral("Timing"), choice.timing},
                                 {QStringLiteral("Lorry"), choice.lorry},
                                 {QStringLiteral("Togetherness"),
                                  choice.togetherness == 0 ? QVariant() : QVariant(choice.togetherness)}};
        // addEntry reports through added. Any result other than Done ends the body with that
        // outcome.
        result.bridleNumber = bridlenumbers::addEntry(store, showIndex, values, &added);
        if (added != Outcome::Done)
            return added;
        registerrules::markEntered(store, choice.rider, choice.horse, show->startDate);
        // The new row is read back so that create gets the full entry under its new bridle number.
        const std::optional<ShowEntry> entry = ShowEntry::read(store.db(), showIndex, *result.bridleNumber);
        if (!entry) {
            store.prompts().error(QStringLiteral("New entry just input has not been not found"));
            return Outcome::Failed;
        }
        for (const Planned &p : planned) {
            Outcome made = Outcome::Failed;
            const auto fcc = classentrycreation::create(store, *entry, p.cls, p.section, p.riderTest, &made);
            // Only Failed stops the whole entry. Other outcomes go on to the next class, and a
            // class without an FCC adds nothing to the list.
            if (made == Outcome::Failed)
                return made;
            if (fcc)
                result.classEntries << *fcc;
        }
        return Outcome::Done;
    });
    // Without Done the caller gets no bridle number. The no-classes note is shown only after a
    // stored entry.
    if (result.outcome != Outcome::Done)
        result.bridleNumber.reset();
    else if (!hasClasses)
        store.prompts().information(QStringLiteral("No Classes found - Entry not allocated to any class"));
    return result;
}

Result acceptChange(DataStore &store, int showIndex, int bridleNumber, const EntryChoice &choice)
{
    Result result;
    // The entry's own bridle number is excluded, so keeping the same horse and rider is not a
    // repeat, and the entry is not its own not-together target.
    result.refusal = check(store, showIndex, choice, bridleNumber);
    if (result.refusal != Refusal::None)
        return result;
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    const std::optional<EntryRow> before = EntryRow::read(store.db(), showIndex, bridleNumber);
    // A missing show and a missing entry give the same message.
    if (!show || !before) {
        store.prompts().error(QStringLiteral("Entry %1 not found").arg(bridleNumber));
        return result;
    }
    result.outcome = rowrules::inTransaction(store, [&] {
        // Horse and rider are rewritten only when one of them differs, but markEntered runs every
        // time. Timing, lorry and togetherness are not written here.
        if (before->horse != choice.horse || before->rider != choice.rider)
            entrywrite::changeHorseRider(store, showIndex, bridleNumber, choice.horse, choice.rider);
        registerrules::markEntered(store, choice.rider, choice.horse, show->startDate);
        return Outcome::Done;
    });
    if (result.outcome == Outcome::Done)
        result.bridleNumber = bridleNumber;
    return result;
}

} // namespace rw::entryacceptance
