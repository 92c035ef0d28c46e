/*
 * Lays a Report's blocks onto pages in one ordered pass. For each block, place decides whether to
 * close the page: on a forced break, or when the block and whatever must stay with it would cross
 * the room kept for the footer. It then puts the block at the running y, or in the next slot of a
 * row when labels go across. Page headers and footers are built per page from callbacks given
 * PageInfo. Repeating group headers are tracked by level in m_repeat. Page-number fields are
 * filled last, once the page count is known. A Paginator is meant for a single run.
 */
#include "paginator.h"

#include <algorithm>

namespace rw::reports {

QVector<int> PagedReport::visibleColumns() const
{
    // A throwaway Report holding only the columns applies Report's own visibility and left-edge
    // rules.
    Report r;
    r.columns = columns;
    return r.visibleColumns();
}

QVector<double> PagedReport::columnLeft() const
{
    Report r;
    r.columns = columns;
    return r.columnLeft();
}

namespace {

constexpr double kEpsilon = 1e-6;

class Paginator {
public:
    explicit Paginator(const Report &report) : m_report(report)
    {
        m_out.name = report.name;
        m_out.page = report.page;
        m_out.columns = report.columns;
        m_bodyHeight = report.page.bodyHeightMm();
        m_footerRoom = footerRoom();
    }

    PagedReport run()
    {
        // The paginator is used once: run moves m_out out when it finishes.
        for (int i = 0; i < m_report.blocks.size(); ++i)
            place(i);
        // A report with no blocks still gets one page, so its page header and footer print.
        if (!m_pageOpen)
            startPage(true, m_currentValues);
        endPage(true);
        writePageNumbers();
        return std::move(m_out);
    }

private:
    const PageValues *valuesAt(int index) const
    {
        // Returns null for -1, which means no values yet, and for any index past the report's
        // values.
        return index >= 0 && index < m_report.values.size() ? &m_report.values.at(index) : nullptr;
    }

    // The footer is anchored at the foot of the page; room for its tallest
    // form is kept free on every page.
    double footerRoom() const
    {
        if (!m_report.pageFooter)
            return 0;
        // All four first/last combinations are tried because a page's lastOfRun is not known until
        // the next block is placed, so the tallest footer must fit every page.
        double room = 0;
        for (bool first : {true, false}) {
            for (bool last : {true, false}) {
                PageInfo info;
                info.firstOfRun = first;
                info.lastOfRun = last;
                room = std::max(room, m_report.pageFooter(info).heightMm);
            }
        }
        return room;
    }

    double limit() const { return m_bodyHeight - m_footerRoom; }

    // Band positions are kept relative to the page body; the page margins are added only here.
    void put(PlacedBand::Role role, BlockKind kind, int block, const Band &band, double x, double y)
    {
        PlacedBand placed;
        placed.role = role;
        placed.kind = kind;
        placed.block = block;
        placed.xMm = m_report.page.leftMm + x;
        placed.yMm = m_report.page.topMm + y;
        placed.band = band;
        m_out.pages.last().bands.append(placed);
    }

    void startPage(bool firstOfRun, int values)
    {
        m_out.pages.append(Page());
        m_out.pages.last().firstOfRun = firstOfRun;
        m_pageOpen = true;
        m_y = 0;
        m_blocksOnPage = 0;
        m_labelColumn = 0;
        if (m_report.pageHeader) {
            PageInfo info;
            info.pageNumber = int(m_out.pages.size());
            info.firstOfRun = firstOfRun;
            // The header is built with lastOfRun false because the page's end is not yet known.
            // Its height is kept for neededHeight.
            info.lastOfRun = false;
            info.top = info.bottom = valuesAt(values);
            const Band header = m_report.pageHeader(info);
            put(PlacedBand::Role::PageHeader, BlockKind::Title, -1, header, 0, 0);
            m_y = header.heightMm;
            m_pageHeaderHeight = header.heightMm;
        }
        // Continuation pages reprint every header in m_repeat, outer level first, and skip the -1
        // entries of levels that have no header.
        if (!firstOfRun) {
            for (int index : std::as_const(m_repeat)) {
                if (index < 0)
                    continue;
                const Block &b = m_report.blocks.at(index);
                put(PlacedBand::Role::RepeatedHeader, b.kind, index, b.band, 0, m_y);
                m_y += b.band.heightMm;
            }
        }
        m_pageTopValues = values;
    }

