/*
 * Builds a BIFF8 workbook from a Table in memory and wraps it in a compound file for writeXls to
 * save. biffStream first writes the workbook globals: fonts, number formats, cell formats, the
 * sheet entry and an optional workbook-level name covering the table. It then writes one worksheet
 * with column widths, bounds, window settings, the bold title row and the data cells. compoundFile
 * places that stream in a single-stream compound file with its directory and allocation table.
 * Every multi-byte value goes out little-endian through Bytes.
 */
#include "xlswriter.h"

#include "publishedfiles.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace rw::publishing::xls {

namespace {

// --- the BIFF8 records ---

class Bytes {
public:
    void u8(quint8 v) { m_data.append(char(v)); }
    // Low byte first: 0x1234 is written as 0x34 then 0x12; u32 and f64 build on this, so every
    // number here is little-endian.
    void u16(quint16 v)
    {
        u8(quint8(v & 0xFF));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    void f64(double v)
    {
        // The double's bit pattern is copied unchanged, then written low word first.
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(quint32(bits & 0xFFFFFFFFu));
        u32(quint32(bits >> 32));
    }
    void raw(const QByteArray &b) { m_data.append(b); }
    // Characters as UTF-16 (the high-byte flag set), without a count.
    void utf16(const QString &s)
    {
        for (const QChar c : s)
            u16(c.unicode());
    }
    const QByteArray &data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }
    // Overwrites four bytes already written, for a value known only later; at must leave room for
    // all four.
    void patch32(qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, m_data.data() + at); }

private:
    QByteArray m_data;
};

// Excel refuses texts longer than this in a cell.
constexpr int kMaxCellText = 255;

// Every record is its type, its body length as 16 bits, and then the body.
void record(Bytes &out, quint16 type, const Bytes &body)
{
    out.u16(type);
    out.u16(quint16(body.size()));
    out.raw(body.data());
}

// XLUnicodeString: a 16-bit count, the flag byte, UTF-16 characters.
void unicodeString(Bytes &b, const QString &s)
{
    // The count is in characters, not bytes; each character then takes two bytes.
    b.u16(quint16(s.size()));
    b.u8(1);
    b.utf16(s);
}

// ShortXLUnicodeString: an 8-bit count.
void shortUnicodeString(Bytes &b, const QString &s)
{
    b.u8(quint8(s.size()));
    b.u8(1);
    b.utf16(s);
}

// These are positions among the cell formats written in biffStream: 15 style entries come first,
// so the four cell formats land at 15 to 18 in this order.
enum Xf : quint16 { kGeneral = 15, kDate = 16, kTime = 17, kBold = 18 };
constexpr quint16 kDateFormat = 164;
constexpr quint16 kTimeFormat = 165;

void bof(Bytes &out, quint16 kind)
{
    Bytes b;
    b.u16(0x0600);
    b.u16(kind);
    b.u16(0x0DBB);
    b.u16(0x07CC);
    b.u32(0);
    b.u32(6);
    record(out, 0x0809, b);
}

void font(Bytes &out, bool bold)
{
    Bytes b;
    b.u16(200); // 10 point, in twentieths
    b.u16(bold ? 0x0001 : 0); // readers take boldness from this flag as well as the weight
    b.u16(0x7FFF);
    b.u16(bold ? 700 : 400);
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    shortUnicodeString(b, QStringLiteral("Arial"));
    record(out, 0x0031, b);
}

void format(Bytes &out, quint16 index, const QString &code)
{
    Bytes b;
    b.u16(index);
    unicodeString(b, code);
    record(out, 0x041E, b);
}

void xf(Bytes &out, quint16 fontIndex, quint16 formatIndex, bool style)
{
    Bytes b;
    b.u16(fontIndex);
    b.u16(formatIndex);
    b.u16(style ? 0xFFF5 : 0x0001); // style: parent none, locked; cell: parent XF 0, locked
    b.u8(0x20);                     // bottom aligned
    b.u8(0);
    b.u8(0);
    b.u8(style ? 0 : 0xF8);
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0);
    record(out, 0x00E0, b);
}

double serialDate(const QDate &d)
{
    // Counts days since 1899-12-30, so 1899-12-31 gives 1 and 1900-01-01 gives 2.
    return double(QDate(1899, 12, 30).daysTo(d));
}

double serialTime(const QTime &t)
{
    // Gives the fraction of a day: 12:00 gives 0.5 and 06:00 gives 0.25.
    return QTime(0, 0).msecsTo(t) / 86400000.0;
}

