/*
 * Builds the SheetSetup a new score sheet starts from, either for a class chosen in the show-class
 * picker or for a test chosen alone. Both builders look the test up in the test library, copy its
 * fields and movement rows, and pass the result through refusal(). Any failure is shown as an
 * error through Prompts and yields nothing. The class path also reads the class row from the show
 * database to tell whether the class's own test is the choose-your-own test.
 */
#include "sheetsetup.h"

#include "classrow.h"
#include "datastore.h"
#include "prompts.h"
#include "sql.h"
#include "testlibrary.h"

namespace rw {

// Copies the picker's choice field by field. Any SheetClass field not listed here keeps its
// default.
SheetClass SheetClass::from(const ChosenClass &chosen)
{
    SheetClass c;
    c.date = chosen.date;
    c.dateText = chosen.dateText;
    c.identifier = chosen.identifier;
    c.show = chosen.show;
    c.classFcc = chosen.classFcc;
    c.colour = chosen.colour;
    c.numberOfJudges = chosen.numberOfJudges;
    c.judges = chosen.judges;
    c.chooseYourOwn = chosen.chooseYourOwn;
    return c;
}

std::optional<QString> SheetSetup::refusal() const
{
    // The test's name as the messages show it: standard, identifier, and the release year in
    // brackets.
    const QString name = test.standard + QLatin1Char(' ') + test.testIdentifier + QStringLiteral(" (release year ")
                         + QString::number(test.releaseYear) + QLatin1Char(')');
    // An empty movement list is refused even when the test claims 0 movements. Otherwise the count
    // must match exactly, so 20 rows for a test set up with 21 is refused.
    if (movements.isEmpty() || movements.size() != test.numberOfMovements) {
        return QStringLiteral("The test %1 cannot be scored:\r\nit is set up with %2 movements but the test library "
                              "holds %3 movement rows for it.\r\nPlease correct the test in the test library.")
            .arg(name)
            .arg(test.numberOfMovements)
            .arg(movements.size());
    }
    // Negative maximums are refused as well as 0.
    if (test.maxScore <= 0) {
        return QStringLiteral("The test %1 cannot be scored:\r\nits maximum score is %2.\r\nPlease correct the test "
                              "in the test library.")
            .arg(name, QString::number(test.maxScore));
    }
    return std::nullopt;
}

namespace sheetsetup {

namespace {

// The standard's name comes from the standard half of the pair; every other field comes from the
// test half.
SheetTest sheetTest(const TestWithStandard &t)
{
    SheetTest s;
    s.standard = t.standard.standard;
    s.testIdentifier = t.test.testIdentifier;
    s.testNumber = t.test.testNumber;
    s.releaseYear = t.test.releaseYear;
    s.numberOfMovements = t.test.numberMovements;
    s.maxScore = t.test.maxScore;
    s.code = t.test.code;
    return s;
}

// Both builders end here: a refusal is shown as an error and the setup is dropped.
std::optional<SheetSetup> checked(SheetSetup setup, Prompts &prompts)
{
    if (const std::optional<QString> why = setup.refusal()) {
        prompts.error(*why);
        return std::nullopt;
    }
    return setup;
}

} // namespace

QString testCaption(const SheetTest &test)
{
    return QStringLiteral("Test - ") + test.standard + QLatin1Char(' ') + test.testIdentifier
           + QStringLiteral(" Release Year ") + QString::number(test.releaseYear);
}

std::optional<SheetSetup> forClass(DataStore &store, const TestLibrary &library, const ScoringContext &context)
{
    const std::optional<TestWithStandard> test = library.testWithStandard(context.testNumber);
    if (!test) {
        store.prompts().error(QStringLiteral("Class Selection - No Test allocated to this Class"));
        return std::nullopt;
    }
    SheetSetup setup;
    setup.test = sheetTest(*test);
    setup.movements = library.movementsOf(context.testNumber);
    // Unlike forTest, this takes its caption from the context and carries over the entries and
    // scored counts.
    setup.caption = context.sheetCaption();
    setup.entries = context.entries;
    setup.scored = context.scored;

    SheetClass c;
    c.date = context.classDate;
    c.dateText = context.classDateText;
    c.identifier = context.classIdentifier;
    c.show = context.show;
    c.classFcc = context.classFcc;
    c.colour = context.colour;
    c.numberOfJudges = context.numberOfJudges;
    c.judges = context.judges;
    // A missing class row leaves chooseYourOwn false rather than failing the setup.
    const std::optional<ClassRow> row = ClassRow::read(store.db(), context.classFcc);
    c.chooseYourOwn = row && row->testNumber == kChooseYourOwnTestNumber;
    setup.sheetClass = c;
    return checked(setup, store.prompts());
}

std::optional<SheetSetup> forTest(const TestLibrary &library, Prompts &prompts, int testNumber)
{
    const std::optional<TestWithStandard> test = library.testWithStandard(testNumber);
    if (!test) {
        prompts.error(QStringLiteral("Test %1 is not in the test library").arg(testNumber));
        return std::nullopt;
    }
    SheetSetup setup;
    setup.test = sheetTest(*test);
    setup.movements = library.movementsOf(testNumber);
    // A sheet opened on a test alone has no sheetClass, and its entries and scored counts stay 0.
    setup.caption = testCaption(setup.test);
    return checked(setup, prompts);
}

int postedResults(DataStore &store, qint64 classFcc)
{
    // Counts the ClassRecords rows whose ClassFCC matches, with the id bound as a parameter.
    return sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM ClassRecords WHERE ClassFCC = ?"), {classFcc})
        .toInt();
}

} // namespace sheetsetup
} // namespace rw