    void endPage(bool lastOfRun)
    {
        Page &page = m_out.pages.last();
        page.lastOfRun = lastOfRun;
        if (m_report.pageFooter) {
            PageInfo info;
            info.pageNumber = int(m_out.pages.size());
            info.firstOfRun = page.firstOfRun;
            info.lastOfRun = lastOfRun;
            info.top = valuesAt(m_pageTopValues);
            // The bottom values come from the last block placed, or from the page's top values
            // when the page holds no counted block.
            info.bottom = valuesAt(m_blocksOnPage > 0 ? m_lastPlacedValues : m_pageTopValues);
            const Band footer = m_report.pageFooter(info);
            put(PlacedBand::Role::PageFooter, BlockKind::Summary, -1, footer, 0,
                m_bodyHeight - footer.heightMm);
        }
        m_pageOpen = false;
    }

    // The height a block needs on this page: itself and the blocks that must
    // go with it. A heading kept with the next block takes its first rows
    // (Report::keepRows of them); a row among the last ones before a closing
    // line kept with the previous block takes the rest and the closing line.
    // A run taller than a page is not kept together.
    double neededHeight(int index) const
    {
        const QVector<Block> &blocks = m_report.blocks;
        const int n = int(blocks.size());
        const bool rowsKept = m_report.labelsAcross <= 1;
        auto joins = [&](int i) { return i < n && !blocks.at(i).newPageBefore; };
        auto isRow = [&](int i) { return blocks.at(i).kind == BlockKind::Detail; };

        int end = index;
        while (blocks.at(end).keepWithNext && joins(end + 1))
            ++end;
        if (rowsKept && end > index && isRow(end)) {
            int rows = 1;
            while (rows < m_report.keepRows && joins(end + 1) && isRow(end + 1)) {
                ++end;
                ++rows;
            }
        }
        if (rowsKept && isRow(end)) {
            int closing = end + 1;
            while (closing < n && isRow(closing) && closing - end < m_report.keepRows)
                ++closing;
            if (joins(closing) && !isRow(closing) && blocks.at(closing).keepWithPrevious) {
                end = closing;
                while (joins(end + 1) && blocks.at(end + 1).keepWithPrevious)
                    ++end;
            }
        }

        double need = 0;
        for (int i = index; i <= end; ++i)
            need += blocks.at(i).band.heightMm;
        // The page's free room is the limit less the page header and the repeated headers. If the
        // run does not fit even there, only the block's own height counts, so the run splits
        // instead of forcing empty pages.
        if (need > limit() - m_pageHeaderHeight - repeatedHeight() + kEpsilon)
            return blocks.at(index).band.heightMm;
        return need;
    }

    // Room the headers repeated on a continuation page take.
    double repeatedHeight() const
    {
        double h = 0;
        for (int index : m_repeat) {
            if (index >= 0)
                h += m_report.blocks.at(index).band.heightMm;
        }
        return h;
    }

    // Drops the level given and every deeper level, so a new header or a closing footer at level L
    // ends the repeats of L and its inner groups. A negative level clears them all.
    void truncateRepeats(int fromLevel)
    {
        if (m_repeat.size() > fromLevel)
            m_repeat.resize(std::max(0, fromLevel));
    }

