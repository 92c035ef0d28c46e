// Pagination: rows per page, headers repeated on continuation pages, group
// breaks and runs, blocks kept together, first/last-page bands, page-number
// forms, page values, labels across the page and hidden columns.

#include "paginator.h"
#include "reportfixtures.h"

#include <QTest>

using namespace rw::reports;
using namespace rw::reports::test;

namespace {

// The first text of every band on a page, top to bottom.
QStringList pageTexts(const Page &page)
{
    QStringList texts;
    for (const PlacedBand &band : page.bands) {
        for (const BandItem &item : band.band.items) {
            if (item.kind == BandItem::Kind::Text) {
                texts << item.text;
                break;
            }
        }
    }
    return texts;
}

QStringList rowsOf(const Page &page)
{
    QStringList rows;
    for (const PlacedBand &band : page.bands) {
        if (band.role == PlacedBand::Role::Body && band.kind == BlockKind::Detail)
            rows << band.band.items.first().text;
    }
    return rows;
}

QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << prefix + QString::number(i);
    return list;
}

} // namespace

class TestPaginator : public QObject {
    Q_OBJECT
private slots:
    void rowsPerPage_data();
    void rowsPerPage();
    void footerSitsAtTheFootOfEveryPage();
    void groupHeaderRepeatsOnContinuationPages();
    void newGroupHeaderIsNotRepeatedOverItsOwnGroup();
    void groupFooterEndsTheRepeat();
    void newPageGroupsStartRuns();
    void headerKeptWithItsFirstRow();
    void headingAndClosingLineKeptWithTheirRows_data();
    void headingAndClosingLineKeptWithTheirRows();
    void firstAndLastPageBandsOfARun();
    void pageNumberForms_data();
    void pageNumberForms();
    void pageValuesFollowTheRowsPrinted();
    void labelsAcrossThenDown();
    void hiddenColumnGivesItsRoomToTheNext();
    void blockTallerThanAPageIsPlacedOnce();
    void emptyReportHasOnePage();
};

void TestPaginator::rowsPerPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    QTest::newRow("one row") << 1 << QList<int>{1};
    QTest::newRow("exactly full") << 10 << QList<int>{10};
    QTest::newRow("one over") << 11 << QList<int>{10, 1};
    QTest::newRow("three pages") << 25 << QList<int>{10, 10, 5};
}

void TestPaginator::rowsPerPage()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    Report r = framedReport();
    addRows(r, QStringLiteral("Row "), rows);
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), perPage.size());
    int next = 1;
    for (int p = 0; p < paged.pageCount(); ++p) {
        QCOMPARE(rowsOf(paged.pages.at(p)), numbered(QStringLiteral("Row "), next, next + perPage.at(p) - 1));
        next += perPage.at(p);
    }
}

void TestPaginator::footerSitsAtTheFootOfEveryPage()
{
    Report r = framedReport();
    addRows(r, QStringLiteral("Row "), 12);
    const PagedReport paged = paginate(r);
    for (const Page &page : paged.pages) {
        QCOMPARE(page.bands.first().role, PlacedBand::Role::PageHeader);
        QCOMPARE(page.bands.first().yMm, 5.0);
        QCOMPARE(page.bands.last().role, PlacedBand::Role::PageFooter);
        QCOMPARE(page.bands.last().yMm, 80.0 - 5 - 10); // paper, bottom margin, footer
    }
    // The first row comes straight under the header.
    QCOMPARE(paged.pages.at(1).bands.at(1).yMm, 15.0);
}

void TestPaginator::groupHeaderRepeatsOnContinuationPages()
{
    Report r = framedReport();
    Block &group = r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Class 1"), 10));
    group.repeatOnNewPage = true;
    addRows(r, QStringLiteral("Row "), 15);
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), 2);
    QCOMPARE(rowsOf(paged.pages.at(0)), numbered(QStringLiteral("Row "), 1, 8));
    QCOMPARE(rowsOf(paged.pages.at(1)), numbered(QStringLiteral("Row "), 9, 15));
    const Page &second = paged.pages.at(1);
    QCOMPARE(second.bands.at(1).role, PlacedBand::Role::RepeatedHeader);
    QCOMPARE(second.bands.at(1).band.items.first().text, QStringLiteral("Class 1"));
    QCOMPARE(second.bands.at(2).yMm, 5.0 + 10 + 10);
    QVERIFY(!second.firstOfRun);
}

