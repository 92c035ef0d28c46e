// The test book and the list of tests: their texts, the collective
// processing line, the selection of tests, the empty organisations and
// standards of the list, headers repeated over page breaks, and the rows
// read from a real test library.

#include "csvwriter.h"
#include "paginator.h"
#include "reportfixtures.h"
#include "testbook.h"
#include "testbooksource.h"
#include "testdatafolder.h"
#include "testlibrary.h"

#include <QTest>

using namespace rw::reports;

namespace {

// Tests the test book and the list of tests. Each test builds a small tree of organisations,
// standards and tests with makeTest and library, then runs it through buildTestBook, or through
// testListRows and buildTestList, and then paginate. The laid-out pages are flattened back to
// strings with texts and pageTexts, or written with csvText, and those strings are checked for
// order, page breaks and repeated headings. Other tests cover the text helpers, selectTests, and
// reading a book from a real TestLibrary. makeTest sets maxScore to ten per movement and gives
// movement 2 a multiplier of 2. Only the last movement gets lastCollective and one decimal place;
// every other movement gets "N" and zero.
BookTest makeTest(int number, const QString &identifier, int movements, const QString &lastCollective = "Y")
{
    BookTest t;
    t.testNumber = number;
    t.identifier = identifier;
    t.releaseYear = 2024;
    t.numberMovements = movements;
    t.maxScore = movements * 10;
    t.minutes = 6;
    t.code = QStringLiteral("C") + QString::number(number);
    for (int m = 1; m <= movements; ++m) {
        BookMovement mv;
        mv.number = m;
        mv.multiplier = m == 2 ? 2 : 1;
        mv.collective = m == movements ? lastCollective : QStringLiteral("N");
        mv.decimalPlaces = m == movements ? 1 : 0;
        t.movements.append(mv);
    }
    return t;
}

// Two organisations: "Dressage Club" with two standards, "Riding School"
// with one; tests 11, 12, 21 and 31.
QVector<BookOrganisation> library()
{
    // Each test gets a different last collective (P1 "Y", P2 "A", N1 "F", I1 "N"), so each
    // collective processing text appears exactly once in the book.
    BookStandard prelim{QStringLiteral("Preliminary"), QStringLiteral("B"), 1,
                        {makeTest(11, QStringLiteral("P1"), 3), makeTest(12, QStringLiteral("P2"), 2, "A")}};
    BookStandard novice{QStringLiteral("Novice"), QStringLiteral("C"), 2, {makeTest(21, QStringLiteral("N1"), 2, "F")}};
    BookStandard intro{QStringLiteral("Intro"), QStringLiteral("A"), 1, {makeTest(31, QStringLiteral("I1"), 2, "N")}};
    return {{QStringLiteral("Dressage Club"), {prelim, novice}}, {QStringLiteral("Riding School"), {intro}}};
}

// Every text of the pages, in print order.
QStringList texts(const PagedReport &paged)
{
    // Only Text items with a non-empty text are kept, in the order page, band, item. Other item
    // kinds and blank cells drop out, so the indices of the list do not match item positions.
    QStringList list;
    for (const Page &page : paged.pages) {
        for (const PlacedBand &band : page.bands) {
            for (const BandItem &item : band.band.items) {
                if (item.kind == BandItem::Kind::Text && !item.text.isEmpty())
                    list << item.text;
            }
        }
    }
    return list;
}

QStringList pageTexts(const PagedReport &paged, int page)
{
    // Copies the whole report but keeps just one page, so texts can be reused on it. page must be
    // a valid index, or at() fails.
    PagedReport one = paged;
    one.pages = {paged.pages.at(page)};
    return texts(one);
}

} // namespace

class TestTestBook : public QObject {
    Q_OBJECT
private slots:
    void collectiveProcessing_data();
    void collectiveProcessing();
    void decimalTypes_data();
    void decimalTypes();
    void multipliers_data();
    void multipliers();
    void bookListsEachLevelThenTheMovements();
    void movementRowsInColumns();
    void longTestRepeatsItsHeadersOnTheNextPage();
    void selectionKeepsOnlyTheChosenTests();
    void listHasALineForEmptyOrganisationsAndStandards();
    void listRepeatsItsHeadingsOnEveryPage();
    void bookReadFromTheTestLibrary();
    void noTextWiderThanItsCell_data();
    void noTextWiderThanItsCell();
    void closingLineNeverAloneUnderRepeatedHeadings();
};

