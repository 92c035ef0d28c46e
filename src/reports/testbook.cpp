/*
 * Builds the test book and the list of tests from a tree of organisations, standards, tests and
 * movements. buildTestBook walks the tree twice. The first pass gathers every movement's cells so
 * that fitColumns can size the six columns once for the whole book. The second pass adds three
 * levels of group headers that repeat on new pages, one detail row per movement, and a footer per
 * test. testListRows flattens the same tree into rows, which buildTestList lays out under a fixed
 * page header of title and column headings. Both reports end each page with the same page-number
 * footer.
 */
#include "testbook.h"

#include "textmeasure.h"

#include <algorithm>
#include <cmath>

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kOrganisation{QStringLiteral("Arial"), 14, true};
const FontSpec kStandard{QStringLiteral("Arial"), 11, true};
const FontSpec kTest{QStringLiteral("Arial"), 10, true};
const FontSpec kTitle{QStringLiteral("Arial"), 14, true};

QString num(int n)
{
    return QString::number(n);
}

// Shared by both reports, so their footers match: a rule across the body width, then the "Page
// Number: " field right-aligned 1.5 mm down.
Band pageNumberFooter(const PageSetup &page)
{
    Band footer;
    footer.addLine(0, 0.5, page.bodyWidthMm(), 0.5);
    footer.addPageField(0, 1.5, page.bodyWidthMm(), QStringLiteral("Page Number: "), PageField::PageNumber, kBody,
                        Align::Right);
    footer.fitHeight(0);
    return footer;
}

// "Label value" pairs across a line at their usual places; when they do not
// fit there, one after the other; when they do not fit on one line at all,
// a pair that does not fit starts the next line. Every pair gets the width
// its text needs.
Band labelledLine(const QVector<QPair<QString, QString>> &pairs, const QVector<double> &x, double width,
                  const FontSpec &font)
{
    // Each pair's width is measured on its label and value joined, plus 2 mm of gap, so the next
    // pair never touches it.
    constexpr double kGapMm = 2;
    QVector<double> need;
    for (const auto &pair : pairs)
        need.append(textWidthMm(pair.first + pair.second, font) + kGapMm);
    // The usual places, moved right where a pair before needs the room.
    QVector<double> at;
    // `free` is where the previous pair ends. Each pair starts at its usual place or at `free`,
    // whichever is further right. `x` must hold at least as many places as there are pairs.
    double free = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        at.append(std::max(x.at(i), free));
        free = at.last() + need.at(i);
    }
    // Example with width 190, places {0, 110, 150} and needs {60, 30, 50}: the pairs sit at {0,
    // 110, 150} and end at 200. That is past 190, so they are packed from 0 as {0, 60, 90} and end
    // at 140.
    if (free > width) {
        free = 0;
        for (int i = 0; i < pairs.size(); ++i) {
            at[i] = free;
            free += need.at(i);
        }
    }

    Band band;
    double y = 0;
    double shift = 0; // how far left the pairs of a further line move
    for (int i = 0; i < pairs.size(); ++i) {
        // After a pair has started a new line, every later pair moves left by that pair's place,
        // so the second line begins at 0.
        double left = at.at(i) - shift;
        // A pair already at the left edge is never pushed down. It is wrapped within the width
        // instead, through the min() below. Example: packed places {0, 120, 160} with need 50 for
        // the third pair: 160 + 50 > 190, so it drops to a new line with shift 160.
        if (left > 0 && left + need.at(i) > width) {
            y = band.contentBottomMm();
            shift = at.at(i);
            left = 0;
        }
        band.addWrappedText(left, y, std::min(need.at(i), width - left), pairs.at(i).first + pairs.at(i).second,
                            font);
    }
    return band.fitHeight(0.6);
}

// Declared here and defined after decimalTypeText, which it calls. Both unnamed-namespace blocks
// of this file are the same namespace, so the declaration and the definition name one function.
QVector<Cell> movementCells(const BookMovement &m);

QVector<Cell> testListCells(const TestListRow &row)
{
    // A row without a test gives only the organisation and standard cells, so the six test columns
    // get no cell.
    QVector<Cell> cells{row.organisation, row.standard};
    if (row.hasTest) {
        cells << row.identifier << num(row.releaseYear) << num(row.numberMovements) << num(row.minutes)
              << num(row.testNumber) << num(row.maxScore);
    }
    return cells;
}

} // namespace

QString decimalTypeText(int decimalPlaces)
{
    // A value of 2 matches no case and prints as "2".
    switch (decimalPlaces) {
    case 0:
        return QStringLiteral("No decimal places allowed");
    case 1:
        return QStringLiteral("Half points .0 or .5 allowed");
    case 3:
        return QStringLiteral("One decimal place .0 to .9 allowed");
    default:
        return QString::number(decimalPlaces);
    }
}