void TestPaginator::newGroupHeaderIsNotRepeatedOverItsOwnGroup()
{
    // Two nested levels: the outer header repeats, the inner one changes.
    Report r = framedReport();
    Block &outer = r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Show")));
    outer.repeatOnNewPage = true;
    Block &a = r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Class A")));
    a.level = 1;
    a.repeatOnNewPage = true;
    addRows(r, QStringLiteral("A"), 7); // page 1: Show, Class A, A1..A7, 45 mm
    Block &b = r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Class B")));
    b.level = 1;
    b.repeatOnNewPage = true;
    addRows(r, QStringLiteral("B"), 2);
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), 2);
    // Class B did not fit with its first row: the new page repeats the show
    // header only, then Class B itself.
    QCOMPARE(pageTexts(paged.pages.at(1)),
             (QStringList{QStringLiteral("Header"), QStringLiteral("Show"), QStringLiteral("Class B"),
                          QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("Page 2")}));
}

void TestPaginator::groupFooterEndsTheRepeat()
{
    Report r = framedReport();
    Block &header = r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Class 1")));
    header.repeatOnNewPage = true;
    header.keepWithNext = false;
    addRows(r, QStringLiteral("Row "), 8);
    r.add(BlockKind::GroupFooter, textBand(QStringLiteral("End 1")));
    addRows(r, QStringLiteral("Loose "), 3); // the page is full: these go over
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), 2);
    QCOMPARE(pageTexts(paged.pages.at(1)),
             (QStringList{QStringLiteral("Header"), QStringLiteral("Loose 1"), QStringLiteral("Loose 2"),
                          QStringLiteral("Loose 3"), QStringLiteral("Page 2")}));
}

void TestPaginator::newPageGroupsStartRuns()
{
    Report r = framedReport();
    for (int g = 1; g <= 3; ++g) {
        Block &header = r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Group %1").arg(g)));
        header.newPageBefore = true;
        addRows(r, QStringLiteral("G%1 row ").arg(g), g == 2 ? 12 : 2);
    }
    const PagedReport paged = paginate(r);
    // Group 1 on the first page (no empty page before it), group 2 over two
    // pages, group 3 on a page of its own.
    QCOMPARE(paged.pageCount(), 4);
    const QList<bool> first{true, true, false, true};
    const QList<bool> last{true, false, true, true};
    for (int p = 0; p < 4; ++p) {
        QCOMPARE(paged.pages.at(p).firstOfRun, first.at(p));
        QCOMPARE(paged.pages.at(p).lastOfRun, last.at(p));
    }
    QCOMPARE(pageTexts(paged.pages.at(3)).at(1), QStringLiteral("Group 3"));
}

void TestPaginator::headerKeptWithItsFirstRow()
{
    Report r = framedReport();
    addRows(r, QStringLiteral("Row "), 9); // 45 of 50 mm used
    r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Class"))); // would fit alone
    addRows(r, QStringLiteral("Next "), 1);
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), 2);
    QCOMPARE(pageTexts(paged.pages.at(1)).mid(1, 2), (QStringList{QStringLiteral("Class"), QStringLiteral("Next 1")}));
}

// The page holds ten 5 mm rows. A group of a heading, `rows` rows and a
// closing line starts after `before` loose rows; the rows that open the
// second page are given.
void TestPaginator::headingAndClosingLineKeptWithTheirRows_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("secondPage");
    // Room for the heading and one row: both go over with the second row.
    QTest::newRow("heading with its first rows") << 8 << 4
                                                 << QStringList{"Heading", "R1", "R2", "R3", "R4", "Closing"};
    // Room for every row but not the closing line: the last two rows go over with it.
    QTest::newRow("closing line with its last rows") << 2 << 7 << QStringList{"R6", "R7", "Closing"};
    // A closing line that fits stays where it is.
    QTest::newRow("all on one page") << 1 << 7 << QStringList{};
    // A group of one row goes over whole.
    QTest::newRow("one row") << 8 << 1 << QStringList{"Heading", "R1", "Closing"};
}

void TestPaginator::headingAndClosingLineKeptWithTheirRows()
{
    QFETCH(int, before);
    QFETCH(int, rows);
    QFETCH(QStringList, secondPage);
    Report r = framedReport();
    addRows(r, QStringLiteral("Loose "), before);
    r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Heading")));
    addRows(r, QStringLiteral("R"), rows);
    r.add(BlockKind::GroupFooter, textBand(QStringLiteral("Closing")));
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), secondPage.isEmpty() ? 1 : 2);
    if (secondPage.isEmpty())
        return;
    QStringList second = pageTexts(paged.pages.at(1));
    QCOMPARE(second.mid(1, second.size() - 2), secondPage); // without page header and footer
    // The heading is never the last thing at the foot of the first page.
    const QStringList first = pageTexts(paged.pages.at(0));
    QVERIFY(first.at(first.size() - 2) != QStringLiteral("Heading"));
}