void cell(Bytes &out, int row, int column, const Value &value, quint16 textXf)
{
    Bytes b;
    b.u16(quint16(row));
    b.u16(quint16(column));
    if (const QString *text = std::get_if<QString>(&value)) {
        b.u16(textXf);
        // Longer texts are cut to 255 characters rather than refused.
        QString t = text->left(kMaxCellText);
        unicodeString(b, t);
        record(out, 0x0204, b); // LABEL
        return;
    }
    double number = 0;
    quint16 style = kGeneral;
    if (const double *d = std::get_if<double>(&value)) {
        number = *d;
    } else if (const QDate *date = std::get_if<QDate>(&value)) {
        // An invalid date or time, or a value of no handled kind, writes no record, so the cell
        // stays empty.
        if (!date->isValid())
            return;
        number = serialDate(*date);
        style = kDate;
    } else if (const QTime *time = std::get_if<QTime>(&value)) {
        if (!time->isValid())
            return;
        number = serialTime(*time);
        style = kTime;
    } else {
        return;
    }
    b.u16(style);
    b.f64(number);
    record(out, 0x0203, b); // NUMBER
}

QByteArray biffStream(const Table &table)
{
    // The sheet is as wide as the title row or the longest data row, whichever is wider: 3 titles
    // with rows of 2 and 4 values give 4.
    const int columns = std::max<int>(int(table.titles.size()), [&] {
        int n = 0;
        for (const auto &r : table.rows)
            n = std::max(n, int(r.size()));
        return n;
    }());
    // One row for the titles plus one for each data row.
    const int rows = 1 + int(table.rows.size());
    // Sheet names are cut to 31 characters.
    const QString sheetName = table.sheetName.left(31);

    Bytes out;
    bof(out, 0x0005);
    {
        Bytes b;
        b.u16(1200); // the texts are UTF-16
        record(out, 0x0042, b);
    }
    {
        Bytes b; // WINDOW1
        b.u16(0);
        b.u16(0);
        b.u16(0x4000);
        b.u16(0x2000);
        b.u16(0x0038);
        b.u16(0);
        b.u16(0);
        b.u16(1);
        b.u16(0x0258);
        record(out, 0x003D, b);
    }
    {
        Bytes b;
        b.u16(0); // dates count from 1900
        record(out, 0x0022, b);
    }
    // Fonts 0 to 3 and 5 (there is no font 4); font 1 is bold.
    font(out, false);
    font(out, true);
    font(out, false);
    font(out, false);
    font(out, false);
    format(out, kDateFormat, QStringLiteral("dd/mm/yyyy"));
    format(out, kTimeFormat, QStringLiteral("hh:mm"));
    // Fifteen style formats take indexes 0 to 14, so the cell formats that follow get the indexes
    // named in Xf.
    for (int i = 0; i < 15; ++i)
        xf(out, 0, 0, true);
    xf(out, 0, 0, false);           // 15 general
    xf(out, 0, kDateFormat, false); // 16 date
    xf(out, 0, kTimeFormat, false); // 17 time
    xf(out, 1, 0, false);           // 18 bold text
    {
        Bytes b; // the built-in style "Normal" on XF 0
        b.u16(0x8000);
        b.u8(0);
        b.u8(0xFF);
        record(out, 0x0293, b);
    }
    qsizetype sheetOffsetAt = 0;
    {
        Bytes b;
        b.u32(0); // the sheet's position, filled in below
        b.u8(0);
        b.u8(0);
        shortUnicodeString(b, sheetName);
        // The record header is 4 bytes, so the placeholder sits at the current size plus 4.
        sheetOffsetAt = out.size() + 4;
        record(out, 0x0085, b);
    }
    {
        Bytes b; // this workbook's own sheets
        b.u16(1);
        b.u16(0x0401);
        record(out, 0x01AE, b);
    }
    {
        Bytes b; // one reference: the first sheet
        b.u16(1);
        b.u16(0);
        b.u16(0);
        b.u16(0);
        record(out, 0x0017, b);
    }
    // The name covers rows 0 to rows - 1 and columns 0 to columns - 1; a table of 3 data rows and
    // 4 columns spans rows 0–3 and columns 0–3. Without a name or columns, none is written.
    if (!table.rangeName.isEmpty() && columns > 0) {
        Bytes formula; // tArea3d: reference 0, rows and columns absolute
        formula.u8(0x3B);
        formula.u16(0);
        formula.u16(0);
        formula.u16(quint16(rows - 1));
        formula.u16(0);
        formula.u16(quint16(columns - 1));
        Bytes b;
        b.u16(0);
        b.u8(0);
        b.u8(quint8(table.rangeName.size()));
        b.u16(quint16(formula.size()));
        b.u16(0);
        b.u16(0); // a name of the whole workbook
        b.u8(0);
        b.u8(0);
        b.u8(0);
        b.u8(0);
        b.u8(1);
        b.utf16(table.rangeName);
        b.raw(formula.data());
        record(out, 0x0018, b);
    }
    record(out, 0x000A, Bytes());

    // The worksheet begins right after the globals' end record, so the current size is its offset
    // from the start of the stream.
    out.patch32(sheetOffsetAt, quint32(out.size()));
    bof(out, 0x0010);
    // Widths beyond the column count are ignored; each is clamped to 0–255 and multiplied by 256,
    // so 12.5 becomes 3200.
    for (int c = 0; c < table.widths.size() && c < columns; ++c) {
        Bytes b;
        b.u16(quint16(c));
        b.u16(quint16(c));
        b.u16(quint16(std::clamp(table.widths[c], 0.0, 255.0) * 256));
        b.u16(kGeneral);
        b.u16(0);
        b.u16(0);
        record(out, 0x007D, b);
    }
    {
        Bytes b;
        b.u32(0);
        // Bounds: first row 0 and one past the last row, then first column 0 and one past the last
        // column.
        b.u32(quint32(rows));
        b.u16(0);
        b.u16(quint16(columns));
        b.u16(0);
        record(out, 0x0200, b);
    }
    {
        Bytes b; // WINDOW2: the sheet selected and shown
        b.u16(0x06B6);
        b.u16(0);
        b.u16(0);
        b.u32(64);
        b.u16(0);
        b.u16(0);
        b.u32(0);
        record(out, 0x023E, b);
    }
    for (int c = 0; c < table.titles.size(); ++c)
        cell(out, 0, c, table.titles[c], kBold);
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows[r].size(); ++c)
            cell(out, r + 1, c, table.rows[r][c], kGeneral);
    record(out, 0x000A, Bytes());
    return out.data();
}

