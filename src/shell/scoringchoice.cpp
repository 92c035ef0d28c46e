/*
 * Lets the user choose a class and test to score and gathers what its score sheet needs. run calls
 * pickerRows to list the qualifying classes and hands them to the picker view with chooseRow as
 * the rule for the row settled on. It then builds the ScoringContext with contextFor. Each step
 * returns nothing after telling the user why, and run stops there. Choose-your-own classes give
 * one row per requested test, read from their entries' Lorry field.
 */
#include "scoringchoice.h"

#include "classentryrow.h"
#include "datastore.h"
#include "formats.h"
#include "openscoresheets.h"
#include "rowkinds.h"
#include "shellstate.h"
#include "sql.h"
#include "testlibrary.h"

#include <algorithm>

namespace rw {

namespace {

// Help topic offered with the multiple-judges error.
constexpr int kChangeClassDetailsHelp = 6291;

// A class entry row with HorseName, RiderIndex and HorseIndex: is it a
// competitor rather than a break, a withdrawn or an empty slot?
bool isCompetitorRow(const QSqlQuery &q)
{
    return rowkinds::isCompetitor(q.value(QStringLiteral("HorseName")).toString(),
                                  q.value(QStringLiteral("RiderIndex")).toLongLong(),
                                  q.value(QStringLiteral("HorseIndex")).toLongLong());
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The text without the spaces at either end (other white space stays).
QString trimmedSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // For example, "  A\t " gives "A\t".
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// A class qualifies for scoring when it falls in the range and has a
// description other than spaces; classes of any show qualify by their date
// alone.
bool qualifies(const ClassRow &c, const ScoringRange &range)
{
    // Both ends are inclusive, so forDay admits only that date. A description of tabs alone still
    // qualifies, since only spaces are trimmed.
    return c.date >= range.from && c.date <= range.to && !trimmedSpaces(c.description).isEmpty();
}

// A choose-your-own class's entries by the test they asked for (their Lorry
// without its spaces), then bridle number.
QList<ClassEntryRow> entriesByRequestedTest(const QSqlDatabase &db, qint64 classFcc)
{
    QList<ClassEntryRow> entries = ClassEntryRow::ofClass(db, classFcc);
    // stable_sort keeps the read order of entries with equal Lorry and bridle number. Lorry is
    // compared as text, so "10" sorts before "9".
    std::stable_sort(entries.begin(), entries.end(), [](const ClassEntryRow &a, const ClassEntryRow &b) {
        const int byLorry = QString::compare(trimmedSpaces(a.lorry), trimmedSpaces(b.lorry));
        return byLorry != 0 ? byLorry < 0 : a.bridleNumber < b.bridleNumber;
    });
    return entries;
}

} // namespace

std::optional<TestWithStandard> LibraryTestReader::testWithStandard(int testNumber) const
{
    return m_library.testWithStandard(testNumber);
}

ScoringRange ScoringRange::forShow(const ChosenShow &show)
{
    // A show of 3 days starting 1 Jun gives 1 Jun to 3 Jun; lastDate treats days below 1 as 1.
    return {show.startDate, show.lastDate()};
}

ScoringRange ScoringRange::forDay(const QDate &day)
{
    return {day, day};
}

QString ScoringContext::sheetCaption() const
{
    return QStringLiteral("Class ") + classIdentifier + QStringLiteral(" - ") + description;
}

ScoringChoice::ScoringChoice(DataStore &store, const TestReader &tests, const OpenScoreSheets &openSheets)
    : m_store(store), m_tests(tests), m_openSheets(openSheets)
{
}

std::optional<QList<PickerRow>> ScoringChoice::pickerRows(const ScoringRange &range)
{
    const QSqlDatabase db = m_store.db();
    Prompts &prompts = m_store.prompts();
    // The list starts with the empty row the picker shows first, so a size of 1 later means no
    // real row was added.
    QList<PickerRow> rows{PickerRow{}};
    bool anyClass = false;
    for (const ClassRow &c : ClassRow::onDates(db, range.from, range.to)) {
        if (!qualifies(c, range))
            continue;
        anyClass = true;
        if (c.testNumber != kChooseYourOwnTestNumber) {
            rows << PickerRow{c.identifier, c.description, c.classFcc, c.testNumber};
            continue;
        }
        // Choose-your-own: one row per test asked for. The entries' Lorry holds
        // the requested test's number; the first entry (in Lorry order) of each
        // test names the row.
        bool anyEntry = false;
        // Holds the last trimmed Lorry seen. Because entries are sorted by it, each requested test
        // adds one row, named by the info of its lowest-bridle competitor.
        QString previous;
        for (const ClassEntryRow &e : entriesByRequestedTest(db, c.classFcc)) {
            if (!rowkinds::isCompetitor(e.horseName, e.riderIndex, e.horseIndex))
                continue;
            const QString lorry = e.lorry.trimmed();
            bool numeric = false;
            // Lorry " 12 " gives test 12; "abc", "" or "0" is skipped.
            const int requested = lorry.toInt(&numeric);
            if (!numeric || requested <= 0) // no test asked for
                continue;
            anyEntry = true;
            if (lorry == previous)
                continue;
            previous = lorry;
            rows << PickerRow{c.identifier, QStringLiteral("PYO Test ") + e.info, c.classFcc, requested};
        }
        // A choose-your-own class without a usable request only warns; other classes may still
        // fill the list.
        if (!anyEntry)
            prompts.warning(QStringLiteral("No entries found for PYO Class ") + c.identifier);
    }
    // anyClass is checked before the row count, so with no qualifying class only this warning is
    // shown.
    if (!anyClass) {
        prompts.warning(QStringLiteral("No classes allocated for today"));
        return std::nullopt;
    }
    // Classes qualified but added no row, which happens only when each was choose-your-own without
    // a usable request.
    if (rows.size() == 1) {
        prompts.warning(QStringLiteral("No classes available for selection") + kCrLf
                        + QStringLiteral("If your only class is Choose Your Own Test then please use the Test Open "
                                         "method for each test"));
        return std::nullopt;
    }
    return rows;
}

std::optional<PickedClass> ScoringChoice::chooseRow(const PickerRow &row)
{
    // The leading empty row picks nothing and says nothing.
    if (row.isEmpty())
        return std::nullopt;
    // A class is the same class only by its key: class "01" on another day is
    // another class, and a choose-your-own class may be open once per test.
    if (m_openSheets.isBeingScored(row.classFcc, row.testNumber)) {
        m_store.prompts().error(QStringLiteral("Class ") + row.identifier + kLfCr + row.description + kLfCr
                                + QStringLiteral("is already being scored"));
        return std::nullopt;
    }
    const std::optional<ClassRow> c = ClassRow::read(m_store.db(), row.classFcc);
    if (!c) {
        m_store.prompts().error(QStringLiteral("Multiple Classes - Failed to find Class Record"));
        return std::nullopt;
    }
    PickedClass picked;
    picked.classFcc = row.classFcc;
    picked.testNumber = row.testNumber;
    // A choose-your-own row keeps its "PYO Test" description; other classes take the stored
    // description.
    picked.description = c->testNumber == kChooseYourOwnTestNumber ? row.description : c->description;
    picked.colour = c->colour;
    return picked;
}

int ScoringChoice::blankJudgeFields(const ClassRow &c)
{
    // Judge 1's position always counts, but its surname counts only with more than one judge.
    // Judges 2 to 5 count both fields when numberOfJudges reaches them. For example, two judges,
    // with judge 1 complete and judge 2 lacking a surname, give 1.
    const int judges = c.numberOfJudges;
    int blanks = isBlank(c.judges[0].position) ? 1 : 0;
    if (judges > 1 && isBlank(c.judges[0].surname))
        ++blanks;
    for (int k = 2; k <= 5 && judges >= k; ++k) {
        const ClassJudge &j = c.judges[size_t(k - 1)];
        if (isBlank(j.position))
            ++blanks;
        if (isBlank(j.surname))
            ++blanks;
    }
    return blanks;
}

std::optional<ScoringContext> ScoringChoice::contextFor(const PickedClass &picked, const ScoringRange &range)
{
    const QSqlDatabase db = m_store.db();
    Prompts &prompts = m_store.prompts();
    const std::optional<ClassRow> found = ClassRow::read(db, picked.classFcc);
    // qualifies is applied again, so the picked class must still be in the range and have a
    // description.
    if (!found || !qualifies(*found, range)) {
        prompts.error(QStringLiteral("Class Selection - Failed to find Class Record"));
        return std::nullopt;
    }
    const ClassRow &c = *found;

    // The test comes from picked.testNumber, which for choose-your-own is the requested test.
    const std::optional<TestWithStandard> test = m_tests.testWithStandard(picked.testNumber);
    if (!test) {
        prompts.error(QStringLiteral("Class Selection - No Test allocated to this Class"));
        return std::nullopt;
    }

    ScoringContext x;
    x.organisation = test->organisation.organisation;
    x.organisationFcc = test->organisation.fcc;
    x.standard = test->standard.standard;
    x.standardVersion = test->standard.version;
    x.testIdentifier = test->test.testIdentifier;
    x.testNumber = test->test.testNumber;
    x.releaseYear = test->test.releaseYear;
    x.numberOfMovements = test->test.numberMovements;
    x.maxScore = test->test.maxScore;
    x.minutes = test->test.minutes;

    x.classIdentifier = c.identifier;
    x.classDate = c.date;
    x.classDateText = formats::date(x.classDate);
    x.show = c.show;
    x.classFcc = picked.classFcc;
    x.colour = picked.colour;
    x.numberOfJudges = c.numberOfJudges;
    // Names are joined with a space even when a part is blank.
    for (size_t k = 0; k < c.judges.size(); ++k)
        x.judges[k] = {c.judges[k].position, c.judges[k].firstName + QLatin1Char(' ') + c.judges[k].surname};
    x.description = picked.description;

    // Counters leave breaks, withdrawn and empty slots out.
    QSqlQuery entries = sql::exec(
        db, QStringLiteral("SELECT HorseName, RiderIndex, HorseIndex FROM ShowClassEntries WHERE ClassFCC = ?"),
        {picked.classFcc});
    while (entries.next()) {
        if (isCompetitorRow(entries))
            ++x.entries;
    }
    // Recorded results are matched by class date in ISO form and identifier, not by ClassFCC.
    x.scored = sql::scalar(db,
                           QStringLiteral("SELECT COUNT(*) FROM ClassRecords WHERE ClassDate = ? AND "
                                          "ClassIdentifier = ?"),
                           {formats::isoDate(c.date), x.classIdentifier})
                   .toInt();

    // The whole context is built before a blank judge field stops it. The message carries a Help
    // button for the Change Class Details topic.
    if (blankJudgeFields(c) > 0) {
        prompts.ask({MessageKind::Error, {},
                     QStringLiteral("This is a class with multiple judges") + kCrLf
                         + QStringLiteral("All judges and their positions have not been defined") + kCrLf
                         + QStringLiteral("Please correct using the Change Class Details process"),
                     Button::Ok | Button::Help, kChangeClassDetailsHelp});
        return std::nullopt;
    }
    return x;
}

std::optional<ScoringContext> ScoringChoice::run(const ScoringRange &range, ShowClassPickerView &picker)
{
    const std::optional<QList<PickerRow>> rows = pickerRows(range);
    if (!rows)
        return std::nullopt;
    const std::optional<PickedClass> picked =
        picker.pickClass(*rows, [this](const PickerRow &row) { return chooseRow(row); });
    if (!picked)
        return std::nullopt;
    return contextFor(*picked, range);
}

} // namespace rw