void TestPaginator::firstAndLastPageBandsOfARun()
{
    // The governing-body layout: the page header only on the first page of a
    // run, the notes only in the footer of its last page.
    Report r = framedReport();
    r.pageHeader = [](const PageInfo &info) {
        return info.firstOfRun ? textBand(QStringLiteral("Sheet header"), 10) : Band();
    };
    r.pageFooter = [](const PageInfo &info) {
        Band b;
        b.addPageField(0, 0, 60, QStringLiteral("Page:"), PageField::PageNumber, kFont);
        if (info.lastOfRun)
            b.addText(0, 5, 60, QStringLiteral("NOTES/QUERIES"), kFont);
        b.heightMm = info.lastOfRun ? 15 : 5;
        return b;
    };
    for (int g = 1; g <= 2; ++g) {
        Block &header = r.add(BlockKind::GroupHeader, textBand(QStringLiteral("Section %1").arg(g)));
        header.newPageBefore = true;
        addRows(r, QStringLiteral("S%1 ").arg(g), g == 1 ? 20 : 1);
    }
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), 4);
    // Room for the taller footer (15 mm) is kept on every page, leaving 55 mm:
    // the first page of a run holds the sheet header, the section and eight
    // rows; a continuation page has no header and holds eleven rows.
    QCOMPARE(pageTexts(paged.pages.at(0)).first(), QStringLiteral("Sheet header"));
    QCOMPARE(rowsOf(paged.pages.at(0)), numbered(QStringLiteral("S1 "), 1, 8));
    QCOMPARE(rowsOf(paged.pages.at(1)), numbered(QStringLiteral("S1 "), 9, 19));
    QCOMPARE(pageTexts(paged.pages.at(1)).first(), QStringLiteral("S1 9"));
    QCOMPARE(rowsOf(paged.pages.at(2)), numbered(QStringLiteral("S1 "), 20, 20));
    QCOMPARE(pageTexts(paged.pages.at(3)).first(), QStringLiteral("Sheet header"));

    auto footerTexts = [&](int p) {
        QStringList texts;
        for (const BandItem &item : paged.pages.at(p).bands.last().band.items)
            texts << item.text;
        return texts;
    };
    QCOMPARE(footerTexts(0), QStringList{QStringLiteral("Page:1")});
    QCOMPARE(footerTexts(1), QStringList{QStringLiteral("Page:2")});
    QCOMPARE(footerTexts(2), (QStringList{QStringLiteral("Page:3"), QStringLiteral("NOTES/QUERIES")}));
    QCOMPARE(footerTexts(3), (QStringList{QStringLiteral("Page:4"), QStringLiteral("NOTES/QUERIES")}));
    // Whatever its height, the footer ends at the bottom margin.
    QCOMPARE(paged.pages.at(0).bands.last().yMm, 80.0 - 5 - 5);
    QCOMPARE(paged.pages.at(2).bands.last().yMm, 80.0 - 5 - 15);
}

void TestPaginator::pageNumberForms_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("number") << int(PageField::PageNumber) << QStringLiteral("Page Number: ")
                            << QStringList{QStringLiteral("Page Number: 1"), QStringLiteral("Page Number: 2"),
                                           QStringLiteral("Page Number: 3")};
    QTest::newRow("n of m") << int(PageField::PageOfPages) << QStringLiteral("Page ")
                            << QStringList{QStringLiteral("Page 1 of 3"), QStringLiteral("Page 2 of 3"),
                                           QStringLiteral("Page 3 of 3")};
    QTest::newRow("count") << int(PageField::PageCount) << QStringLiteral("Pages: ")
                           << QStringList{QStringLiteral("Pages: 3"), QStringLiteral("Pages: 3"),
                                          QStringLiteral("Pages: 3")};
}

void TestPaginator::pageNumberForms()
{
    QFETCH(int, field);
    QFETCH(QString, prefix);
    QFETCH(QStringList, texts);
    Report r = framedReport();
    r.pageFooter = [&](const PageInfo &) {
        Band b;
        b.addPageField(0, 0, 90, prefix, PageField(field), kFont, Align::Right);
        b.heightMm = 10;
        return b;
    };
    addRows(r, QStringLiteral("Row "), 25);
    const PagedReport paged = paginate(r);
    QStringList got;
    for (const Page &page : paged.pages) {
        got << page.bands.last().band.items.first().text;
        QCOMPARE(page.bands.last().band.items.first().field, PageField::None);
    }
    QCOMPARE(got, texts);
}

