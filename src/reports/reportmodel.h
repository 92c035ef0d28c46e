#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

// The device-independent description of a banded report: page set-up in
// millimetres, fonts, the detail columns, and the bands in print order. The
// paginator lays it out into pages; the painter and the file writers only
// ever see those pages, so screen, printer, PDF and the saved files agree.
namespace rw::reports {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    FontSpec sized(double points) const;
    FontSpec bolded(bool on = true) const;
    FontSpec italicised(bool on = true) const;

    // The height one line of this font takes in a band. A fixed rule rather
    // than a device's font metrics, so that pagination is the same on every
    // device and in every test.
    double lineHeightMm() const { return pointSize * 25.4 / 72.0 * 1.25; }

    bool operator==(const FontSpec &) const = default;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    double paperWidthMm = 210;  // paper as it comes, portrait
    double paperHeightMm = 297;
    Orientation orientation = Orientation::Portrait;
    double leftMm = 10;
    double topMm = 10;
    double rightMm = 10;
    double bottomMm = 10;

    double widthMm() const;  // of the page as printed (landscape swaps)
    double heightMm() const;
    double bodyWidthMm() const { return widthMm() - leftMm - rightMm; }
    double bodyHeightMm() const { return heightMm() - topMm - bottomMm; }

    static PageSetup a4(Orientation orientation = Orientation::Portrait, double marginMm = 10);
};

enum class Align { Left, Center, Right };

// A page number written into a text item once the pages are known; the
// item's text is the prefix ("Page ", "Page Number: ").
enum class PageField {
    None,
    PageNumber,   // 3
    PageCount,    // 7
    PageOfPages,  // 3 of 7
};

struct BandItem {
    enum class Kind { Text, Line, Box };

    Kind kind = Kind::Text;
    // Millimetres from the band's top-left corner (the left margin). A line
    // runs from (x, y) to (x + w, y + h).
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    QString text;
    FontSpec font;
    Align align = Align::Left;
    int column = -1;          // the detail column this text belongs to, -1 when free
    PageField field = PageField::None;
    bool framed = false;      // a text cell with a ruled frame
    double insetMm = 0;       // text kept this far off the left and right edges
    double penMm = 0.2;       // width of lines, boxes and frames
    bool wrap = false;        // text printed on as many lines as its width needs (h holds them all)

    double right() const { return x + w; }
};

struct Column {
    QString heading;
    double widthMm = 20;
    Align align = Align::Left;
    bool hidden = false;      // a hidden column takes no room: the ones after it move left
};

struct Band {
    QVector<BandItem> items;
    double heightMm = 0;

    Band &addText(double x, double y, double w, const QString &text, const FontSpec &font,
                  Align align = Align::Left);
    // A text that wraps onto further lines when it is wider than `w`.
    Band &addWrappedText(double x, double y, double w, const QString &text, const FontSpec &font,
                         Align align = Align::Left);
    Band &addPageField(double x, double y, double w, const QString &prefix, PageField field,
                       const FontSpec &font, Align align = Align::Left);
    Band &addLine(double x1, double y1, double x2, double y2, double penMm = 0.2);
    Band &addBox(double x, double y, double w, double h, double penMm = 0.2);
    // Puts `below` under what this band holds and grows the height.
    Band &append(const Band &below);
    // Height from the lowest item plus a little room.
    Band &fitHeight(double paddingMm = 0.6);

    double contentBottomMm() const;
    bool hasText() const;
    bool hasPageFields() const;
};

enum class BlockKind { Title, GroupHeader, Detail, GroupFooter, Summary };

// Values that page headers and footers read ("the page header follows the
// class of the row being printed"). A block sets them; later blocks keep them.
using PageValues = QHash<QString, QString>;

struct Block {
    BlockKind kind = BlockKind::Detail;
    Band band;
    int level = 0;                // nesting of a group header or footer, 0 outermost
    bool newPageBefore = false;   // starts a new page run unless nothing is on the page yet
    bool repeatOnNewPage = false; // a group header shown again on each continuation page
    bool keepWithNext = false;    // never left alone at the foot of a page: goes over with its first rows
    bool keepWithPrevious = false; // a closing line: never alone at the top of a page, goes over with its last rows
    int values = -1;              // index into Report::values, -1 keeps the current ones
};

// What a page header or footer is told about its page. A run is the pages
// between two forced page breaks (a new group that asks for a new page).
struct PageInfo {
    int pageNumber = 1;
    bool firstOfRun = true;
    bool lastOfRun = true;
    const PageValues *top = nullptr;    // in force at the first block of the page
    const PageValues *bottom = nullptr; // in force at the last block of the page

    QString topValue(const QString &key) const;
    QString bottomValue(const QString &key) const;
};

using PageBandProvider = std::function<Band(const PageInfo &)>;

// A page band that is the same on every page.
PageBandProvider fixedBand(const Band &band);

struct Report {
    QString name;                  // document title; stem of a saved file's name
    PageSetup page;
    QVector<Column> columns;       // the detail columns, left to right
    PageBandProvider pageHeader;   // at the top of each page (may be empty)
    PageBandProvider pageFooter;   // at the foot of each page (may be empty)
    int labelsAcross = 1;          // detail blocks laid out across the page, as labels
    // How many rows a heading kept with the next block takes with it, and
    // how many rows go over with a closing line kept with the previous one.
    int keepRows = 2;
    double labelGapMm = 0;
    QVector<Block> blocks;         // in print order
    QVector<PageValues> values;

    // Adds a block and returns it for further settings.
    Block &add(BlockKind kind, const Band &band);
    int addValues(const PageValues &v);

    QVector<int> visibleColumns() const;
    // Left edge of each column from the left margin; hidden columns get the
    // edge of the next visible one and no width.
    QVector<double> columnLeft() const;
};

// A detail or heading cell; styles apply to the one cell only.
struct Cell {
    QString text;
    bool bold = false;
    bool italic = false;

    Cell() = default;
    Cell(const QString &t) : text(t) {}
    Cell(const char *t) : text(QString::fromUtf8(t)) {}
    Cell(const QString &t, bool b, bool i) : text(t), bold(b), italic(i) {}
};

struct RowStyle {
    FontSpec font;
    bool framed = false;     // rule every cell
    double paddingMm = 0.6;  // room under the row
    double cellInsetMm = 1;  // text kept off the cell's edges
};

// One band holding one text per visible column, at the columns' places; the
// cells are given for every column, hidden ones included.
Band columnRow(const Report &report, const QVector<Cell> &cells, const RowStyle &style);
// The column headings as a row.
Band headingRow(const Report &report, const RowStyle &style);

// Lays the visible columns out from the widest text each holds (its heading
// in the heading style, its cells in the row style, measured with those
// fonts) within the page's body width. When they cannot all stand side by
// side, the columns wider than an even share give up room and their texts
// wrap onto further lines: no text is ever cut off. Rows and headings made
// afterwards wrap where they must.
void fitColumns(Report &report, const QVector<QVector<Cell>> &rows, const RowStyle &rowStyle,
                const RowStyle &headingStyle);

} // namespace rw::reports