void TestTestBook::collectiveProcessing_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("noMovements");
    QTest::addColumn<QString>("text");
    QTest::newRow("Y") << "Y" << false << "Standard Collective Processing";
    QTest::newRow("A") << "A" << false << "Artistic Collective Processing";
    QTest::newRow("F") << "F" << false << "Faulted Artistic Collective Processing";
    QTest::newRow("N") << "N" << false << "Unknown Collective Processing";
    QTest::newRow("blank") << "" << false << "Unknown Collective Processing";
    // With no movements there is no last movement to read, so even "Y" gives the unknown text.
    QTest::newRow("no movements") << "Y" << true << "Unknown Collective Processing";
}

void TestTestBook::collectiveProcessing()
{
    QFETCH(QString, last);
    QFETCH(bool, noMovements);
    QFETCH(QString, text);
    BookTest t = makeTest(1, QStringLiteral("T"), 3, last);
    t.movements.first().collective = QStringLiteral("Y"); // only the last movement counts
    // Clearing happens after the first movement was set to "Y", so the "no movements" row has no
    // "Y" anywhere.
    if (noMovements)
        t.movements.clear();
    QCOMPARE(collectiveProcessingText(t), text);
}

void TestTestBook::decimalTypes_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "No decimal places allowed";
    QTest::newRow("1") << 1 << "Half points .0 or .5 allowed";
    QTest::newRow("3") << 3 << "One decimal place .0 to .9 allowed";
    // Only 0, 1 and 3 have their own sentences. Any other count, such as 2, is printed as the bare
    // number.
    QTest::newRow("2 as it stands") << 2 << "2";
}

void TestTestBook::decimalTypes()
{
    QFETCH(int, places);
    QFETCH(QString, text);
    QCOMPARE(decimalTypeText(places), text);
}

void TestTestBook::multipliers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("half") << 1.5 << "1.5";
    // 0.25 is exact in binary, so the halfway value rounds up to "0.3". 2.96 rounds to 3.0 and is
    // printed without its ".0".
    QTest::newRow("rounded to one place") << 0.25 << "0.3";
    QTest::newRow("rounds up to whole") << 2.96 << "3";
}

void TestTestBook::multipliers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(multiplierText(value), text);
}

void TestTestBook::bookListsEachLevelThenTheMovements()
{
    const PagedReport paged = paginate(buildTestBook(library()));
    QCOMPARE(paged.pageCount(), 1);
    const QStringList all = texts(paged);
    // Each level's lines in order, then the movements and the line under them.
    const QStringList expectedOrder{QStringLiteral("Dressage Club"),     QStringLiteral("Standard: Preliminary"),
                                    QStringLiteral("Version: B"),        QStringLiteral("Seq: 1"),
                                    QStringLiteral("Test: P1"),          QStringLiteral("Year: 2024"),
                                    QStringLiteral("Movements: 3"),      QStringLiteral("Max Score: 30"),
                                    QStringLiteral("Minutes: 6"),        QStringLiteral("Code: C11"),
                                    QStringLiteral("Movement"),          QStringLiteral("Decimal Type"),
                                    QStringLiteral("Standard Collective Processing"),
                                    QStringLiteral("Test: P2"),          QStringLiteral("Artistic Collective Processing"),
                                    QStringLiteral("Standard: Novice"),  QStringLiteral("Faulted Artistic Collective Processing"),
                                    QStringLiteral("Riding School"),     QStringLiteral("Standard: Intro"),
                                    QStringLiteral("Unknown Collective Processing"), QStringLiteral("Page Number: 1")};
    // Each search starts just after the previous match, so the expected texts must appear in this
    // relative order, with any other texts allowed between them. For example, "Max Score: 30"
    // comes from makeTest giving P1 three movements at ten each.
    int from = 0;
    for (const QString &text : expectedOrder) {
        const int at = int(all.indexOf(text, from));
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" missing or out of order").arg(text)));
        from = at + 1;
    }
}