QString collectiveProcessingText(const BookTest &test)
{
    // Only the last movement's mark is read, trimmed of spaces. A test with no movements gives an
    // empty string, and so "Unknown Collective Processing". The comparisons are case-sensitive, so
    // "y" is unknown too.
    const QString c = test.movements.isEmpty() ? QString() : test.movements.last().collective.trimmed();
    if (c == QLatin1String("Y"))
        return QStringLiteral("Standard Collective Processing");
    if (c == QLatin1String("A"))
        return QStringLiteral("Artistic Collective Processing");
    if (c == QLatin1String("F"))
        return QStringLiteral("Faulted Artistic Collective Processing");
    return QStringLiteral("Unknown Collective Processing");
}

namespace {

QVector<Cell> movementCells(const BookMovement &m)
{
    return {num(m.number), num(m.maxMarks), multiplierText(m.multiplier), m.collective, num(m.decimalPlaces),
            decimalTypeText(m.decimalPlaces)};
}

} // namespace

QString multiplierText(double multiplier)
{
    // The multiplier is rounded to tenths first, so 2.04 gives 20 tenths and prints "2", 0.96
    // gives 10 and prints "1", and 1.46 gives 15 and prints "1.5".
    const double tenths = std::round(multiplier * 10.0);
    const qint64 whole = qint64(tenths);
    if (whole % 10 == 0)
        return QString::number(whole / 10);
    return QString::number(tenths / 10.0, 'f', 1);
}

QVector<BookOrganisation> selectTests(const QVector<BookOrganisation> &library, const QSet<int> &testNumbers)
{
    QVector<BookOrganisation> selected;
    for (const BookOrganisation &org : library) {
        // Each organisation and standard is copied and emptied, then refilled with the tests that
        // are kept, so library order is preserved. An empty set of numbers gives an empty result.
        BookOrganisation keptOrg = org;
        keptOrg.standards.clear();
        for (const BookStandard &standard : org.standards) {
            BookStandard keptStandard = standard;
            keptStandard.tests.clear();
            for (const BookTest &test : standard.tests) {
                if (testNumbers.contains(test.testNumber))
                    keptStandard.tests.append(test);
            }
            if (!keptStandard.tests.isEmpty())
                keptOrg.standards.append(keptStandard);
        }
        if (!keptOrg.standards.isEmpty())
            selected.append(keptOrg);
    }
    return selected;
}

Report buildTestBook(const QVector<BookOrganisation> &library)
{
    Report report;
    report.name = QStringLiteral("Test Book");
    report.page = PageSetup::a4(Orientation::Portrait);
    // The widths here are starting values. fitColumns below adjusts them from the cells of every
    // movement.
    report.columns = {
        {QStringLiteral("Movement"), 22, Align::Right},
        {QStringLiteral("Max Marks"), 22, Align::Right},
        {QStringLiteral("Multiplier"), 22, Align::Right},
        {QStringLiteral("Collective"), 22, Align::Center},
        {QStringLiteral("Decimal Places"), 30, Align::Right},
        {QStringLiteral("Decimal Type"), 72, Align::Left},
    };
    const double width = report.page.bodyWidthMm();
    report.pageFooter = fixedBand(pageNumberFooter(report.page));

    RowStyle rowStyle;
    rowStyle.font = kBody;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    // All movements of the whole library are gathered before any band is built. Every test's table
    // therefore shares one set of column widths.
    QVector<QVector<Cell>> movementRows;
    for (const BookOrganisation &org : library) {
        for (const BookStandard &standard : org.standards) {
            for (const BookTest &test : standard.tests) {
                for (const BookMovement &m : test.movements)
                    movementRows.append(movementCells(m));
            }
        }
    }
    // This has to run before headingRow and columnRow, which lay out cells by report.columns.
    fitColumns(report, movementRows, rowStyle, headingStyle);

    for (const BookOrganisation &org : library) {
        Band orgBand;
        // The name is wrapped 1 mm down. The rule is drawn 0.5 mm under the band's height after
        // the wrapped text, so a name on two lines pushes the rule down.
        orgBand.addWrappedText(0, 1, width, org.organisation, kOrganisation);
        orgBand.addLine(0, orgBand.heightMm + 0.5, width, orgBand.heightMm + 0.5, 0.4);
        orgBand.fitHeight(1);
        Block &orgBlock = report.add(BlockKind::GroupHeader, orgBand);
        // Levels 0, 1 and 2 nest the organisation, standard and test headers. With
        // repeatOnNewPage, the open headers are printed again at the top of a continuing page.
        orgBlock.level = 0;
        orgBlock.repeatOnNewPage = true;

        for (const BookStandard &standard : org.standards) {
            // The three pairs have usual places at 0, 110 and 150 mm. labelledLine moves them when
            // their text needs more room.
            Band standardBand = labelledLine({{QStringLiteral("Standard: "), standard.standard},
                                              {QStringLiteral("Version: "), standard.version},
                                              {QStringLiteral("Seq: "), num(standard.seq)}},
                                             {0, 110, 150}, width, kStandard);
            Block &standardBlock = report.add(BlockKind::GroupHeader, standardBand);
            standardBlock.level = 1;
            standardBlock.repeatOnNewPage = true;

            for (const BookTest &test : standard.tests) {
                Band testBand;
                testBand.heightMm = 1.5; // a little air above each test
                // The test line and the column headings are appended into one band, so they are
                // added as one header block and stay together.
                testBand.append(labelledLine({{QStringLiteral("Test: "), test.identifier},
                                              {QStringLiteral("Year: "), num(test.releaseYear)},
                                              {QStringLiteral("Movements: "), num(test.numberMovements)},
                                              {QStringLiteral("Max Score: "), num(test.maxScore)},
                                              {QStringLiteral("Minutes: "), num(test.minutes)},
                                              {QStringLiteral("Code: "), test.code}},
                                             {0, 40, 68, 102, 136, 162}, width, kTest));
                testBand.append(headingRow(report, headingStyle));
                Block &testBlock = report.add(BlockKind::GroupHeader, testBand);
                testBlock.level = 2;
                testBlock.repeatOnNewPage = true;

                for (const BookMovement &m : test.movements) {
                    report.add(BlockKind::Detail, columnRow(report, movementCells(m), rowStyle));
                }
                Band footer;
                footer.addText(0, 0.5, width, collectiveProcessingText(test), kBody.italicised());
                footer.fitHeight(2);
                // The footer closes the level-2 test group, after the test's last movement row.
                report.add(BlockKind::GroupFooter, footer).level = 2;
            }
        }
    }
    return report;
}

