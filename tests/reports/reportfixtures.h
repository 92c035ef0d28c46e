#pragma once

#include "pagedreport.h"
#include "reportmodel.h"

#include <QString>
#include <QStringList>

// Small reports with round numbers for the engine's tests.
namespace rw::reports::test {

inline const FontSpec kFont{QStringLiteral("Arial"), 10};

// A page whose body is 90 x 70 mm (100 x 80 mm paper, 5 mm margins).
inline PageSetup smallPage()
{
    PageSetup p;
    p.paperWidthMm = 100;
    p.paperHeightMm = 80;
    p.leftMm = p.topMm = p.rightMm = p.bottomMm = 5;
    return p;
}

// One text, `height` mm tall.
inline Band textBand(const QString &text, double height = 5)
{
    Band b;
    b.addText(0, 0, 60, text, kFont);
    b.heightMm = height;
    return b;
}

// Header and footer of 10 mm each: 50 mm, ten 5 mm rows, are left between.
inline Report framedReport()
{
    Report r;
    r.name = QStringLiteral("Fixture");
    r.page = smallPage();
    r.pageHeader = [](const PageInfo &) { return textBand(QStringLiteral("Header"), 10); };
    r.pageFooter = [](const PageInfo &) {
        Band b;
        b.addPageField(0, 0, 90, QStringLiteral("Page "), PageField::PageNumber, kFont);
        b.heightMm = 10;
        return b;
    };
    return r;
}

inline void addRows(Report &r, const QString &prefix, int count)
{
    for (int i = 1; i <= count; ++i)
        r.add(BlockKind::Detail, textBand(prefix + QString::number(i)));
}

// Every text of the pages that is wider than its cell, as "page n: text"
// (empty when every text fits). Each printed line of a wrapped text is
// measured with the report's font against the cell less its insets. Every
// report's tests run it.
QStringList textsWiderThanTheirCells(const PagedReport &paged);

// Two columns and a hidden one; used by the writers' byte-for-byte checks.
// Two pages: a page header "Results", a group "Class 1" with two rows, a
// group "Class 2" on a new page with one row, and "Page n of m" at the foot.
Report writerFixture();

} // namespace rw::reports::test
