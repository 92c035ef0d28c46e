/*
 * Builds a results report in memory without touching a database. The page is landscape A4 with ten
 * columns, plus a page header and footer drawn from values stored for each class. Classes are made
 * one after another until `rows` detail rows exist, each taking at most `rowsPerClass` of them, so
 * 2,000 rows at 40 a class give 50 classes, 01 to 50. Each class is a group header block followed
 * by its rows. The header and footer lambdas read the show, class and venue under the keys given
 * to `addValues`, whose returned index each group header carries.
 */
#include "largeresults.h"

#include "formats.h"

using namespace rw::reports;

Report largeResultsReport(int rows, int rowsPerClass)
{
    const FontSpec body{QStringLiteral("Arial"), 9};
    Report report;
    report.name = QStringLiteral("Show Results");
    report.page = PageSetup::a4(Orientation::Landscape);
    // The widths sum to 277, and the numeric columns are the right-aligned ones.
    report.columns = {
        {QStringLiteral("Time"), 14},           {QStringLiteral("No."), 12, Align::Right},
        {QStringLiteral("Rider"), 60},          {QStringLiteral("Horse"), 60},
        {QStringLiteral("Marks"), 16, Align::Right}, {QStringLiteral("%"), 16, Align::Right},
        {QStringLiteral("Cllct"), 14, Align::Right}, {QStringLiteral("Rank"), 12, Align::Right},
        {QStringLiteral("Section"), 16},        {QStringLiteral("Information"), 57},
    };
    const double width = report.page.bodyWidthMm();
    RowStyle rowStyle;
    rowStyle.font = body;
    RowStyle headingStyle;
    headingStyle.font = body.bolded();

    report.pageHeader = [width, body](const PageInfo &info) {
        Band b;
        b.addText(0, 0, width / 2, info.topValue(QStringLiteral("show")), body.sized(12).bolded());
        b.addText(width / 2, 0, width / 2, QStringLiteral("Show Sponsor: Hay & Feed Ltd"), body, Align::Right);
        b.addText(0, 6, width, info.topValue(QStringLiteral("class")), body);
        return b.fitHeight(2);
    };
    report.pageFooter = [width, body](const PageInfo &info) {
        Band b;
        b.addLine(0, 0.5, width, 0.5);
        b.addText(0, 1.5, width / 2, QStringLiteral("Venue: ") + info.bottomValue(QStringLiteral("venue")), body);
        b.addPageField(width / 2, 1.5, width / 2, QStringLiteral("Page "), PageField::PageOfPages, body, Align::Right);
        return b.fitHeight(0);
    };

    const QDate showDate(2025, 6, 14);
    int row = 0;
    // The loop ends on `row`, not on `cls`. With 90 rows the classes get 40, 40 and 10 rows, and
    // with 0 rows no class and no block is added.
    for (int cls = 0; row < rows; ++cls) {
        // The identifier is padded with zeros to two digits, so class 1 is "01". The width is only
        // a minimum, so class 100 would be "100".
        const QString identifier = QStringLiteral("%1").arg(cls + 1, 2, 10, QLatin1Char('0'));
        const int values = report.addValues({{QStringLiteral("show"), QStringLiteral("Summer Championships")},
                                             {QStringLiteral("class"), QStringLiteral("Novice Championship ") + identifier},
                                             {QStringLiteral("venue"), QStringLiteral("Brookfield Equestrian Centre")}});
        Band header;
        header.addText(0, 0, width * 0.6,
                       QStringLiteral("Results - Class ") + identifier + QLatin1Char(' ')
                           + rw::formats::date(showDate) + QStringLiteral(" N28"),
                       body.sized(11).bolded());
        header.addText(width * 0.6, 0, width * 0.4, QStringLiteral("President: Anne Marsh"), body, Align::Right);
        header.addText(0, 5.5, width, QStringLiteral("Other Judge(s) - E: Brian Cole   M: Clare Dunn   "), body);
        header.fitHeight(1.5);
        header.append(headingRow(report, headingStyle));
        Block &group = report.add(BlockKind::GroupHeader, header);
        // Each class starts a new page, and its title, judges and column headings repeat when the
        // class runs onto further pages.
        group.newPageBefore = true;
        group.repeatOnNewPage = true;
        group.values = values;
        // `i` counts within the class and gives the start time (08:00 plus seven minutes per
        // start) and the rank. `row` counts over the whole report and gives the numbers and names.
        for (int i = 0; i < rowsPerClass && row < rows; ++i, ++row) {
            // The result ranges from 58.00 to 72.99. For example, row 41 gives 41 * 37 = 1517,
            // which mod 1500 is 17, so 58.17.
            const double pct = 58.0 + (row * 37 % 1500) / 100.0;
            report.add(BlockKind::Detail,
                       columnRow(report,
                                 {rw::formats::time(QTime(8, 0).addSecs(i * 420)), QString::number(100 + row),
                                  QStringLiteral("Rider%1 Surname%1 (R%2)").arg(row).arg(40000 + row),
                                  QStringLiteral("Horse Name %1 (H%2)").arg(row).arg(70000 + row),
                                  QString::number(200 + row % 80), rw::formats::twoDecimals(pct),
                                  QString::number(30 + row % 10), QString::number(i + 1),
                                  QStringLiteral("O %1").arg(i + 1), QStringLiteral("Qualified")},
                                 rowStyle));
        }
    }
    return report;
}