    void place(int index)
    {
        const Block &b = m_report.blocks.at(index);
        // A block without its own values inherits the values of the block placed before it.
        const int values = b.values >= 0 ? b.values : m_currentValues;
        const bool asLabel = m_report.labelsAcross > 1 && b.kind == BlockKind::Detail;
        if (!asLabel)
            m_labelColumn = 0;

        // Repeats are truncated before any page break, so a new header at a level never has the
        // old header of that level repeated above it.
        if (b.kind == BlockKind::GroupHeader)
            truncateRepeats(b.level);

        if (!m_pageOpen) {
            startPage(true, values);
        } else if (b.newPageBefore && m_blocksOnPage > 0) {
            endPage(true);
            startPage(true, values);
        } else if (m_labelColumn == 0 && m_blocksOnPage > 0
                   && m_y + neededHeight(index) > limit() + kEpsilon) {
            endPage(false);
            startPage(false, values);
        }

        double x = 0;
        double y = m_y;
        if (asLabel) {
            const int across = m_report.labelsAcross;
            // With a 190 mm body, a 5 mm gap and 3 across, each label is (190 - 10) / 3 = 60 mm
            // wide, and the columns start at 0, 65 and 130 mm.
            const double width = (m_report.page.bodyWidthMm() - m_report.labelGapMm * (across - 1)) / across;
            if (m_labelColumn == 0) {
                m_rowTop = m_y;
                m_rowHeight = 0;
            }
            x = m_labelColumn * (width + m_report.labelGapMm);
            y = m_rowTop;
            m_rowHeight = std::max(m_rowHeight, b.band.heightMm);
            // m_y tracks the bottom of the tallest label in the row so far, so the next row or
            // block starts below all of them.
            m_y = m_rowTop + m_rowHeight;
            m_labelColumn = (m_labelColumn + 1) % across;
        } else {
            m_y += b.band.heightMm;
        }
        put(PlacedBand::Role::Body, b.kind, index, b.band, x, y);

        if (b.kind != BlockKind::Title)
            ++m_blocksOnPage;
        m_currentValues = m_lastPlacedValues = values;
        // A repeating header is stored at its level, and any skipped outer levels are filled with
        // -1.
        if (b.kind == BlockKind::GroupHeader && b.repeatOnNewPage) {
            if (m_repeat.size() <= b.level)
                m_repeat.resize(b.level + 1, -1);
            m_repeat[b.level] = index;
        } else if (b.kind == BlockKind::GroupFooter) {
            truncateRepeats(b.level);
        }
    }

    // The number is appended to the item's text, so a prefix such as "Page " stays, giving "Page 3
    // of 7". The field is then reset, so each number is written once.
    void writePageNumbers()
    {
        const QString count = QString::number(m_out.pages.size());
        for (int p = 0; p < m_out.pages.size(); ++p) {
            const QString number = QString::number(p + 1);
            for (PlacedBand &placed : m_out.pages[p].bands) {
                if (!placed.band.hasPageFields())
                    continue;
                for (BandItem &item : placed.band.items) {
                    switch (item.field) {
                    case PageField::None:
                        break;
                    case PageField::PageNumber:
                        item.text += number;
                        break;
                    case PageField::PageCount:
                        item.text += count;
                        break;
                    case PageField::PageOfPages:
                        item.text += number + QStringLiteral(" of ") + count;
                        break;
                    }
                    item.field = PageField::None;
                }
            }
        }
    }

    const Report &m_report;
    PagedReport m_out;
    double m_bodyHeight = 0;
    double m_footerRoom = 0;
    double m_pageHeaderHeight = 0;
    bool m_pageOpen = false;
    double m_y = 0;
    int m_blocksOnPage = 0;
    QVector<int> m_repeat; // by level: the header printed again on continuation pages
    int m_currentValues = -1;
    int m_lastPlacedValues = -1;
    int m_pageTopValues = -1;
    int m_labelColumn = 0;
    double m_rowTop = 0;
    double m_rowHeight = 0;
};

} // namespace

PagedReport paginate(const Report &report)
{
    return Paginator(report).run();
}

} // namespace rw::reports