void TestTestBook::movementRowsInColumns()
{
    const QString csv = csvText(paginate(buildTestBook({{QStringLiteral("Club"),
                                                         {{QStringLiteral("Novice"), QStringLiteral("B"), 1,
                                                           {makeTest(5, QStringLiteral("N1"), 3)}}}}})));
    // Movement 2 shows the multiplier 2 from makeTest. Only movement 3, the last, shows "Y", one
    // decimal place and the half-point text.
    QVERIFY2(csv.contains(QStringLiteral("\"Movement\",\"Max Marks\",\"Multiplier\",\"Collective\","
                                         "\"Decimal Places\",\"Decimal Type\"\r\n"
                                         "\"1\",\"10\",\"1\",\"N\",\"0\",\"No decimal places allowed\"\r\n"
                                         "\"2\",\"10\",\"2\",\"N\",\"0\",\"No decimal places allowed\"\r\n"
                                         "\"3\",\"10\",\"1\",\"Y\",\"1\",\"Half points .0 or .5 allowed\"\r\n")),
             qPrintable(csv));
}

void TestTestBook::longTestRepeatsItsHeadersOnTheNextPage()
{
    // Ninety movements are more than one page holds, which forces at least one page break inside a
    // single test.
    const QVector<BookOrganisation> lib{
        {QStringLiteral("Club"), {{QStringLiteral("Grand Prix"), QStringLiteral("A"), 9,
                                   {makeTest(7, QStringLiteral("GP"), 90)}}}}};
    const PagedReport paged = paginate(buildTestBook(lib));
    QVERIFY(paged.pageCount() >= 2);
    const QStringList second = pageTexts(paged, 1);
    // The second page must begin with the organisation, standard and version headings again,
    // before any movement rows.
    QCOMPARE(second.mid(0, 3),
             (QStringList{QStringLiteral("Club"), QStringLiteral("Standard: Grand Prix"), QStringLiteral("Version: A")}));
    QVERIFY(second.contains(QStringLiteral("Test: GP")));
    QVERIFY(second.contains(QStringLiteral("Movement")));
    QVERIFY(second.contains(QStringLiteral("Page Number: 2")));
    // The movements go on where the first page stopped.
    const QStringList first = pageTexts(paged, 0);
    QVERIFY(first.contains(QStringLiteral("Page Number: 1")));
    // The closing collective line follows the last movement, so with 90 movements it falls on a
    // later page, not the first.
    QVERIFY(!first.contains(QStringLiteral("Standard Collective Processing")));
    QVERIFY(texts(paged).contains(QStringLiteral("Standard Collective Processing")));
}

void TestTestBook::selectionKeepsOnlyTheChosenTests()
{
    // 999 matches no test and is ignored. Novice's only test, 21, is not chosen, so the whole
    // standard drops out, while the standard and organisation of each chosen test stay.
    const QVector<BookOrganisation> selected = selectTests(library(), {12, 31, 999});
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(0).organisation, QStringLiteral("Dressage Club"));
    QCOMPARE(selected.at(0).standards.size(), 1); // Novice had no chosen test
    QCOMPARE(selected.at(0).standards.at(0).tests.size(), 1);
    QCOMPARE(selected.at(0).standards.at(0).tests.at(0).identifier, QStringLiteral("P2"));
    QCOMPARE(selected.at(1).standards.at(0).tests.at(0).testNumber, 31);
    // An empty selection keeps nothing at all, not even organisations.
    QVERIFY(selectTests(library(), {}).isEmpty());
}

void TestTestBook::listHasALineForEmptyOrganisationsAndStandards()
{
    QVector<BookOrganisation> lib = library();
    lib[1].standards.append({QStringLiteral("Empty Standard"), QStringLiteral("Z"), 5, {}});
    lib.append({QStringLiteral("Lonely Org"), {}});
    const QVector<TestListRow> rows = testListRows(lib);
    // Four rows come from the tests P1, P2, N1 and I1. One more row is for the empty standard and
    // one for the organisation with no standards: 4 + 1 + 1 = 6.
    QCOMPARE(rows.size(), 6);
    const QString csv = csvText(paginate(buildTestList(rows)));
    // The FCC column of P1 shows 11, its test number, and Max Score shows 30 from its three
    // movements.
    QVERIFY2(csv.contains(QStringLiteral("\"Organisation\",\"Standard\",\"Test\",\"Year\",\"Movements\","
                                         "\"Minutes\",\"FCC\",\"Max Score\"\r\n"
                                         "\"Dressage Club\",\"Preliminary\",\"P1\",\"2024\",\"3\",\"6\",\"11\",\"30\"\r\n")),
             qPrintable(csv));
    // An empty standard still gets a row carrying its organisation and standard, with every test
    // column quoted empty.
    QVERIFY(csv.contains(QStringLiteral("\"Riding School\",\"Empty Standard\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")));
    QVERIFY(csv.contains(QStringLiteral("\"Lonely Org\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")));
    QVERIFY(csv.contains(QStringLiteral("\"Page Number: 1\"")));
}

