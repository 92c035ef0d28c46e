#include "reportfixtures.h"

namespace rw::reports::test {

Report writerFixture()
{
    Report r;
    r.name = QStringLiteral("Results");
    r.page = PageSetup::a4(Orientation::Landscape);
    r.columns = {
        {QStringLiteral("Rider"), 40},
        {QStringLiteral("Hidden"), 30, Align::Left, true},
        {QStringLiteral("Marks"), 20, Align::Right},
        {QStringLiteral("Note"), 40},
    };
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
    r.add(BlockKind::Detail, columnRow(r, {Cell(QStringLiteral("Jo \"JJ\" Smith"), true, false),
                                           QStringLiteral("secret"), QStringLiteral("212.5"),
                                           QStringLiteral("Paid \u00A312.50, thanks")},
                                       style));
    r.add(BlockKind::Detail, columnRow(r, {QStringLiteral("Ann {Lee}"), QString(), QStringLiteral("198"),
                                           Cell(QStringLiteral("back\\slash \u20AC \u0141"), false, true)},
                                       style));
    group(QStringLiteral("Class 2"), true);
    r.add(BlockKind::Detail, columnRow(r, {QStringLiteral("Bo"), QString(), QStringLiteral("7"), QString()}, style));
    return r;
}

} // namespace rw::reports::test
