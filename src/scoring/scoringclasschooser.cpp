/*
 * Lists today's classes for a score sheet and walks the row the user picks through a fixed series
 * of prompts. `classes` reads the candidates from the store. `choose` returns nothing the moment
 * any prompt is refused. Only a row that passes every check is turned into a ChosenClass by
 * `chosen`.
 */
#include "scoringclasschooser.h"

#include "datastore.h"
#include "formats.h"
#include "prompts.h"
#include "rowvalues.h"
#include "scoringchoice.h"
#include "testlibraryrows.h"

#include <QRegularExpression>

namespace rw::scoringclasschooser {

QList<ClassRow> classes(DataStore &store, const QDate &today, int testNumber)
{
    // The query keeps classes dated today whose QuillbrookeGroup is empty or not "Y". Their
    // TestNumber must be the scored test, the choose-your-own number, 0, or NULL, so classes with
    // no test set still appear.
    return rowvalues::all<ClassRow>(
        store.db(),
        rowvalues::selectFrom(QStringLiteral("Classes"))
            + QStringLiteral(" WHERE Date = ? AND (QuillbrookeGroup IS NULL OR QuillbrookeGroup <> ?)"
                             " AND (TestNumber IN (?, ?, ?) OR TestNumber IS NULL) ORDER BY Identifier, ClassFCC"),
        {formats::isoDate(today), QStringLiteral("Y"), testNumber, kChooseYourOwnTestNumber, 0});
}

ChosenClass chosen(const ClassRow &row)
{
    ChosenClass c;
    c.date = row.date;
    c.dateText = formats::date(row.date);
    c.identifier = row.identifier;
    c.show = row.show;
    c.classFcc = row.classFcc;
    c.colour = row.colour;
    // A stored judge count of 0 or less becomes 1, so callers can rely on at least one judge.
    c.numberOfJudges = qMax(row.numberOfJudges, 1);
    // Each seat is copied by index, with the judge's name built as first name, a space, then
    // surname.
    for (size_t k = 0; k < row.judges.size(); ++k)
        c.judges[k] = {row.judges[k].position, row.judges[k].firstName + QLatin1Char(' ') + row.judges[k].surname};
    c.chooseYourOwn = row.testNumber == kChooseYourOwnTestNumber;
    return c;
}

std::optional<ChosenClass> choose(DataStore &store, const ClassRow &row, int testNumber,
                                  const QStringList &openSheetCaptions)
{
    Prompts &prompts = store.prompts();
    // "Class 1" is in a sheet's caption only as a whole word: not in "Class 10".
    const QRegularExpression classWord(QStringLiteral("Class ") + QRegularExpression::escape(row.identifier)
                                       + QStringLiteral("(?![0-9A-Za-z])"));
    // The two questions are asked once for each open caption that matches, so any of those rounds
    // can stop the choice.
    for (const QString &caption : openSheetCaptions) {
        if (!caption.contains(classWord))
            continue;
        const Answer first = prompts.confirm(
            QStringLiteral("This Class is already active with a test allocated to it.") + kCrLf
                + QStringLiteral("Are you sure that you wish to allocate another test to this same Class?") + kCrLf
                + QStringLiteral("This only happens if you are running a Choose Your Own Test class.") + kCrLf
                + QStringLiteral("Is that what you are doing?"),
            Button::Yes | Button::No | Button::Cancel);
        // Only Yes goes on; No and Cancel both stop.
        if (first != Button::Yes)
            return std::nullopt;
        const Answer second = prompts.confirm(
            QStringLiteral("If you continue there will be multiple tests allocated to this class.") + kCrLf
                + QStringLiteral("This only happens if you are running a Choose Your Own Test class") + kCrLf
                + QStringLiteral("Do you want to think about this?"),
            Button::Yes | Button::No);
        // This question is put the other way round: Yes means "think about it" and stops, while No
        // continues.
        if (second == Button::Yes)
            return std::nullopt;
    }
    // A mismatch is only questioned, never refused.
    if (row.testNumber != testNumber) {
        const Answer answer = prompts.confirm(
            QStringLiteral("The test allocated to this Class is not the same as the scored test.") + kCrLf
                + QStringLiteral("If this is a Choose Your Own Test this might be OK.") + kCrLf
                + QStringLiteral("Alternatively no test was allocated to this Class when it was set up.") + kCrLf
                + QStringLiteral("Do you want to continue?"),
            Button::Yes | Button::No | Button::Cancel);
        if (answer != Button::Yes)
            return std::nullopt;
    }
    // Incomplete judges are refused outright, with no option to continue.
    if (ScoringChoice::blankJudgeFields(row) > 0) {
        prompts.error(QStringLiteral("This is a class with multiple judges") + kCrLf
                      + QStringLiteral("All judges and their positions have not been defined") + kCrLf
                      + QStringLiteral("Please correct using the Edit button"));
        return std::nullopt;
    }
    const Answer sure = prompts.confirm(QStringLiteral("You have selected a class with a date of ")
                                            + formats::date(row.date) + QStringLiteral(" and the identifier ")
                                            + row.identifier + QStringLiteral(" - is this correct?"),
                                        Button::Yes | Button::No);
    if (sure != Button::Yes)
        return std::nullopt;
    // This is reached only after every question was answered so as to continue.
    return chosen(row);
}

} // namespace rw::scoringclasschooser