void TestTestBook::listRepeatsItsHeadingsOnEveryPage()
{
    QVector<TestListRow> rows;
    // 150 rows are enough to spread the list over at least three pages.
    for (int i = 0; i < 150; ++i) {
        TestListRow row;
        row.organisation = QStringLiteral("Org");
        row.standard = QStringLiteral("Std");
        row.hasTest = true;
        row.identifier = QStringLiteral("T%1").arg(i);
        rows.append(row);
    }
    const PagedReport paged = paginate(buildTestList(rows));
    QVERIFY(paged.pageCount() >= 3);
    for (int p = 0; p < paged.pageCount(); ++p) {
        const QStringList page = pageTexts(paged, p);
        // Each page must start with the title and the first column headings, and end with its own
        // page number.
        QCOMPARE(page.mid(0, 3),
                 (QStringList{QStringLiteral("List of Tests"), QStringLiteral("Organisation"), QStringLiteral("Standard")}));
        QCOMPARE(page.last(), QStringLiteral("Page Number: %1").arg(p + 1));
    }
    // The anchored pattern matches only the identifiers T0 to T149. A count of exactly 150 means
    // every row is printed once, none lost or doubled at a page break.
    QCOMPARE(texts(paged).filter(QRegularExpression(QStringLiteral("^T\\d+$"))).size(), 150);
}

void TestTestBook::bookReadFromTheTestLibrary()
{
    // The library is opened in the folder set up by TestDataFolder, using its paths, clock and
    // prompts.
    rw::test::TestDataFolder folder;
    QVERIFY(folder.paths.ensureFolders(nullptr));
    rw::TestLibrary lib(folder.clock);
    QVERIFY(lib.open(folder.paths, folder.prompts));

    rw::LibraryOrganisation org = rw::TestLibrary::newOrganisation();
    // The checks below expect this organisation to be the last one in the book.
    org.organisation = QStringLiteral("Zz Report Club");
    org.seq = 9999;
    // value_or(0) turns a failed insert into 0, which the next check then rejects. The same
    // pattern is used for the standard.
    const int orgFcc = lib.insertOrganisation(org).value_or(0);
    QVERIFY(orgFcc > 0);
    rw::LibraryStandard standard = rw::TestLibrary::newStandard(orgFcc);
    standard.standard = QStringLiteral("Medium");
    standard.version = QStringLiteral("M");
    const int standardFcc = lib.insertStandard(standard).value_or(0);
    QVERIFY(standardFcc > 0);
    // Two tests share the identifier M7 and differ only by release year, so the book's ordering of
    // them can be checked.
    for (int year : {2019, 2023}) {
        rw::LibraryTest test = lib.newTest(standardFcc);
        test.testIdentifier = QStringLiteral("M7");
        test.releaseYear = year;
        test.numberMovements = 4;
        test.maxScore = 40;
        QVERIFY(lib.createTest(test, 1).has_value());
    }

    const QVector<BookOrganisation> book = testBookFromLibrary(lib);
    // The book has one entry per organisation in the library, including any that were already
    // there when it was opened, not just the one added here.
    QCOMPARE(book.size(), lib.organisations().size());
    QCOMPARE(book.last().organisation, QStringLiteral("Zz Report Club"));
    const BookStandard &medium = book.last().standards.at(0);
    QCOMPARE(medium.version, QStringLiteral("M"));
    QCOMPARE(medium.tests.size(), 2);
    QCOMPARE(medium.tests.at(0).releaseYear, 2023); // newest first
    QCOMPARE(medium.tests.at(0).movements.size(), 4);
    QCOMPARE(medium.tests.at(0).movements.at(3).number, 4);
    // The movements made by createTest are expected to read back with one decimal place on the
    // first movement.
    QCOMPARE(medium.tests.at(0).movements.at(0).decimalPlaces, 1);

    // The starter library prints too.
    const PagedReport paged = paginate(buildTestBook(book));
    QVERIFY(texts(paged).contains(QStringLiteral("Test: M7")));
}

