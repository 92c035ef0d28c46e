/*
 * Writes a table file in the old data-folder format in two stages: create() has pxlib write the
 * header and field list for an empty table, then reopens the file for raw writing. append()
 * encodes each row with pxlib into an in-memory block. flushBlock() writes each full block after
 * the header and links it to its neighbours. finish() must be called last: it writes the final
 * partial block, ends the chain and patches the header's counts. The Impl state carries the block
 * buffer, the block count and the record count from one call to the next.
 */
#include "paradoxwriter.h"

#include "windows1252.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
// pxlib's header declares C functions without saying so to C++.
extern "C" {
#include <paradox.h>
}

#include <cstdio>
#include <cstring>

namespace rw::imports {

namespace {

constexpr long kSerialDayOffset = 1721425;
// Each block starts with three 16-bit values written by flushBlock(): next block, previous block,
// and the offset of its last record.
constexpr int kBlockHeader = 6;

// Maps a schema type to pxlib's field type code; a value outside the listed cases falls back to
// Alpha.
int pxType(schema::FieldType t)
{
    using FT = schema::FieldType;
    switch (t) {
    case FT::Alpha: return pxfAlpha;
    case FT::Short: return pxfShort;
    case FT::Long: return pxfLong;
    case FT::AutoInc: return pxfAutoInc;
    case FT::Number: return pxfNumber;
    case FT::Money: return pxfCurrency;
    case FT::Date: return pxfDate;
    case FT::Time: return pxfTime;
    case FT::Timestamp: return pxfTimestamp;
    case FT::Logical: return pxfLogical;
    }
    return pxfAlpha;
}

// Bytes a field takes in a record: Alpha uses its declared width, and the default of 4 covers
// Long, AutoInc, Date and Time.
int byteLength(const ParadoxWriter::Field &f)
{
    using FT = schema::FieldType;
    switch (f.type) {
    case FT::Alpha: return f.width;
    case FT::Short: return 2;
    case FT::Logical: return 1;
    case FT::Number:
    case FT::Money:
    case FT::Timestamp: return 8;
    default: return 4;
    }
}

// Day count stored for dates and timestamps: pxlib's serial day number less kSerialDayOffset.
long days(const QDate &d)
{
    return PX_GregorianToSdn(d.year(), d.month(), d.day()) - kSerialDayOffset;
}

// Little-endian, as the file's header and block links are read: v = 0x1234 gives bytes 34 12.
void put16(unsigned char *p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

void put32(unsigned char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

} // namespace

// offsets parallels fields and gives each field's start in a record. inBlock counts the records in
// the buffered block. blocks counts the blocks already written. records counts all appended rows.
struct ParadoxWriter::Impl {
    pxdoc_t *doc = nullptr;
    QString file;
    QList<Field> fields;
    QList<int> offsets;
    int recordSize = 0;
    int headerSize = 0;
    int perBlock = 0;
    QByteArray block;
    int inBlock = 0;
    unsigned blocks = 0;
    quint32 records = 0;
    qint64 maxAutoInc = 0;
    FILE *out = nullptr;
};

ParadoxWriter::ParadoxWriter() : d(std::make_unique<Impl>()) {}

ParadoxWriter::~ParadoxWriter()
{
    if (d->out)
        std::fclose(d->out);
    if (d->doc)
        PX_delete(d->doc);
}

// Upgrade fields are left out only when includeUpgradeFields is false, which models a table
// written before the schema upgrade.
QList<ParadoxWriter::Field> ParadoxWriter::fieldsOf(const schema::TableDef &table, bool includeUpgradeFields)
{
    QList<Field> out;
    for (const schema::FieldDef &f : table.fields) {
        if (includeUpgradeFields || !f.upgrade)
            out << Field{f.name, f.type, f.width};
    }
    return out;
}

bool ParadoxWriter::create(const QString &file, const QList<Field> &fields, QString *error)
{
    d->file = file;
    d->fields = fields;
    d->doc = PX_new();
    auto *pxf = static_cast<pxfield_t *>(d->doc->malloc(d->doc, sizeof(pxfield_t) * size_t(fields.size()), "fields"));
    int offset = 0;
    for (int i = 0; i < fields.size(); ++i) {
        pxf[i].px_fname = PX_strdup(d->doc, fields.at(i).name.toLatin1().constData());
        pxf[i].px_ftype = char(pxType(fields.at(i).type));
        pxf[i].px_flen = byteLength(fields.at(i));
        pxf[i].px_fdc = 0;
        d->offsets << offset;
        offset += pxf[i].px_flen;
    }
    // Record size is the sum of the field lengths: an Alpha of width 20 plus a Long gives 24.
    d->recordSize = offset;
    // The header (with the field list) is pxlib's; the file then holds no
    // records and the data blocks are appended by finish().
    if (PX_create_file(d->doc, pxf, int(fields.size()), QFile::encodeName(file).constData(), pxfFileTypNonIndexDB) < 0) {
        if (error)
            *error = QStringLiteral("cannot create ") + file;
        return false;
    }
    PX_set_parameter(d->doc, "codepage", "1252");
    // Both sizes are read before the document is closed, since blocks are later placed after the
    // header by this offset.
    d->headerSize = d->doc->px_head->px_headersize;
    const int blockBytes = d->doc->px_head->px_maxtablesize * 1024; // pxlib's choice for this record size
    PX_close(d->doc);
    PX_delete(d->doc);
    // The first document is closed so that its empty file is complete on disk; this second one
    // never owns a file.
    d->doc = PX_new(); // a document only for encoding values

    // "r+b" keeps pxlib's header and lets blocks be written past its end.
    d->out = std::fopen(QFile::encodeName(file).constData(), "r+b");
    if (!d->out) {
        if (error)
            *error = QStringLiteral("cannot reopen ") + file;
        return false;
    }
    d->block = QByteArray(blockBytes, '\0');
    // With 2048-byte blocks and 100-byte records this gives (2048 - 6) / 100 = 20 records per
    // block.
    d->perBlock = (blockBytes - kBlockHeader) / d->recordSize;
    return true;
}

void ParadoxWriter::append(const QVariantList &values)
{
    using FT = schema::FieldType;
    // The next free record slot sits just after the block header in the buffer.
    char *rec = d->block.data() + kBlockHeader + d->inBlock * d->recordSize;
    // Zeroing first is what leaves a null or missing value as an empty field.
    std::memset(rec, 0, size_t(d->recordSize));
    // Values beyond the field count are ignored; fields beyond the values stay empty.
    for (int i = 0; i < d->fields.size() && i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.isNull())
            continue;
        const Field &f = d->fields.at(i);
        char *p = rec + d->offsets.at(i);
        const int len = byteLength(f);
        switch (f.type) {
        case FT::Alpha: {
            // Truncated to the field width, then NUL-terminated for pxlib.
            QByteArray text = textformats::toWindows1252(v.toString()).left(len);
            text.append('\0');
            PX_put_data_alpha(d->doc, p, len, text.data());
            break;
        }
        case FT::Short: PX_put_data_short(d->doc, p, len, short(v.toInt())); break;
        case FT::Long: PX_put_data_long(d->doc, p, len, v.toInt()); break;
        case FT::AutoInc:
            PX_put_data_long(d->doc, p, len, v.toInt());
            // The highest AutoInc seen is kept for the header, which finish() patches.
            d->maxAutoInc = std::max<qint64>(d->maxAutoInc, v.toLongLong());
            break;
        case FT::Number:
        case FT::Money: PX_put_data_double(d->doc, p, len, v.toDouble()); break;
        case FT::Date: PX_put_data_long(d->doc, p, len, int(days(QDate::fromString(v.toString(), Qt::ISODate)))); break;
        case FT::Time:
            PX_put_data_long(d->doc, p, len, QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss")).msecsSinceStartOfDay());
            break;
        case FT::Timestamp: {
            const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
            // Milliseconds from the day base: day 1 at 12:00:00 gives 86400000 + 43200000 =
            // 129600000.
            PX_put_data_double(d->doc, p, len, double(days(dt.date())) * 86400000.0 + dt.time().msecsSinceStartOfDay());
            break;
        }
        case FT::Logical: PX_put_data_byte(d->doc, p, len, char(v.toInt() != 0 ? 1 : 0)); break;
        }
    }
    ++d->records;
    if (++d->inBlock == d->perBlock)
        flushBlock();
}

void ParadoxWriter::flushBlock()
{
    // An empty buffer writes nothing, so finish() after an exactly full block adds no empty block.
    if (d->inBlock == 0)
        return;
    ++d->blocks;
    auto *b = reinterpret_cast<unsigned char *>(d->block.data());
    // Blocks are chained forwards and backwards; the next link of the last
    // block is set to 0 by finish().
    put16(b, d->blocks + 1);
    put16(b + 2, d->blocks - 1);
    // Offset of the last record within the data: 3 records of 100 bytes give 200.
    put16(b + 4, unsigned((d->inBlock - 1) * d->recordSize));
    // Clears the unused tail so that records from the previous block do not remain in it.
    std::memset(b + kBlockHeader + d->inBlock * d->recordSize, 0,
                size_t(d->block.size() - kBlockHeader - d->inBlock * d->recordSize));
    // Block n lies at headerSize + (n - 1) * block size.
    std::fseek(d->out, long(d->headerSize) + long(d->blocks - 1) * d->block.size(), SEEK_SET);
    std::fwrite(b, 1, size_t(d->block.size()), d->out);
    d->inBlock = 0;
}

bool ParadoxWriter::finish(QString *error)
{
    flushBlock();
    unsigned char two[2];
    // Overwrites only the next link, the first two bytes of the last block.
    if (d->blocks > 0) {
        // The last block has no next one.
        put16(two, 0);
        std::fseek(d->out, long(d->headerSize) + long(d->blocks - 1) * d->block.size(), SEEK_SET);
        std::fwrite(two, 1, 2, d->out);
    }
    unsigned char four[4];
    put32(four, d->records);
    std::fseek(d->out, 0x06, SEEK_SET); // number of records
    std::fwrite(four, 1, 4, d->out);
    put16(two, d->blocks); // next free block, blocks in use, first and last block
    std::fseek(d->out, 0x0A, SEEK_SET);
    std::fwrite(two, 1, 2, d->out);
    std::fwrite(two, 1, 2, d->out);
    // The first block is 1 when any exist; with no records every block field stays 0.
    put16(two, d->blocks > 0 ? 1 : 0);
    std::fwrite(two, 1, 2, d->out);
    put16(two, d->blocks);
    std::fwrite(two, 1, 2, d->out);
    std::fseek(d->out, 0x3A, SEEK_SET); // blocks allocated
    std::fwrite(two, 1, 2, d->out);
    put32(four, quint32(d->maxAutoInc));
    std::fseek(d->out, 0x49, SEEK_SET); // last AutoInc value
    std::fwrite(four, 1, 4, d->out);
    // Success is judged by whether fclose() succeeds.
    const bool ok = std::fclose(d->out) == 0;
    d->out = nullptr;
    if (!ok && error)
        *error = QStringLiteral("cannot write ") + d->file;
    return ok;
}

} // namespace rw::imports