// --- the compound file around the stream ---

constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr int kSector = 512;
// Streams below this size would go to the mini stream; the workbook is
// padded to it so that it is always an ordinary stream.
constexpr int kMiniStreamCutoff = 4096;

void directoryEntry(Bytes &b, const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray nameBytes(64, '\0');
    for (int i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name[i].unicode(), nameBytes.data() + 2 * i);
    b.raw(nameBytes);
    // The length counts bytes including a terminating zero, so "Workbook" gives 18 and an empty
    // name gives 0.
    b.u16(quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
    b.u8(type);
    b.u8(1); // black
    b.u32(kFree);
    b.u32(kFree);
    b.u32(child);
    b.raw(QByteArray(16, '\0'));
    b.u32(0);
    b.raw(QByteArray(16, '\0'));
    b.u32(start);
    b.u32(size);
    b.u32(0);
}

QByteArray compoundFile(QByteArray stream)
{
    // Example: a 5000-byte stream needs no padding here, rounds up to 10 sectors (5120 bytes),
    // puts the directory in sector 10 and the table in sector 11.
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    const quint32 streamSize = quint32(stream.size());
    const quint32 streamSectors = quint32((stream.size() + kSector - 1) / kSector);
    stream.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));
    const quint32 directorySector = streamSectors;
    quint32 fatSectors = 1;
    // Grows the table until its entries, 128 per sector, cover the stream, the directory and the
    // table's own sectors; 10 + 1 + 1 = 12 entries fit in one.
    while ((streamSectors + 1 + fatSectors) > fatSectors * (kSector / 4))
        ++fatSectors;
    // The empty result makes writeXls report the workbook as too large.
    if (fatSectors > 109)
        return {}; // past what the header's own table can hold: far beyond any batch

    Bytes header;
    header.raw(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    header.raw(QByteArray(16, '\0'));
    header.u16(0x003E);
    header.u16(0x0003);
    header.u16(0xFFFE);
    header.u16(9);
    header.u16(6);
    header.raw(QByteArray(6, '\0'));
    header.u32(0);
    header.u32(fatSectors);
    header.u32(directorySector);
    header.u32(0);
    header.u32(kMiniStreamCutoff);
    header.u32(kEndOfChain);
    header.u32(0);
    header.u32(kEndOfChain);
    header.u32(0);
    for (quint32 i = 0; i < 109; ++i)
        header.u32(i < fatSectors ? directorySector + 1 + i : kFree);

    Bytes directory;
    // The root's child is entry 1, the workbook; with no mini stream the root has no start sector
    // and size 0. The two empty entries fill the 512-byte directory sector at 128 bytes each.
    directoryEntry(directory, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    // The recorded size is the size after padding to 4096, not the sector-rounded one.
    directoryEntry(directory, QStringLiteral("Workbook"), 2, kFree, 0, streamSize);
    directoryEntry(directory, QString(), 0, kFree, 0, 0);
    directoryEntry(directory, QString(), 0, kFree, 0, 0);

    Bytes fat;
    // Each stream sector points to the next, and the last ends the chain.
    for (quint32 i = 0; i < streamSectors; ++i)
        fat.u32(i + 1 < streamSectors ? i + 1 : kEndOfChain);
    fat.u32(kEndOfChain); // the directory
    for (quint32 i = 0; i < fatSectors; ++i)
        fat.u32(kFatSector);
    while (fat.size() < qsizetype(fatSectors) * kSector)
        fat.u32(kFree);

    QByteArray file = header.data();
    file += stream;
    file += directory.data();
    file += fat.data();
    return file;
}

} // namespace

QByteArray workbookBytes(const Table &table)
{
    return compoundFile(biffStream(table));
}

bool writeXls(const Table &table, const QString &path, QString *error)
{
    const QByteArray bytes = workbookBytes(table);
    // An empty result comes only from compoundFile refusing the size.
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("The workbook is too large.");
        return false;
    }
    return writeWhole(path, bytes, error);
}

} // namespace rw::publishing::xls