// Long texts of a library as a secretary meets them: 12-character codes,
// long organisation and standard names, four-digit marks.
QVector<BookOrganisation> longTextLibrary()
{
    // The long identifier, the 12-character code, the four-digit marks and the 2.5 multiplier set
    // below all test cell widths. The score and marks are set by hand, apart from makeTest's
    // defaults.
    BookTest coded = makeTest(44, QStringLiteral("Elementary 44 (Long Arena)"), 3);
    coded.code = QStringLiteral("WRC-E44-2024");
    coded.maxScore = 1230;
    coded.movements[1].maxMarks = 1000;
    coded.movements[2].multiplier = 2.5;
    BookStandard standard{QStringLiteral("Elementary Freestyle to Music Championship Standard"),
                          QStringLiteral("2024b"), 12, {coded}};
    // The same plain standard is put under both organisations, so a short entry also sits beside
    // the long names.
    BookStandard plain{QStringLiteral("Intro"), QStringLiteral("A"), 1, {makeTest(1, QStringLiteral("A"), 2)}};
    return {{QStringLiteral("The Worldwide Riding Clubs Dressage Association of Great Britain"), {standard, plain}},
            {QStringLiteral("Club"), {plain}}};
}

// Every report of the test library, laid out with every text within its
// cell: nothing is cut off at a margin or a column's edge.
void TestTestBook::noTextWiderThanItsCell_data()
{
    QTest::addColumn<int>("report"); // 0 the test book, 1 the list of tests
    QTest::addColumn<bool>("longTexts");
    QTest::newRow("test book") << 0 << false;
    QTest::newRow("test book, long texts") << 0 << true;
    QTest::newRow("list of tests") << 1 << false;
    QTest::newRow("list of tests, long texts") << 1 << true;
}

void TestTestBook::noTextWiderThanItsCell()
{
    QFETCH(int, report);
    QFETCH(bool, longTexts);
    const QVector<BookOrganisation> lib = longTexts ? longTextLibrary() : library();
    // The list goes through testListRows first, so both reports are built from the same library.
    const PagedReport paged = paginate(report == 0 ? buildTestBook(lib) : buildTestList(testListRows(lib)));
    const QStringList wide = test::textsWiderThanTheirCells(paged);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QLatin1Char('\n'))));
    // The whole code is printed, not just its first characters.
    if (report == 0 && longTexts)
        QVERIFY(texts(paged).contains(QStringLiteral("Code: WRC-E44-2024")));
    // Columns never run past the right margin.
    double right = 0;
    // Only visible columns take space. Their widths are added in millimetres, and the 0.01
    // allowance absorbs floating-point rounding.
    for (const Column &c : paged.columns)
        right += c.hidden ? 0 : c.widthMm;
    QVERIFY(right <= paged.page.bodyWidthMm() + 0.01);
}

// A test whose movements fill a page to the foot: its closing line goes over
// with its last movements, never alone under the repeated headings.
void TestTestBook::closingLineNeverAloneUnderRepeatedHeadings()
{
    // Sweeping 40 to 75 movements makes at least one count fill a page exactly to its foot. That
    // is the case where the closing line could otherwise land alone on the next page.
    for (int movements = 40; movements <= 75; ++movements) {
        const QVector<BookOrganisation> lib{{QStringLiteral("Club"),
                                             {{QStringLiteral("Novice"), QStringLiteral("B"), 1,
                                               {makeTest(7, QStringLiteral("N7"), movements)}}}}};
        const PagedReport paged = paginate(buildTestBook(lib));
        for (const Page &page : paged.pages) {
            QStringList body;
            for (const PlacedBand &band : page.bands) {
                // Only body bands are looked at, and only the first item of each. Repeated
                // headings are not Body bands, so the first body text is the first real content of
                // the page.
                if (band.role == PlacedBand::Role::Body)
                    body << band.band.items.first().text;
            }
            // A page with no body bands has nothing to check.
            if (body.isEmpty())
                continue;
            QVERIFY2(body.first() != QStringLiteral("Standard Collective Processing"),
                     qPrintable(QStringLiteral("%1 movements: the closing line is alone").arg(movements)));
        }
    }
}

QTEST_MAIN(TestTestBook)
#include "test_testbook.moc"
