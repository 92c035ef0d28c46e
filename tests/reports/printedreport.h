#pragma once

#include "paginator.h"

#include <QStringList>

// What a report prints, page by page, read back from its laid-out pages for
// the report tests.
namespace rw::reports::test {

struct PrintedCell {
    QString text;
    bool bold = false;
    bool italic = false;
};

struct Printed {
    int pages = 0;
    QStringList groupHeaders;        // the texts of each group header (first shown only), joined by '|'
    QList<QList<PrintedCell>> rows;  // detail rows, a cell per column (hidden ones empty)
    QStringList pageHeaders;         // the texts of each page's header, joined by '|' ("" for none)
    QStringList pageFooters;         // the texts of each page's footer, joined by '|' ("" for none)
};

inline QString bandTextsJoined(const Band &band)
{
    QStringList texts;
    for (const BandItem &item : band.items) {
        if (item.kind == BandItem::Kind::Text)
            texts << item.text;
    }
    return texts.join(QLatin1Char('|'));
}

inline Printed printed(const Report &report)
{
    const PagedReport paged = paginate(report);
    Printed p;
    p.pages = paged.pageCount();
    for (const Page &page : paged.pages) {
        p.pageHeaders << QString();
        p.pageFooters << QString();
        for (const PlacedBand &band : page.bands) {
            switch (band.role) {
            case PlacedBand::Role::PageHeader:
                p.pageHeaders.last() = bandTextsJoined(band.band);
                break;
            case PlacedBand::Role::PageFooter:
                p.pageFooters.last() = bandTextsJoined(band.band);
                break;
            case PlacedBand::Role::RepeatedHeader:
                break;
            case PlacedBand::Role::Body:
                if (band.kind == BlockKind::GroupHeader) {
                    p.groupHeaders << bandTextsJoined(band.band);
                } else if (band.kind == BlockKind::Detail) {
                    QList<PrintedCell> cells(report.columns.size());
                    for (const BandItem &item : band.band.items) {
                        if (item.kind == BandItem::Kind::Text && item.column >= 0)
                            cells[item.column] = {item.text, item.font.bold, item.font.italic};
                    }
                    p.rows << cells;
                }
                break;
            }
        }
    }
    return p;
}

} // namespace rw::reports::test
