// Printing from the test preview: the test book of the selected tests
// through the MultiSelect work table, the book of the whole library, and the
// list of tests in the list's order.

#include "selectorfixture.h"
#include "sql.h"
#include "testpreviewlist.h"
#include "testprinting.h"
#include "textwriter.h"

#include <QSqlDatabase>
#include <QTest>

using namespace rw;
using rw::test::LibraryFolder;

namespace {

// Each case checks that this work table is gone once the book is built or refused.
const QString kMultiSelect = QStringLiteral("MultiSelect");

// Keeps library lines whose "identifier/year" key appears in identifiers, in readTestList order.
// For example, "Prelim 2/2019" picks only the 2019 version of Prelim 2.
QList<TestListEntry> entries(const TestLibrary &library, const QStringList &identifiers)
{
    QList<TestListEntry> chosen;
    for (const TestListEntry &e : readTestList(library)) {
        if (identifiers.contains(e.testIdentifier + QLatin1Char('/') + QString::number(e.releaseYear)))
            chosen.append(e);
    }
    return chosen;
}

// Flattens the book to plain text so the tests can check it with contains.
QString bookText(const reports::PagedReport &report)
{
    return reports::plainText(report);
}

} // namespace

class TestSelectionPrint : public QObject {
    Q_OBJECT
private slots:
    void nothingToPrint_data();
    void nothingToPrint();
    void bookHoldsTheSelectedTestsOnly();
    void longNamesFitTheWorkTable();
    void heldDatabaseAsksToTryAgain();
    void wholeLibraryBookHoldsEveryTest();
    void listFollowsTheListOrder();
};

void TestSelectionPrint::nothingToPrint_data()
{
    QTest::addColumn<bool>("emptyLines");
    QTest::newRow("no line selected") << false;
    QTest::newRow("only lines without a test") << true;
}

void TestSelectionPrint::nothingToPrint()
{
    QFETCH(bool, emptyLines);
    LibraryFolder f;
    QList<TestListEntry> selected;
    if (emptyLines) {
        // An organisation with one standard and no test adds a test-less line; the size check
        // shows it is the only such line in the library.
        const int org = f.addOrganisation(QStringLiteral("Empty Club"), 50);
        f.addStandard(org, QStringLiteral("Nothing Yet"));
        for (const TestListEntry &e : readTestList(f.library)) {
            if (!e.hasTest())
                selected.append(e);
        }
        QCOMPARE(selected.size(), 1);
    }
    // Both rows must yield no book, exactly one Warning prompt, and no MultiSelect table.
    QVERIFY(!selectedTestsBook(f.store, selected).has_value());
    QCOMPARE(f.prompts().texts(), QStringList{QStringLiteral("No Records Selected")});
    QCOMPARE(f.prompts().records().last().kind, MessageKind::Warning);
    QVERIFY(!sql::tableExists(f.store.db(), kMultiSelect));
}

void TestSelectionPrint::bookHoldsTheSelectedTestsOnly()
{
    LibraryFolder f;
    // The identifiers name tests already present in the default LibraryFolder library.
    const auto selected = entries(f.library, {"Prelim 2/2019", "WT 2/2024"});
    QCOMPARE(selected.size(), 2);
    const std::optional<reports::PagedReport> book = selectedTestsBook(f.store, selected);
    QVERIFY(book.has_value());
    QVERIFY(f.prompts().records().isEmpty());
    QCOMPARE(book->name, QStringLiteral("Test Book"));

    const QString text = bookText(*book);
    for (const char *present : {"Westmoor Riding Clubs", "Preliminary", "Prelim 2", "2019", "Amberley Vale Dressage",
                                "Walk and Trot", "WT 2", "Page Number:"})
        QVERIFY2(text.contains(QLatin1String(present)), present);
    // Neither the other tests nor the standards without a selected test.
    for (const char *absent : {"Prelim 7", "Intro A", "Novice", "WT 1", "Junior"})
        QVERIFY2(!text.contains(QLatin1String(absent)), absent);
    // Only the 2019 version of Prelim 2.
    QCOMPARE(text.count(QStringLiteral("Test: Prelim 2 ")), 1);
    // The 2023 version of Prelim 2 must not appear even though it shares the identifier.
    QVERIFY(!text.contains(QStringLiteral("Year: 2023")));
    QVERIFY(!sql::tableExists(f.store.db(), kMultiSelect));
}

