/*
 * Writes the in-memory Workbook as an .xlsx file through libxlsxwriter. writeXlsx reserves a
 * temporary file beside the target, writes each sheet in turn with writeSheet, closes the
 * libxlsxwriter workbook and renames the result over the target. One Formats cache is shared by
 * all sheets, so each distinct style becomes one workbook format. The sheet model counts rows and
 * columns from 1 and libxlsxwriter from 0, so every position is shifted down by one on the way
 * out.
 */
#include "xlsxfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cstdio>
#include <xlsxwriter.h>

namespace rw::workbooks {

namespace {

// Edge::None, and any value outside the listed cases, gives no border.
uint8_t borderOf(Edge edge)
{
    switch (edge) {
    case Edge::Thin:
        return LXW_BORDER_THIN;
    case Edge::Medium:
        return LXW_BORDER_MEDIUM;
    case Edge::None:
        break;
    }
    return LXW_BORDER_NONE;
}

// One libxlsxwriter format per distinct style, made on first use.
class Formats {
public:
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    // Formats are looked up by style.key(), so two styles with the same key share the format made
    // for the first. The formats are created on the workbook and live as long as it does.
    lxw_format *of(const CellStyle &style)
    {
        const QString key = style.key();
        if (lxw_format *f = m_formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(m_book);
        format_set_font_name(f, style.fontName.toUtf8().constData());
        format_set_font_size(f, style.fontSize);
        if (style.bold)
            format_set_bold(f);
        switch (style.align) {
        case Align::Left:
            format_set_align(f, LXW_ALIGN_LEFT);
            break;
        case Align::Centre:
            format_set_align(f, LXW_ALIGN_CENTER);
            break;
        case Align::Right:
            format_set_align(f, LXW_ALIGN_RIGHT);
            break;
        case Align::General:
            break;
        }
        if (style.wrap)
            format_set_text_wrap(f);
        format_set_top(f, borderOf(style.top));
        format_set_bottom(f, borderOf(style.bottom));
        format_set_left(f, borderOf(style.left));
        format_set_right(f, borderOf(style.right));
        if (!style.numberFormat.isEmpty())
            format_set_num_format(f, style.numberFormat.toUtf8().constData());
        // The first character of the fill is dropped and the rest is read as hex: "#C0C0C0" gives
        // 0xC0C0C0.
        if (!style.fill.isEmpty()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(style.fill.mid(1).toUInt(nullptr, 16)));
        }
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_formats;
};

// Converts the 1-based position and writes by value type. An empty string is written as a blank
// cell, so its borders and fill still show. Integers and doubles become numbers, and any other
// type becomes a blank cell with the style.
lxw_error writeCell(lxw_worksheet *ws, int row, int column, const Cell &cell, lxw_format *format)
{
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    switch (cell.value.typeId()) {
    case QMetaType::QString: {
        const QString text = cell.value.toString();
        if (text.isEmpty())
            return worksheet_write_blank(ws, r, c, format);
        return worksheet_write_string(ws, r, c, text.toUtf8().constData(), format);
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return worksheet_write_number(ws, r, c, cell.value.toDouble(), format);
    default:
        return worksheet_write_blank(ws, r, c, format);
    }
}

lxw_error writeSheet(lxw_workbook *book, Formats &formats, const Sheet &sheet)
{
    lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name().toUtf8().constData());
    // A worksheet libxlsxwriter refuses to add comes back null and is reported with this error
    // code.
    if (!ws)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (const auto &[column, width] : sheet.widths())
        worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr);
    // A hidden column is set again with its given width, or the default width when none was given,
    // plus the hidden flag.
    for (const int column : sheet.hiddenColumns()) {
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        const auto w = sheet.widths().find(column);
        worksheet_set_column_opt(ws, lxw_col_t(column - 1), lxw_col_t(column - 1),
                                 w == sheet.widths().end() ? LXW_DEF_COL_WIDTH : w->second, nullptr, &hidden);
    }

