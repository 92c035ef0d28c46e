// The test preview's list: every organisation, standard and test (empty
// ones on lines of their own), and its sorting by a column title.

#include "selectorfixture.h"
#include "sql.h"
#include "testpreviewlist.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTest>

using namespace rw;
using rw::test::LibraryFolder;

namespace {

// Reads column c from row 0 down in the model's current row order, so the result reflects any
// sort. A cell with no data gives an empty string, because an invalid QVariant converts to an
// empty QString.
QStringList column(const TestPreviewListModel &model, int c)
{
    QStringList values;
    for (int r = 0; r < model.rowCount(); ++r)
        values << model.index(r, c).data().toString();
    return values;
}

// A library of its own: the starter organisations removed first.
struct SmallLibrary : LibraryFolder {
    // Ids returned by addOrganisation; bravo and alpha get standards below, while empty is left
    // without any.
    int bravo = 0;
    int alpha = 0;
    int empty = 0;
    SmallLibrary()
    {
        // Tables are emptied from movements up to organisations, so rows that belong to a parent
        // go before that parent.
        for (const char *table : {"RingwellMovements", "RingwellTests", "RingwellStandards", "RingwellOrganisations"})
            sql::run(library.db(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
        bravo = addOrganisation(QStringLiteral("Bravo Dressage"), 1);
        alpha = addOrganisation(QStringLiteral("alpha riding"), 2); // sorted ignoring case
        empty = addOrganisation(QStringLiteral("Charlie Club"), 3); // no standards
        const int novice = addStandard(bravo, QStringLiteral("Novice"));
        addStandard(bravo, QStringLiteral("Advanced")); // no tests
        // Two versions of N 2 share one code and differ only in release year. N 1 is given no
        // code, which later shows as an empty Code cell.
        addTest(novice, QStringLiteral("N 2"), 2019, QStringLiteral("B-N2"), 6);
        addTest(novice, QStringLiteral("N 2"), 2023, QStringLiteral("B-N2"), 6);
        addTest(novice, QStringLiteral("N 1"), 2020, QString(), 5);
        const int prelim = addStandard(alpha, QStringLiteral("Prelim"));
        addTest(prelim, QStringLiteral("P 9"), 2024, QStringLiteral("A-P9"), 4);
    }
};

} // namespace

class TestSelectionPreviewList : public QObject {
    Q_OBJECT
private slots:
    void listsEveryOrganisationStandardAndTest();
    void clickingATitleSortsAscendingThenDescending();
    void anotherColumnStartsAscending();
    void emptyCellsComeFirstWhenAscending();
    void selectionFollowsItsLinesWhenSorted();
};

void TestSelectionPreviewList::listsEveryOrganisationStandardAndTest()
{
    SmallLibrary f;
    const QList<TestListEntry> rows = readTestList(f.library);
    QStringList lines;
    for (const TestListEntry &e : rows)
        lines << QStringLiteral("%1|%2|%3|%4").arg(e.organisation, e.standard, e.testIdentifier,
                                                    e.hasTest() ? QString::number(e.releaseYear) : QString());
    // The expected order puts alpha before Bravo despite case, and Advanced before Novice. N 1
    // comes before N 2, and the 2023 version of N 2 before the 2019 one. Test-less standards and
    // organisations each stand on a line of their own.
    QCOMPARE(lines, QStringList({"alpha riding|Prelim|P 9|2024", "Bravo Dressage|Advanced||",
                                 "Bravo Dressage|Novice|N 1|2020", "Bravo Dressage|Novice|N 2|2023",
                                 "Bravo Dressage|Novice|N 2|2019", "Charlie Club|||"}));

    TestPreviewListModel model;
    model.setEntries(rows);
    QCOMPARE(model.columnCount(), int(TestPreviewListModel::ColumnCount));
    // A line without a test leaves the test's columns empty.
    for (int c = TestPreviewListModel::TestIdentifier; c < TestPreviewListModel::ColumnCount; ++c)
        QVERIFY(!model.index(1, c).data().isValid());
    // Row 2 is N 1, added with an empty code.
    QCOMPARE(model.index(2, TestPreviewListModel::Code).data().toString(), QString());
    // Row 3 is the 2023 N 2, added with 6 minutes.
    QCOMPARE(model.index(3, TestPreviewListModel::Minutes).data().toInt(), 6);
    // A fresh model reports no sort column (-1) and keeps readTestList's order.
    QCOMPARE(model.sortColumn(), -1);
}

void TestSelectionPreviewList::clickingATitleSortsAscendingThenDescending()
{
    SmallLibrary f;
    TestPreviewListModel model;
    model.setEntries(readTestList(f.library));
    const int c = TestPreviewListModel::TestNumber;

    model.sortByColumn(c);
    QCOMPARE(model.sortColumn(), c);
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
    const QStringList ascending = column(model, c);
    // Ascending puts the two test-less lines (Bravo Advanced and Charlie Club) first. The rest are
    // checked against a numeric sort via toInt, so "10" must follow "9".
    QStringList numbers = ascending.mid(2); // the two lines without a test first
    QCOMPARE(ascending.mid(0, 2), QStringList({QString(), QString()}));
    QStringList sorted = numbers;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QCOMPARE(numbers, sorted);

    model.sortByColumn(c);
    QCOMPARE(model.sortOrder(), Qt::DescendingOrder);
    // Descending must be the exact reverse of ascending, which moves the two empty cells to the
    // end.
    QStringList reversed = ascending;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(column(model, c), reversed);

    // A third click sorts ascending again.
    model.sortByColumn(c);
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(column(model, c), ascending);
}

void TestSelectionPreviewList::anotherColumnStartsAscending()
{
    SmallLibrary f;
    TestPreviewListModel model;
    model.setEntries(readTestList(f.library));
    model.sortByColumn(TestPreviewListModel::Minutes);
    // After two clicks Minutes is descending, yet a click on another column starts that column
    // ascending.
    model.sortByColumn(TestPreviewListModel::Minutes); // descending
    model.sortByColumn(TestPreviewListModel::Organisation);
    QCOMPARE(model.sortColumn(), int(TestPreviewListModel::Organisation));
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
    // Text ignores case; equal organisations keep the library order.
    QCOMPARE(column(model, TestPreviewListModel::Organisation),
             QStringList({"alpha riding", "Bravo Dressage", "Bravo Dressage", "Bravo Dressage", "Bravo Dressage",
                          "Charlie Club"}));
    // Rows 1 to 4 are Bravo's lines, still in library order (Advanced, N 1 2020, N 2 2023, N 2
    // 2019), which shows the sort keeps equal keys in place.
    QCOMPARE(column(model, TestPreviewListModel::ReleaseYear).mid(1, 4), QStringList({"", "2020", "2023", "2019"}));
}

void TestSelectionPreviewList::emptyCellsComeFirstWhenAscending()
{
    SmallLibrary f;
    TestPreviewListModel model;
    model.setEntries(readTestList(f.library));
    model.sortByColumn(TestPreviewListModel::ReleaseYear);
    QCOMPARE(column(model, TestPreviewListModel::ReleaseYear), QStringList({"", "", "2019", "2020", "2023", "2024"}));
    model.sortByColumn(TestPreviewListModel::ReleaseYear);
    QCOMPARE(column(model, TestPreviewListModel::ReleaseYear), QStringList({"2024", "2023", "2020", "2019", "", ""}));
}

void TestSelectionPreviewList::selectionFollowsItsLinesWhenSorted()
{
    SmallLibrary f;
    TestPreviewListModel model;
    model.setEntries(readTestList(f.library));
    QItemSelectionModel selection(&model);
    // In library order, row 0 is P 9 and row 4 is N 2 2019. QItemSelectionModel holds its rows as
    // persistent indexes, so after the sort the check passes only if the model moves those indexes
    // along with their lines.
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); // P 9
    selection.select(model.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); // N 2 2019

    model.sortByColumn(TestPreviewListModel::ReleaseYear);
    QStringList chosen;
    for (const QModelIndex &i : selection.selectedRows())
        chosen << model.entry(i.row()).testIdentifier + QStringLiteral(" year ")
                      + QString::number(model.entry(i.row()).releaseYear);
    // Sorted so the comparison does not depend on the order in which selectedRows returns the
    // rows.
    chosen.sort();
    QCOMPARE(chosen, QStringList({"N 2 year 2019", "P 9 year 2024"}));
}

QTEST_GUILESS_MAIN(TestSelectionPreviewList)
#include "test_selection_previewlist.moc"