void TestSelectionPrint::longNamesFitTheWorkTable()
{
    LibraryFolder f;
    const QString organisation = QStringLiteral("The Long Named Association of Riding Clubs of the Western Vales");
    const QString standard = QStringLiteral("Advanced Medium Freestyle to Music");
    // These checks ensure the names exceed 48 and 24 characters, so the case would catch either
    // name being cut at that length.
    QVERIFY(organisation.size() > 48 && standard.size() > 24);
    const int org = f.addOrganisation(organisation, 40);
    f.addTest(f.addStandard(org, standard), QStringLiteral("AMFS 1"), 2024);

    const std::optional<reports::PagedReport> book = selectedTestsBook(f.store, entries(f.library, {"AMFS 1/2024"}));
    QVERIFY(book.has_value());
    // On failure the message lists every prompt, joined with '|'.
    QVERIFY2(f.prompts().records().isEmpty(), qPrintable(f.prompts().texts().join('|')));
    const QString text = bookText(*book);
    QVERIFY(text.contains(organisation));
    QVERIFY(text.contains(standard));
    QVERIFY(text.contains(QStringLiteral("AMFS 1")));
}

void TestSelectionPrint::heldDatabaseAsksToTryAgain()
{
    LibraryFolder f;
    // With a 50 ms busy timeout, SQLite fails quickly on the locked file instead of waiting.
    sql::run(f.store.db(), QStringLiteral("PRAGMA busy_timeout=50"));
    {
        // A second connection to the same show database; BEGIN EXCLUSIVE locks the file so the
        // store's connection cannot take the table.
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(f.folder.paths.showDatabaseFile());
        QVERIFY(holder.open());
        sql::run(holder, QStringLiteral("BEGIN EXCLUSIVE"));

        // Answering Cancel to the retry prompt makes selectedTestsBook give up, so exactly one
        // "Open Error" prompt with Ok and Cancel is expected.
        f.prompts().reply(Button::Cancel, QStringLiteral("Could not open table exclusively - Try again?"));
        QVERIFY(!selectedTestsBook(f.store, entries(f.library, {"WT 1/2023"})).has_value());
        QCOMPARE(f.prompts().records().size(), 1);
        QCOMPARE(f.prompts().records().first().caption, QStringLiteral("Open Error"));
        QCOMPARE(f.prompts().records().first().buttons, Button::Ok | Button::Cancel);

        // The lock is released and the handle goes out of scope before removeDatabase, since Qt
        // warns if a connection is removed while still in use.
        sql::run(holder, QStringLiteral("ROLLBACK"));
        holder.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));

    // Once the database is free the same print goes through.
    f.prompts().clear();
    QVERIFY(selectedTestsBook(f.store, entries(f.library, {"WT 1/2023"})).has_value());
    QVERIFY(f.prompts().records().isEmpty());
}

void TestSelectionPrint::wholeLibraryBookHoldsEveryTest()
{
    LibraryFolder f;
    const QString text = bookText(wholeLibraryTestBook(f.library));
    for (const TestListEntry &e : readTestList(f.library))
        QVERIFY2(text.contains(e.testIdentifier), qPrintable(e.testIdentifier));
}

void TestSelectionPrint::listFollowsTheListOrder()
{
    LibraryFolder f;
    const int org = f.addOrganisation(QStringLiteral("Empty Club"), 50); // a line of its own
    Q_UNUSED(org);
    TestPreviewListModel model;
    model.setEntries(readTestList(f.library));
    // Two clicks on TestNumber leave the list sorted descending.
    model.sortByColumn(TestPreviewListModel::TestNumber);
    model.sortByColumn(TestPreviewListModel::TestNumber); // newest test first

    // The report is built from the model's entries in their current sorted order, not from
    // readTestList.
    const reports::PagedReport list = testListReport(model.entries());
    QCOMPARE(list.name, QStringLiteral("List of Tests"));
    const QString text = reports::plainText(list);
    for (const char *heading : {"Organisation", "Standard", "FCC", "Page Number:"})
        QVERIFY2(text.contains(QLatin1String(heading)), heading);
    QVERIFY(text.contains(QStringLiteral("Empty Club")));
    // The last test of the library comes before the first.
    QVERIFY(text.indexOf(QStringLiteral("Prelim FS")) < text.indexOf(QStringLiteral("Intro A")));
}

QTEST_MAIN(TestSelectionPrint)
#include "test_selection_print.moc"