    // Merges first: a merge writes its first cell and blanks the others,
    // which the cells below then overwrite with their own values and edges.
    for (const CellRange &m : sheet.merges()) {
        // A merged range takes the style of its top-left cell, or the sheet's base style when no
        // cell is stored there.
        const Cell *first = sheet.find(m.firstRow, m.firstColumn);
        lxw_format *format = formats.of(first ? first->style : sheet.baseStyle);
        if (const lxw_error e = worksheet_merge_range(ws, lxw_row_t(m.firstRow - 1), lxw_col_t(m.firstColumn - 1),
                                                      lxw_row_t(m.lastRow - 1), lxw_col_t(m.lastColumn - 1), "",
                                                      format))
            return e;
    }
    for (const auto &[at, cell] : sheet.cells()) {
        if (const lxw_error e = writeCell(ws, at.first, at.second, cell, formats.of(cell.style)))
            return e;
    }

    const PageSetup &p = sheet.page;
    if (p.landscape)
        worksheet_set_landscape(ws);
    worksheet_set_margins(ws, p.leftMargin, p.rightMargin, p.topMargin, p.bottomMargin);
    // "&L" places the footer text at the left. No footer is set when the text is empty.
    if (!p.leftFooter.isEmpty()) {
        lxw_header_footer_options options{};
        options.margin = p.footerMargin;
        const QByteArray footer = (QStringLiteral("&L") + p.leftFooter).toUtf8();
        if (const lxw_error e = worksheet_set_footer_opt(ws, footer.constData(), &options))
            return e;
    }
    // The arguments are 1 page wide and 0 pages tall, where 0 lets the height run to as many pages
    // as it needs.
    if (p.fitOnePageWide)
        worksheet_fit_to_pages(ws, 1, 0);
    worksheet_gridlines(ws, p.printGridlines ? LXW_SHOW_PRINT_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
    return LXW_NO_ERROR;
}

} // namespace

// The reason is written to *error only when a pointer is given. Every failure path returns false.
bool writeXlsx(const Workbook &book, const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // An empty workbook is refused before any file is created.
    if (book.isEmpty())
        return fail(QStringLiteral("The workbook has no sheets"));

    // A unique name in the target's folder, so that the rename stays on one
    // file system and never meets another writer's file.
    const QFileInfo target(path);
    // The template gives a hidden name such as ".results.xlsx.AB12cd", where QTemporaryFile fills
    // in the X's.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                           + QStringLiteral(".XXXXXX"));
    if (!reserve.open())
        return fail(QStringLiteral("Cannot write in %1: %2").arg(QDir::toNativeSeparators(target.absolutePath()),
                                                                   reserve.errorString()));
    const QString temporary = reserve.fileName();
    // The file is closed so that libxlsxwriter can write under its name. `reserve` still owns the
    // name and deletes the file when it goes out of scope, which clears the temporary file on
    // every failed return below.
    reserve.close();
    const QByteArray temporaryName = QFile::encodeName(temporary);

    lxw_workbook_options options{};
    // Constant-memory mode writes rows strictly in order, while merges here are written before the
    // cells they cover, so the whole sheet is kept in memory instead.
    options.constant_memory = LXW_FALSE;
    lxw_workbook *lxwBook = workbook_new_opt(temporaryName.constData(), &options);
    if (!lxwBook)
        return fail(QStringLiteral("Cannot start the workbook"));
    Formats formats(lxwBook);
    lxw_error status = LXW_NO_ERROR;
    // A failing sheet stops the loop, but the workbook is still closed below.
    for (const Sheet &sheet : book.sheets()) {
        status = writeSheet(lxwBook, formats, sheet);
        if (status != LXW_NO_ERROR)
            break;
    }
    // Closing writes the file, and frees the workbook in every case.
    const lxw_error closed = workbook_close(lxwBook);
    // An error from writing a sheet takes precedence over one from closing.
    if (status == LXW_NO_ERROR)
        status = closed;
    if (status != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(status)));

    // rename() replaces an existing file in one step.
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(target.absoluteFilePath())));
    // The temporary name no longer exists after the rename. This stops `reserve` from removing
    // anything under it later.
    reserve.setAutoRemove(false);
    // The reserved name was private to us; the workbook is an ordinary file.
    QFile::setPermissions(target.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                         | QFile::ReadOther);
    return true;
}

} // namespace rw::workbooks
