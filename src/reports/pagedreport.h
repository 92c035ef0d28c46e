#pragma once

#include "reportmodel.h"

#include <QVector>

namespace rw::reports {

// A report laid out into pages: every band at its place on its page, page
// numbers written in. This is all the painter and the file writers use.
struct PlacedBand {
    enum class Role { PageHeader, PageFooter, Body, RepeatedHeader };

    Role role = Role::Body;
    BlockKind kind = BlockKind::Detail;
    double xMm = 0; // page position of the band's top-left corner
    double yMm = 0;
    int block = -1; // index of the report block, -1 for page bands
    Band band;
};

struct Page {
    QVector<PlacedBand> bands; // top to bottom, the page footer last
    bool firstOfRun = true;
    bool lastOfRun = true;
};

struct PagedReport {
    QString name;
    PageSetup page;
    QVector<Column> columns;
    QVector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    QVector<int> visibleColumns() const;
    QVector<double> columnLeft() const;
};

} // namespace rw::reports
