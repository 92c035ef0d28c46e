// The `.xls` reader, on freexl: the first sheet of the older binary workbook.
#include "sheetreader.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace rw::imports::sheet {

namespace {

// Password protection and lack of memory get their own wording; every other freexl code is
// reported with its number.
QString failure(const QString &name, int code)
{
    switch (code) {
    case FREEXL_BIFF_PASSWORD:
        return QStringLiteral("%1: the workbook is protected by a password").arg(name);
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("%1: the workbook is too large to read").arg(name);
    default:
        return QStringLiteral("%1: the workbook cannot be read (the file is damaged or of an unknown kind, code %2)")
            .arg(name)
            .arg(code);
    }
}

// Lets unique_ptr call freexl_close when readXls returns.
struct XlsCloser {
    void operator()(const void *handle) const { freexl_close(handle); }
};

} // namespace

bool readXls(const QString &path, CellTable &table, QString *error)
{
    // The table is cleared first, so a failure leaves the caller an empty table.
    table = {};
    const QString name = QFileInfo(path).fileName();
    const void *raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    // The handle is wrapped before the result is checked, so whatever freexl_open stored in raw is
    // closed on every later return.
    std::unique_ptr<const void, XlsCloser> handle(raw);
    if (opened != FREEXL_OK) {
        *error = failure(name, opened);
        return false;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        *error = QStringLiteral("%1: the workbook has no sheet").arg(name);
        return false;
    }
    // Only the first worksheet (index 0) is read.
    int code = freexl_select_active_worksheet(raw, 0);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(raw, &rows, &columns);
    if (code != FREEXL_OK) {
        *error = failure(name, code);
        return false;
    }
    // The product is taken in qint64 so rows times columns cannot overflow, e.g. 65536 × 256 =
    // 16777216 is compared with kMostCells exactly.
    if (qint64(rows) * columns > kMostCells) {
        *error = QStringLiteral("%1: the sheet is larger than %2 cells").arg(name).arg(kMostCells);
        return false;
    }
    table.rows.reserve(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell{};
            code = freexl_get_cell_value(raw, r, c, &cell);
            // One unreadable cell abandons the whole sheet and empties the table again.
            if (code != FREEXL_OK) {
                *error = QStringLiteral("%1, cell %2: %3").arg(name, cellName(int(r), c), failure(name, code));
                table = {};
                return false;
            }
            // Integers become decimal text and doubles go through numberText; texts and dates use
            // freexl's UTF-8 text. Any other cell kind becomes an empty string so later columns
            // keep their positions.
            switch (cell.type) {
            case FREEXL_CELL_INT:
                row << QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                row << numberText(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                row << QString::fromUtf8(cell.value.text_value);
                break;
            default:
                row << QString();
            }
        }
        table.rows << row;
    }
    return true;
}

} // namespace rw::imports::sheet
