/*
 * Builds the fixture report that the writer tests print and check byte for byte, and the overflow
 * check that every report's tests run on their laid-out pages. writerFixture returns a landscape
 * A4 report with four columns, one of them hidden. Its bold page header and "Page n of m" footer
 * are built per page by lambdas, and it has two class groups, each opening on a new page.
 * textsWiderThanTheirCells walks each text item of every page and lists the lines that are wider
 * than their cell, the wrapped texts that lost characters, and the wrapped items too short for
 * their lines.
 */
#include "reportfixtures.h"

#include "textmeasure.h"

namespace rw::reports::test {

Report writerFixture()
{
    Report r;
    r.name = QStringLiteral("Results");
    r.page = PageSetup::a4(Orientation::Landscape);
    // The fourth field marks "Hidden" as hidden, so the row builders leave it out and its text
    // "secret" must never reach a printed page.
    r.columns = {
        {QStringLiteral("Rider"), 40},
        {QStringLiteral("Hidden"), 30, Align::Left, true},
        {QStringLiteral("Marks"), 20, Align::Right},
        {QStringLiteral("Note"), 40},
    };
    // The width is captured by value because the header and footer lambdas are stored in the
    // returned Report and run after this function has returned.
    const double width = r.page.bodyWidthMm();
    r.pageHeader = [width](const PageInfo &) {
        Band b;
        b.addText(0, 0, width, QStringLiteral("Results"), kFont.bolded());
        return b.fitHeight(1);
    };
    r.pageFooter = [width](const PageInfo &) {
        Band b;
        b.addPageField(0, 0, width, QStringLiteral("Page "), PageField::PageOfPages, kFont, Align::Right);
        return b.fitHeight(0);
    };
    RowStyle style;
    style.font = kFont;
    RowStyle headings = style;
    headings.font = kFont.bolded();

    // Each group band is a bold title with the bold heading row appended below it. newPageBefore
    // puts each class on a page of its own, and repeatOnNewPage prints title and headings again on
    // any continuation page.
    auto group = [&](const QString &title, bool newPage) {
        Band b;
        b.addText(0, 0, 60, title, kFont.bolded());
        b.fitHeight(0.5);
        b.append(headingRow(r, headings));
        Block &block = r.add(BlockKind::GroupHeader, b);
        block.newPageBefore = newPage;
        block.repeatOnNewPage = true;
    };
    group(QStringLiteral("Class 1"), true);
    // The cells hold quotes, a bold cell, escaped Unicode characters, braces, a backslash and an
    // italic cell, which exercise each writer's escaping and font output.
    r.add(BlockKind::Detail, columnRow(r, {Cell(QStringLiteral("Jo \"JJ\" Smith"), true, false),
                                           QStringLiteral("secret"), QStringLiteral("212.5"),
                                           QStringLiteral("Paid \u00A312.50, thanks")},
                                       style));
    r.add(BlockKind::Detail, columnRow(r, {QStringLiteral("Ann {Lee}"), QString(), QStringLiteral("198"),
                                           Cell(QStringLiteral("back\\slash \u20AC \u0141"), false, true)},
                                       style));
    group(QStringLiteral("Class 2"), true);
    // This lone row under a group that starts a new page is what makes the report two pages long.
    r.add(BlockKind::Detail, columnRow(r, {QStringLiteral("Bo"), QString(), QStringLiteral("7"), QString()}, style));
    return r;
}

QStringList textsWiderThanTheirCells(const PagedReport &paged)
{
    // This allows for rounding in the millimetre measurements, so a text that exactly fills its
    // cell is not reported.
    constexpr double kToleranceMm = 0.01;
    QStringList wide;
    for (int p = 0; p < paged.pages.size(); ++p) {
        for (const PlacedBand &band : paged.pages.at(p).bands) {
            for (const BandItem &item : band.band.items) {
                if (item.kind != BandItem::Kind::Text || item.text.isEmpty())
                    continue;
                // The usable width is the cell less an inset on each side, so a 40 mm cell with 1
                // mm insets leaves 38 mm.
                const double room = item.w - 2 * item.insetMm;
                const QStringList lines = printedLines(item);
                for (const QString &line : lines) {
                    // A line measuring 41.3 mm in that cell is reported as "page 2: text (41.3 of
                    // 38.0 mm)".
                    if (textWidthMm(line, item.font) > room + kToleranceMm)
                        wide << QStringLiteral("page %1: %2 (%3 of %4 mm)")
                                    .arg(p + 1)
                                    .arg(line)
                                    .arg(textWidthMm(line, item.font), 0, 'f', 1)
                                    .arg(room, 0, 'f', 1);
                }
                // A wrapped text keeps every character but the blanks it broke at.
                if (QString(lines.join(QString())).remove(QLatin1Char(' '))
                    != QString(item.text).remove(QLatin1Char(' ')))
                    wide << QStringLiteral("page %1: %2 lost text when wrapped").arg(p + 1).arg(item.text);
                // A wrapped item must be tall enough for all its lines, so three lines with a 4 mm
                // line height need an item at least 12 mm high.
                if (item.wrap && item.h + kToleranceMm < item.font.lineHeightMm() * double(lines.size()))
                    wide << QStringLiteral("page %1: %2 has no room for its lines").arg(p + 1).arg(item.text);
            }
        }
    }
    // The list is empty when every text fits.
    return wide;
}

} // namespace rw::reports::test
