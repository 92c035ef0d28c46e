/*
 * Validates and saves the "Accept New Show" form. The field table pairs each NewShowField with its
 * texts and input kind. startingValues fills the form from the preferences, keyTyped and leaving
 * vet keys and blank boxes during editing, and quillbrookeFormatChanged keeps the two Quillbrooke
 * boxes in step with the Y/N choice. accept runs its checks in a fixed order through Checks, which
 * keeps only the first failure. Then, in one transaction, it rejects clashing dates and inserts
 * the show, its numbered classes and one grouping class per Quillbrooke group.
 */
#include "newshow.h"

#include "classwrite.h"
#include "datastore.h"
#include "formats.h"
#include "preferences.h"
#include "rowdefaults.h"
#include "showdays.h"
#include "showwrite.h"
#include "sql.h"
#include "validation.h"

namespace rw::newshow {

namespace {

using F = NewShowField;
using K = forms::FieldKind;


// Minutes appear in their boxes as plain decimal text with no unit, so 45 becomes "45".
QString minutesText(int minutes)
{
    return QString::number(minutes);
}

// One check of "Accept New Show": the first failure is kept.
class Checks {
public:
    // Holds references to the caller's Prompts and AcceptResult, so both must outlive it; fail
    // writes the failed field straight into the result.
    Checks(Prompts &prompts, AcceptResult &result) : m_prompts(prompts), m_result(result) {}

    bool failed() const { return m_failed; }

    void fail(F field, const QString &message)
    {
        // Once a check has failed, later failures are silent: the user sees one message, and
        // failedField names the first bad box.
        if (m_failed)
            return;
        m_prompts.error(message);
        m_result.failedField = field;
        m_failed = true;
    }

    // A whole number no greater than `maximum` (-1: no maximum).
    std::optional<int> value(const NewShowInput &input, F field, const QString &emptyMessage, int maximum = -1,
                             const QString &tooBigMessage = {})
    {
        // After a failure, every check returns nothing without reading its box, so later optionals
        // stay empty; accept returns before using any of them.
        if (m_failed)
            return std::nullopt;
        const auto v = validation::typedWholeNumber(input.text(field));
        if (!v) {
            fail(field, emptyMessage);
            return std::nullopt;
        }
        // Class Interval "75" with maximum 59 fails with the too-big message, while "59" passes.
        // Lower limits such as "at least 1" are left to the caller.
        if (maximum >= 0 && *v > maximum) {
            fail(field, tooBigMessage);
            return std::nullopt;
        }
        return v;
    }