void TestPaginator::pageValuesFollowTheRowsPrinted()
{
    // The page header names the class of the page's first row; the footer
    // the venue of its last row.
    Report r = framedReport();
    r.pageHeader = [](const PageInfo &info) { return textBand(info.topValue(QStringLiteral("class")), 10); };
    r.pageFooter = [](const PageInfo &info) { return textBand(info.bottomValue(QStringLiteral("venue")), 10); };
    const int first = r.addValues({{QStringLiteral("class"), QStringLiteral("Class 1")},
                                   {QStringLiteral("venue"), QStringLiteral("Hilltop")}});
    const int second = r.addValues({{QStringLiteral("class"), QStringLiteral("Class 2")},
                                    {QStringLiteral("venue"), QStringLiteral("Riverside")}});
    r.add(BlockKind::GroupHeader, textBand(QStringLiteral("C1"))).values = first;
    addRows(r, QStringLiteral("a"), 12);
    r.add(BlockKind::GroupHeader, textBand(QStringLiteral("C2"))).values = second;
    addRows(r, QStringLiteral("b"), 2);
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), 2);
    QCOMPARE(pageTexts(paged.pages.at(0)).first(), QStringLiteral("Class 1"));
    QCOMPARE(pageTexts(paged.pages.at(0)).last(), QStringLiteral("Hilltop"));
    QCOMPARE(pageTexts(paged.pages.at(1)).first(), QStringLiteral("Class 1")); // starts with a3
    QCOMPARE(pageTexts(paged.pages.at(1)).last(), QStringLiteral("Riverside"));
}

void TestPaginator::labelsAcrossThenDown()
{
    Report r = framedReport();
    r.labelsAcross = 3;
    r.labelGapMm = 3; // labels of (90 - 6) / 3 = 28 mm
    for (int i = 1; i <= 7; ++i)
        r.add(BlockKind::Detail, textBand(QStringLiteral("L%1").arg(i), 20));
    const PagedReport paged = paginate(r);
    // Two rows of three (40 mm) fit in 50 mm; the seventh label goes over.
    QCOMPARE(paged.pageCount(), 2);
    QList<QPointF> places;
    for (const PlacedBand &band : paged.pages.at(0).bands) {
        if (band.role == PlacedBand::Role::Body)
            places << QPointF(band.xMm, band.yMm);
    }
    const QList<QPointF> expected{{5, 15}, {36, 15}, {67, 15}, {5, 35}, {36, 35}, {67, 35}};
    QCOMPARE(places, expected);
    QCOMPARE(rowsOf(paged.pages.at(1)), QStringList{QStringLiteral("L7")});
}

void TestPaginator::hiddenColumnGivesItsRoomToTheNext()
{
    Report r;
    r.columns = {{QStringLiteral("Time"), 15, Align::Left, true},
                 {QStringLiteral("No."), 10},
                 {QStringLiteral("Rider"), 40}};
    RowStyle style;
    style.font = kFont;
    const Band row = columnRow(r, {QStringLiteral("08:00"), QStringLiteral("12"), QStringLiteral("Jo")}, style);
    QCOMPARE(row.items.size(), 2);
    QCOMPARE(row.items.at(0).text, QStringLiteral("12"));
    QCOMPARE(row.items.at(0).x, 0.0);
    QCOMPARE(row.items.at(0).column, 1);
    QCOMPARE(row.items.at(1).x, 10.0);
    QCOMPARE(headingRow(r, style).items.first().text, QStringLiteral("No."));
    QCOMPARE(r.visibleColumns(), (QVector<int>{1, 2}));
}

void TestPaginator::blockTallerThanAPageIsPlacedOnce()
{
    Report r = framedReport();
    addRows(r, QStringLiteral("Row "), 1);
    r.add(BlockKind::Detail, textBand(QStringLiteral("Huge"), 80));
    addRows(r, QStringLiteral("After "), 1);
    const PagedReport paged = paginate(r);
    QCOMPARE(paged.pageCount(), 3);
    QCOMPARE(rowsOf(paged.pages.at(1)), QStringList{QStringLiteral("Huge")});
    QCOMPARE(rowsOf(paged.pages.at(2)), QStringList{QStringLiteral("After 1")});
}

void TestPaginator::emptyReportHasOnePage()
{
    const PagedReport paged = paginate(framedReport());
    QCOMPARE(paged.pageCount(), 1);
    QCOMPARE(pageTexts(paged.pages.at(0)), (QStringList{QStringLiteral("Header"), QStringLiteral("Page 1")}));
}

QTEST_GUILESS_MAIN(TestPaginator)
#include "test_paginator.moc"