QVector<TestListRow> testListRows(const QVector<BookOrganisation> &library)
{
    QVector<TestListRow> rows;
    // An organisation without standards gets one row of its own. The loop below adds nothing for
    // it.
    for (const BookOrganisation &org : library) {
        if (org.standards.isEmpty()) {
            TestListRow row;
            row.organisation = org.organisation;
            rows.append(row);
        }
        for (const BookStandard &standard : org.standards) {
            // Likewise, a standard without tests gets one row with hasTest left false, so
            // testListCells gives it no test cells.
            if (standard.tests.isEmpty()) {
                TestListRow row;
                row.organisation = org.organisation;
                row.standard = standard.standard;
                rows.append(row);
            }
            for (const BookTest &test : standard.tests) {
                TestListRow row;
                row.organisation = org.organisation;
                row.standard = standard.standard;
                row.hasTest = true;
                row.identifier = test.identifier;
                row.releaseYear = test.releaseYear;
                row.numberMovements = test.numberMovements;
                row.minutes = test.minutes;
                row.testNumber = test.testNumber;
                row.maxScore = test.maxScore;
                rows.append(row);
            }
        }
    }
    return rows;
}

Report buildTestList(const QVector<TestListRow> &rows)
{
    Report report;
    report.name = QStringLiteral("List of Tests");
    report.page = PageSetup::a4(Orientation::Portrait);
    // The "FCC" column receives the test number, the fifth of the test cells built by
    // testListCells.
    report.columns = {
        {QStringLiteral("Organisation"), 40},
        {QStringLiteral("Standard"), 36},
        {QStringLiteral("Test"), 28},
        {QStringLiteral("Year"), 13, Align::Right},
        {QStringLiteral("Movements"), 22, Align::Right},
        {QStringLiteral("Minutes"), 18, Align::Right},
        {QStringLiteral("FCC"), 13, Align::Right},
        {QStringLiteral("Max Score"), 20, Align::Right},
    };
    const double width = report.page.bodyWidthMm();

    RowStyle rowStyle;
    rowStyle.font = kBody;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    QVector<QVector<Cell>> cellRows;
    cellRows.reserve(rows.size());
    for (const TestListRow &row : rows)
        cellRows.append(testListCells(row));
    // Column widths are fitted to every row before the heading row is built from them.
    fitColumns(report, cellRows, rowStyle, headingStyle);

    Band header;
    header.addText(0, 0, width, QStringLiteral("List of Tests"), kTitle);
    header.fitHeight(2);
    const Band headings = headingRow(report, headingStyle);
    header.append(headings);
    // The rule under the headings is drawn at the band's current bottom. fitHeight(1) afterwards
    // sizes the band to include it.
    header.addLine(0, header.heightMm, width, header.heightMm);
    header.fitHeight(1);
    // As the page header, the title and headings repeat on every page. The detail rows below carry
    // no group headers.
    report.pageHeader = fixedBand(header);
    report.pageFooter = fixedBand(pageNumberFooter(report.page));

    // std::as_const makes the loop use the const begin and end of the Qt container.
    for (const QVector<Cell> &cells : std::as_const(cellRows))
        report.add(BlockKind::Detail, columnRow(report, cells, rowStyle));
    return report;
}

} // namespace rw::reports