    std::optional<QTime> time(const NewShowInput &input, F field, const QString &emptyMessage)
    {
        if (m_failed)
            return std::nullopt;
        const QString text = input.text(field);
        // A masked time box with nothing typed counts as blank and gets the field's own message;
        // text that is present but unparseable gets the general time message.
        if (formats::isBlankMasked(text)) {
            fail(field, emptyMessage);
            return std::nullopt;
        }
        const auto t = formats::parseTime(text);
        if (!t)
            fail(field, QStringLiteral("Time entered is not valid"));
        // On a parse failure t is empty, so the caller gets nothing back after fail has run.
        return t;
    }

private:
    Prompts &m_prompts;
    AcceptResult &m_result;
    bool m_failed = false;
};

// Builds an ordinary class row for a new show. Preference defaults for today are overridden by the
// show's start date, test length, judging time and default section, the first preference arena,
// and zero Quillbrooke, entry and starter values.
QVariantMap classRow(DataStore &store, const QVariantMap &show, int showIndex, const QString &identifier)
{
    QVariantMap row = rowdefaults::newClass(store.preferences(), store.clock().today());
    row.insert(QStringLiteral("Show"), showIndex);
    // The show map is the one accept is about to insert, so StartDate here is the ISO text already
    // written into it.
    row.insert(QStringLiteral("Date"), show.value(QStringLiteral("StartDate")));
    row.insert(QStringLiteral("Identifier"), identifier);
    row.insert(QStringLiteral("TestLength"), show.value(QStringLiteral("TestLength")));
    row.insert(QStringLiteral("JudgingTime"), show.value(QStringLiteral("JudgingTime")));
    row.insert(QStringLiteral("Code"), QString(QLatin1String("")));
    row.insert(QStringLiteral("ArenaName"), store.preferences().firstArena());
    row.insert(QStringLiteral("QuillbrookeGroup"), QStringLiteral("N"));
    row.insert(QStringLiteral("QuillbrookeGroupFCC"), 0);
    row.insert(QStringLiteral("QuillbrookeGroupID"), QStringLiteral("00"));
    row.insert(QStringLiteral("SectionDefault"), show.value(QStringLiteral("SectionDefault")));
    row.insert(QStringLiteral("Entries"), 0);
    row.insert(QStringLiteral("Starters"), 0);
    return row;
}

} // namespace

namespace {

const forms::FieldTable<NewShowField> &table()
{
    // Built once on first use. fields(), info(), keyTyped and leaving all read field kinds and
    // names from this table.
    static const forms::FieldTable<NewShowField> all{QStringLiteral("Shows"), {
        {F::StartDate, "Start Date", "StartDate", K::Date, "EditStartDate"},
        {F::Name, "Name of Show", "Name", K::Text, "EditName"},
        {F::Days, "Number of Days", "Days", K::Number, "EditDays"},
        {F::Venue, "Venue", "Location", K::Text, "EditVenue"},
        {F::Sponsor, "Show Sponser", "Sponser", K::Text, "EditSponser"},
        {F::Classes, "Number of Classes", "Classes", K::Number, "EditClasses"},
        {F::Interval, "Class Interval", "Interval", K::Number, "EditClassInterval"},
        {F::StartTime, "Start Time", "StartTime", K::Time, "EditStartTime"},
        {F::FinishTime, "Finish Time", "FinishTime", K::Time, "EditFinishTime"},
        {F::TestLength, "Test Length", "TestLength", K::Number, "EditTestLength"},
        {F::JudgingTime, "Judging Time", "JudgingTime", K::Number, "EditJudgingTime"},
        {F::HorseConflict, "Horse Conflict", "HorseConflict", K::Number, "EditHorseConflict"},
        {F::RiderConflict, "Rider Conflict", "RiderConflict", K::Number, "EditRiderConflict"},
        {F::BridleNumberConflict, "Bridle No. Conflict", "BridleNumberConflict", K::Number, "EditBridleNumberConflict"},
        {F::LastBridleNumber, "Last Bridle Number Used", "LastBridleNumber", K::Number, "EditLastBridleNumber"},
        {F::TeaBreak, "Tea Break", "TeaBreak", K::Number, "EditTeaBreak"},
        {F::LunchBreak, "Lunch Break", "LunchBreak", K::Number, "EditLunchBreak"},
        {F::BridleNumberEndOfSet, "Bridle No. Set End", "BridleNumberEndOfSet", K::Number, "EditBridleNumberEndOfSet"},
        {F::DefaultSection, "Default Section", "SectionDefault", K::Section, "EditSectionDefault"},
        {F::QuillbrookeFormat, "Quillbrooke Format Show?", "QuillbrookeFormat", K::YesNo, "EditQuillbrookeFormat"},
        {F::QuillbrookeGroups, "Quillbrooke Class Groups", "QuillbrookeGroups", K::Number, "EditQuillbrookeGroups"},
        {F::QuillbrookeEntries, "Initial class entries together", "QuillbrookeEntries", K::Number,
         "EditQuillbrookeEntries"},
    }};
    return all;
}

} // namespace

const QList<forms::Field<NewShowField>> &fields()
{
    return table().all();
}

const forms::Field<NewShowField> &info(NewShowField field)
{
    return table().info(field);
}

NewShowInput startingValues(const PreferenceValues &prefs, const QDate &today)
{
    NewShowInput in;
    // The start date is a QDate kept apart from the texts, so only accept checks it.
    in.startDate = today;
    auto set = [&](F f, const QString &text) { in.texts.insert(f, text); };
    set(F::Name, QString());
    set(F::Days, QStringLiteral("1"));
    set(F::Venue, prefs.venue);
    set(F::Sponsor, QString());
    set(F::Classes, QStringLiteral("1"));
    set(F::Interval, minutesText(prefs.classInterval));
    set(F::StartTime, formats::time(prefs.showStartTime));
    set(F::FinishTime, formats::time(prefs.defaultFinishTime));
    set(F::TestLength, minutesText(prefs.testLength));
    set(F::JudgingTime, minutesText(prefs.judgingTime));
    set(F::HorseConflict, minutesText(prefs.horseConflict));
    set(F::RiderConflict, minutesText(prefs.riderConflict));
    set(F::BridleNumberConflict, minutesText(prefs.bridleNumberConflict));
    set(F::LastBridleNumber, QStringLiteral("0"));
    set(F::TeaBreak, minutesText(prefs.teaBreak));
    set(F::LunchBreak, minutesText(prefs.lunchBreak));
    set(F::BridleNumberEndOfSet, QString::number(prefs.bridleNumberEndOfSet));
    set(F::DefaultSection, prefs.defaultSectionText());
    set(F::QuillbrookeFormat, prefs.quillbrookeFormat == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    // Called last so that the group and entry boxes match the Y/N value just set.
    quillbrookeFormatChanged(in, prefs);
    return in;
}

keyrules::KeyResult keyTyped(NewShowField field, const QString &key, Prompts &prompts)
{
    // Number boxes use the " Must be numeric" suffix, time boxes take digits with no suffix, and
    // the Y/N box takes Y or N. Every other kind takes any key.
    switch (info(field).kind) {
    case K::Number:
        return keyrules::digitsOnly(key, prompts, keyrules::kMustBeNumericCapital);
    case K::Time:
        return keyrules::digitsOnly(key, prompts);
    case K::YesNo:
        return keyrules::yesOrNo(key, prompts, QStringLiteral("Quillbrooke Format must be either Y or N"));
    default:
        return {};
    }
}

bool leaving(NewShowField field, const QString &text, Prompts &prompts)
{
    const K kind = info(field).kind;
    // Only number and time boxes must be filled before the user leaves them; false reports the
    // blank box.
    if (kind != K::Number && kind != K::Time)
        return true;
    if (!formats::isBlankMasked(text))
        return true;
    prompts.error(info(field).internalName + QStringLiteral(" must contain a value"));
    return false;
}

void quillbrookeFormatChanged(NewShowInput &input, const PreferenceValues &prefs)
{
    // Turning the format on resets the boxes to one group and the preference's entry count.
    // Turning it off sets both to "0", discarding whatever was typed.
    const bool on = input.quillbrooke();
    input.texts.insert(F::QuillbrookeGroups, on ? QStringLiteral("1") : QStringLiteral("0"));
    input.texts.insert(F::QuillbrookeEntries, on ? QString::number(prefs.quillbrookeEntries) : QStringLiteral("0"));
}

AcceptResult accept(DataStore &store, const NewShowInput &input)
{
    AcceptResult result;
    Prompts &prompts = store.prompts();
    Checks c(prompts, result);

    // 1. Times and days.
    const auto startTime = c.time(input, F::StartTime, QStringLiteral("Show Start Time must have a value"));
    const auto finishTime = c.time(input, F::FinishTime, QStringLiteral("Show Finish Time must have a value"));
    const auto days = c.value(input, F::Days, QStringLiteral("Show Days must have a value"));
    // Zero or fewer days fails here; fail does nothing if a time check has already failed.
    if (days && *days < 1)
        c.fail(F::Days, showdays::kDaysAtLeastOne);

    // 2. Number of classes.
    const auto classes = c.value(input, F::Classes, QStringLiteral("Number of Classes must have a value"), 99,
                                 QStringLiteral("Number of Classes cannot be greater than 99"));
    if (classes && *classes < 1)
        c.fail(F::Classes, QStringLiteral("Number of Classes must greater than 0"));
    // No failure so far means classes holds a value from 1 to 99. Cancelling the warning returns
    // Cancelled with the Classes box marked, before any later check runs.
    if (!c.failed() && *classes > 9) {
        const Answer a = prompts.ask({MessageKind::Warning, {},
                                      QStringLiteral("Shows with more than 9 classes cannot be converted to an Event"),
                                      Button::Ok | Button::Cancel});
        if (a != Button::Ok) {
            result.outcome = Outcome::Cancelled;
            result.failedField = F::Classes;
            return result;
        }
    }

    // 3. Class timing.
    const auto interval = c.value(input, F::Interval, QStringLiteral("Class Interval must have a value"), 59,
                                  QStringLiteral("Class Interval must be 59 or less"));
    const auto judging = c.value(input, F::JudgingTime, QStringLiteral("Judging Time must have a value"), 59,
                                 QStringLiteral("Judging Time must be 59 or less"));
    const auto testLength = c.value(input, F::TestLength, QStringLiteral("Default Test Length must have a value"), 59,
                                    QStringLiteral("Test Length must be 59 or less"));

    // 4. Bridle numbers.
    const auto endOfSet = c.value(input, F::BridleNumberEndOfSet,
                                  QStringLiteral("Bridle Number End Of Set must have a value"), 999,
                                  QStringLiteral("Bridle Number End Of Set must be 999 or less"));
    std::optional<int> lastBridle;
    // When the end of set is missing or too big the checks have already failed, so the last bridle
    // number is left unchecked. Its maximum is the end of set: end 200 and last 250 fails with
    // "must be 200 or less".
    if (endOfSet)
        lastBridle = c.value(input, F::LastBridleNumber, QStringLiteral("Last Bridle Number Used must have a value"),
                             *endOfSet,
                             QStringLiteral("Last Bridle Number Used must be ") + QString::number(*endOfSet)
                                 + QStringLiteral(" or less"));

    // 5. Conflicts.
    const auto horse = c.value(input, F::HorseConflict, QStringLiteral("Default Horse Conflict must have a value"), 59,
                               QStringLiteral("Horse Conflict must be 59 or less"));
    const auto rider = c.value(input, F::RiderConflict, QStringLiteral("Default Rider conflict must have a value"), 59,
                               QStringLiteral("Rider Conflict must be 59 or less"));
    const auto bridle = c.value(input, F::BridleNumberConflict,
                                QStringLiteral("Default Bridle Number Conflict must have a value"), 59,
                                QStringLiteral("Bridle Number Conflict must be 59 or less"));

    // 6. Breaks.
    const auto tea = c.value(input, F::TeaBreak, QStringLiteral("Default Tea Break must have a value"), 500,
                             QStringLiteral("Tea Break must be 500 or less"));
    const auto lunch = c.value(input, F::LunchBreak, QStringLiteral("Default Lunch Break must have a value"), 500,
                               QStringLiteral("Lunch Break must be 500 or less"));

    // 7. Quillbrooke numbers.
    int groups = 0;
    int together = 0;
    // Checked only when the format is on. Both numbers must be 1 to 9, and if both are bad only
    // the groups message shows.
    if (!c.failed() && input.quillbrooke()) {
        const auto g = validation::typedWholeNumber(input.text(F::QuillbrookeGroups));
        if (!g || *g < 1 || *g > 9)
            c.fail(F::QuillbrookeGroups, QStringLiteral("Quillbrooke Groups must between 1 and 9"));
        const auto e = validation::typedWholeNumber(input.text(F::QuillbrookeEntries));
        if (!e || *e < 1 || *e > 9)
            c.fail(F::QuillbrookeEntries, QStringLiteral("Quillbrooke Entries must between 1 and 9"));
        // groups and together stay 0 when the format is off, so no grouping classes are made
        // below.
        if (!c.failed()) {
            groups = *g;
            together = *e;
        }
    }
    // Past this point no check failed, so every optional read below holds a value.
    if (c.failed())
        return result;

    // The date is checked only after every box, so a bad date is reported last.
    if (!input.startDate.isValid()) {
        c.fail(F::StartDate, QStringLiteral("Date entered is not valid"));
        return result;
    }

    const QSqlDatabase db = store.db();
    result.outcome = rowrules::inTransaction(store, [&] {
        // 8. No day of the new show may belong to another show.
        const QDate last = showdays::lastDay(input.startDate, *days);
        if (const auto clash = showdays::firstClash(db, input.startDate, last)) {
            c.fail(F::StartDate, QStringLiteral("Error - ") + showdays::clashMessage(*clash));
            return Outcome::Refused;
        }

        // 9. The show.
        QVariantMap show = rowdefaults::newShow(store.preferences());
        // Dates and times are stored as ISO text produced by formats.
        show.insert(QStringLiteral("StartDate"), formats::isoDate(input.startDate));
        show.insert(QStringLiteral("Name"), input.text(F::Name));
        show.insert(QStringLiteral("Days"), *days);
        show.insert(QStringLiteral("Location"), input.text(F::Venue));
        show.insert(QStringLiteral("Sponser"), input.text(F::Sponsor));
        show.insert(QStringLiteral("Classes"), *classes);
        show.insert(QStringLiteral("Interval"), *interval);
        show.insert(QStringLiteral("StartTime"), formats::isoTime(*startTime));
        show.insert(QStringLiteral("FinishTime"), formats::isoTime(*finishTime));
        show.insert(QStringLiteral("TestLength"), *testLength);
        show.insert(QStringLiteral("JudgingTime"), *judging);
        show.insert(QStringLiteral("HorseConflict"), *horse);
        show.insert(QStringLiteral("RiderConflict"), *rider);
        show.insert(QStringLiteral("BridleNumberConflict"), *bridle);
        show.insert(QStringLiteral("LastBridleNumber"), *lastBridle);
        show.insert(QStringLiteral("TeaBreak"), *tea);
        show.insert(QStringLiteral("LunchBreak"), *lunch);
        show.insert(QStringLiteral("BridleNumberEndOfSet"), *endOfSet);
        show.insert(QStringLiteral("SectionDefault"), input.text(F::DefaultSection).trimmed());
        // With the format off, the Quillbrooke columns keep whatever rowdefaults::newShow gave.
        if (input.quillbrooke()) {
            show.insert(QStringLiteral("QuillbrookeFormat"), QStringLiteral("Y"));
            show.insert(QStringLiteral("QuillbrookeGroups"), groups);
            show.insert(QStringLiteral("QuillbrookeEntries"), together);
        }
        // The ShowIndex returned here keys every class inserted below.
        const int showIndex = showwrite::insertShow(store, show);

        // 10. Its classes, all on the first day; the schedule moves them.
        for (int j = 1; j <= *classes; ++j)
            classwrite::insertClass(store,
                                    classRow(store, show, showIndex, QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'))));

        // 11. One grouping class per group.
        for (int k = 1; k <= groups; ++k) {
            // Grouping classes "H1" to "Hk" follow the numbered classes "01" upward; 3 classes and
            // 2 groups make 01, 02, 03, H1 and H2.
            QVariantMap row = classRow(store, show, showIndex, QStringLiteral("H") + QString::number(k));
            row.insert(QStringLiteral("Sponser"), QStringLiteral("Dummy class for grouping only"));
            row.insert(QStringLiteral("Description"), QStringLiteral("Quillbrooke Grouping Class"));
            row.insert(QStringLiteral("QuillbrookeGroup"), QStringLiteral("Y"));
            classwrite::insertClass(store, row);
        }
        // showIndex is set only when everything was inserted; a refusal leaves it as constructed.
        result.showIndex = showIndex;
        return Outcome::Done;
    });
    return result;
}

} // namespace rw::newshow
