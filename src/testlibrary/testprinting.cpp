/*
 * Builds paged test-book and test-list reports from the library or from lines of the preview list.
 * The whole-library book goes straight from the library to the book builder. The selected-tests
 * book first drops lines without a test. It then creates the MultiSelect work table and writes the
 * selection inside a guarded transaction. It reads the distinct test numbers back and restricts
 * the library's book to them. A guard object drops the work table on every way out once the table
 * exists. The list report copies each line into a report row in the order given.
 */
#include "testprinting.h"

#include "datastore.h"
#include "paginator.h"
#include "rowrules.h"
#include "schema.h"
#include "sql.h"
#include "testbook.h"
#include "testbooksource.h"
#include "testlibrarycompanion.h"
#include "worktables.h"

#include <QSet>

namespace rw {

namespace {

// The one table name used to create, fill, read and drop the work table.
const QString kMultiSelect = QStringLiteral("MultiSelect");

int widthOf(const QString &field)
{
    // The width comes from the schema's MultiSelect definition. The field is dereferenced
    // directly, so the name must be one of that table's fields.
    return schema::tableRef(kMultiSelect).field(field)->width;
}

// Drops the work table on every path out; a table left behind is made
// afresh by the next print.
struct MultiSelectDrop {
    DataStore &store;
    // The error is swallowed because this can run while another exception is unwinding. An
    // exception leaving a destructor would end the program.
    ~MultiSelectDrop()
    {
        try {
            sql::run(store.db(), QStringLiteral("DROP TABLE IF EXISTS ") + kMultiSelect);
        } catch (const sql::SqlError &) {
        }
    }
};

// Writes the selection and reads back the test numbers the book covers.
QSet<int> writeSelection(DataStore &store, const QList<TestListEntry> &tests)
{
    const QSqlDatabase db = store.db();
    // The library's names are wider than the work table's columns; the book
    // is restricted by test number, so the names are cut to fit.
    const int organisationWidth = widthOf(QStringLiteral("Organisation"));
    const int standardWidth = widthOf(QStringLiteral("Standard"));
    // commit is reached only after every row is inserted, so a throwing insert never reaches it.
    sql::Transaction transaction(db);
    for (const TestListEntry &e : tests) {
        sql::insertRow(db, kMultiSelect,
                       {{QStringLiteral("Organisation"), e.organisation.left(organisationWidth)},
                        {QStringLiteral("Standard"), e.standard.left(standardWidth)},
                        {QStringLiteral("TestNumber"), e.testNumber}});
    }
    transaction.commit();

    QSet<int> numbers;
    // DISTINCT and the set both collapse repeats: the same test selected twice gives one number.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT DISTINCT TestNumber FROM MultiSelect"));
    while (q.next())
        numbers.insert(q.value(0).toInt());
    return numbers;
}

} // namespace

reports::PagedReport wholeLibraryTestBook(const TestLibrary &library)
{
    return reports::paginate(reports::buildTestBook(reports::testBookFromLibrary(library)));
}

std::optional<reports::PagedReport> selectedTestsBook(DataStore &store, const QList<TestListEntry> &selected)
{
    QList<TestListEntry> tests;
    for (const TestListEntry &e : selected) {
        // Organisation-only and standard-only lines have no test to print, so they are left out.
        if (e.hasTest())
            tests.append(e);
    }
    if (tests.isEmpty()) {
        store.prompts().warning(QStringLiteral("No Records Selected"));
        return std::nullopt;
    }

    // On failure the drop guard does not exist yet, so this path drops nothing.
    if (!worktables::createTable(store, kMultiSelect))
        return std::nullopt;
    MultiSelectDrop drop{store};
    QSet<int> numbers;
    // Any outcome other than Done returns nothing. The guard still drops the table on that return.
    const Outcome written = rowrules::guarded(store, [&] {
        numbers = writeSelection(store, tests);
        return Outcome::Done;
    });
    if (written != Outcome::Done)
        return std::nullopt;
    // The book is restricted by the numbers held in memory, not by the table, which the guard
    // drops on return.
    const auto book = reports::selectTests(reports::testBookFromLibrary(testLibraryOf(store)), numbers);
    return reports::paginate(reports::buildTestBook(book));
}

reports::PagedReport testListReport(const QList<TestListEntry> &lines)
{
    QVector<reports::TestListRow> rows;
    rows.reserve(lines.size());
    // Lines without a test are kept, with hasTest false, so the report has one row per line of the
    // list.
    for (const TestListEntry &e : lines) {
        reports::TestListRow r;
        r.organisation = e.organisation;
        r.standard = e.standard;
        r.hasTest = e.hasTest();
        r.identifier = e.testIdentifier;
        r.releaseYear = e.releaseYear;
        r.numberMovements = e.numberMovements;
        r.minutes = e.minutes;
        r.testNumber = e.testNumber;
        r.maxScore = e.maxScore;
        rows.append(r);
    }
    return reports::paginate(reports::buildTestList(rows));
}

} // namespace rw
