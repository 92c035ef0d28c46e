#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <set>
#include <utility>

// A workbook as the builders lay it out: the final cells of each sheet with
// their styles, merges, column widths and page setup. Builders place every
// cell where it ends up; writing it to a file is the writer's business.
namespace rw::workbooks {

enum class Edge { None, Thin, Medium };
enum class Align { General, Left, Centre, Right };

struct CellStyle {
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 10;
    bool bold = false;
    Align align = Align::General;
    bool wrap = false;
    Edge top = Edge::None;
    Edge bottom = Edge::None;
    Edge left = Edge::None;
    Edge right = Edge::None;
    QString numberFormat; // empty: General
    QString fill;         // solid background "#RRGGBB"; empty: none

    bool operator==(const CellStyle &) const = default;
    QString key() const; // one text per distinct style
};

// A cell holds text (QString), a whole number (qint64), a real (double) or
// nothing (an invalid QVariant: only its style is written).
struct Cell {
    QVariant value;
    CellStyle style;
};

// Rows and columns count from 1, as the spreadsheet shows them: A1 is (1, 1).
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    static CellRange of(const QString &address); // "A1:N7" or "B2"
    bool operator==(const CellRange &) const = default;
};
int columnNumber(const QString &letters); // "A" 1, "AA" 27
QString columnLetters(int column);

struct PageSetup {
    bool landscape = false;
    double leftMargin = 0.7;
    double rightMargin = 0.7;
    double topMargin = 0.75;
    double bottomMargin = 0.75;
    double footerMargin = 0.3;
    QString leftFooter; // header and footer codes included ("&X")
    bool fitOnePageWide = false;
    bool printGridlines = false;
};

class Sheet {
public:
    explicit Sheet(const QString &name) : m_name(name) {}
    const QString &name() const { return m_name; }

    // The cell at row and column, made when it does not exist yet; its style
    // is the sheet's base style until changed.
    Cell &cell(int row, int column);
    const Cell *find(int row, int column) const;
    void setText(int row, int column, const QString &text) { cell(row, column).value = text; }
    void setWhole(int row, int column, qint64 value) { cell(row, column).value = QVariant::fromValue(value); }
    void setReal(int row, int column, double value) { cell(row, column).value = value; }

    // The style every new cell starts from (font name and size of the sheet).
    CellStyle baseStyle;

    // Applies a change to the style of every cell of the range.
    template <typename Change> void style(const CellRange &range, Change change)
    {
        for (int r = range.firstRow; r <= range.lastRow; ++r)
            for (int c = range.firstColumn; c <= range.lastColumn; ++c)
                change(cell(r, c).style);
    }
    void style(const QString &range, const auto &change) { style(CellRange::of(range), change); }
    // Borders of a table: `outer` round the range, `inner` between its cells.
    void box(const CellRange &range, Edge outer, Edge inner);

    // Deletes the cells of one column from firstRow to lastRow; the cells to
    // their right in those rows (values and styles) move one column left.
    void deleteCellsShiftLeft(int column, int firstRow, int lastRow);

    void merge(const CellRange &range) { m_merges.append(range); }
    const QList<CellRange> &merges() const { return m_merges; }

    void setWidth(int column, double width) { m_widths[column] = width; }
    const std::map<int, double> &widths() const { return m_widths; }

    // Hidden columns keep their cells; the spreadsheet just does not show them.
    void hideColumn(int column) { m_hidden.insert(column); }
    const std::set<int> &hiddenColumns() const { return m_hidden; }

    PageSetup page;

    const std::map<std::pair<int, int>, Cell> &cells() const { return m_cells; }

private:
    QString m_name;
    std::map<std::pair<int, int>, Cell> m_cells;
    QList<CellRange> m_merges;
    std::map<int, double> m_widths;
    std::set<int> m_hidden;
};

// A sheet name the spreadsheet takes: at most 31 characters, none of
// []:*?/\ (each becomes "_"), not empty, and not a name already taken in
// any case ("Sheet" then "Sheet (2)", "Sheet (3)", ...).
QString validSheetName(const QString &wanted, const QStringList &taken);

class Workbook {
public:
    // Adds a sheet at the end under a valid form of the wanted name.
    Sheet &addSheet(const QString &wantedName);
    QList<Sheet> &sheets() { return m_sheets; }
    const QList<Sheet> &sheets() const { return m_sheets; }
    bool isEmpty() const { return m_sheets.isEmpty(); }

private:
    QList<Sheet> m_sheets;
};

// The credit every workbook carries as its left footer, in superscript.
QString creditFooter();

} // namespace rw::workbooks
