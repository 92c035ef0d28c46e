/*
 * Builds test workbooks two ways: writeXlsx through libxlsxwriter for files laid out as a
 * spreadsheet program writes them, and writeZip fed by minimalXlsxParts for hand-made packages.
 * writeXlsx puts the grid on a first sheet "Members" and one text on a second sheet "Other".
 * minimalXlsxParts gives only the workbook, its relationships, one sheet named "S" and, if asked,
 * shared strings; writeZip stores parts in the order given.
 */
#include "sheetfiles.h"

#include <QFile>

#include <minizip/zip.h>
#include <xlsxwriter.h>

namespace rw::test {

bool writeXlsx(const QString &path, const QList<QStringList> &grid, bool inlineStrings, bool richSecondCell)
{
    lxw_workbook_options options{};
    // libxlsxwriter's constant-memory mode writes strings inline instead of into the shared string
    // table, which is what `inlineStrings` selects.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Members");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    for (int r = 0; r < grid.size(); ++r) {
        for (int c = 0; c < grid.at(r).size(); ++c) {
            const QString value = grid.at(r).at(c);
            // An empty text writes no cell at all, so a blank in the grid reads back as a missing
            // cell.
            if (value.isEmpty())
                continue;
            const QByteArray utf8 = value.toUtf8();
            // The rest after '#' is parsed as a number, e.g. "#007123" becomes 7123; text that
            // does not parse gives 0.
            if (value.startsWith(QLatin1Char('#'))) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), value.mid(1).toDouble(), nullptr);
            } else if (richSecondCell && r == 1 && c == 1 && value.size() > 2) {
                // The same text in two runs, the first one bold.
                const QByteArray head = value.left(2).toUtf8();
                const QByteArray tail = value.mid(2).toUtf8();
                // The first two characters form the bold run and the remainder the plain one, e.g.
                // "Jones" becomes "Jo" and "nes"; the byte arrays must outlive the write call.
                lxw_rich_string_tuple first = {bold, const_cast<char *>(head.constData())};
                lxw_rich_string_tuple second = {nullptr, const_cast<char *>(tail.constData())};
                // The null pointer ends the run list.
                lxw_rich_string_tuple *runs[] = {&first, &second, nullptr};
                worksheet_write_rich_string(sheet, lxw_row_t(r), lxw_col_t(c), runs, nullptr);
            } else {
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), utf8.constData(), nullptr);
            }
        }
    }
    lxw_worksheet *other = workbook_add_worksheet(book, "Other");
    worksheet_write_string(other, 0, 0, "ignored", nullptr);
    // Closing writes the file; the write calls' results are not checked, so this is the only
    // success signal.
    return workbook_close(book) == LXW_NO_ERROR;
}

bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    // After a failure, later steps short-circuit, so the remaining parts are skipped but the zip
    // is still closed below.
    for (const auto &[name, bytes] : parts) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose runs before `ok` is tested so the archive is closed even after a failed part.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

QList<QPair<QString, QByteArray>> minimalXlsxParts(const QByteArray &sheetXml, const QByteArray &sharedStrings)
{
    QList<QPair<QString, QByteArray>> parts = {
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheetXml
             + "</sheetData></worksheet>"}};
    // An empty `sharedStrings` adds no sharedStrings.xml part at all.
    if (!sharedStrings.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"),
                      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sharedStrings
                          + "</sst>"});
    return parts;
}

} // namespace rw::test
