#include "paradoxtable.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>
// pxlib's header declares C functions without saying so to C++.
extern "C" {
#include <paradox.h>
}

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>

namespace rw::imports {

namespace {

// Paradox dates count days from 1 January of year 1; pxlib converts serial
// day numbers of the Julian calendar count, which start 1721425 days earlier.
constexpr long kSerialDayOffset = 1721425;
constexpr qint64 kMsPerDay = 86400000;

std::optional<schema::FieldType> ourType(int paradoxType)
{
    using FT = schema::FieldType;
    switch (paradoxType) {
    case pxfAlpha: return FT::Alpha;
    case pxfDate: return FT::Date;
    case pxfShort: return FT::Short;
    case pxfLong: return FT::Long;
    case pxfCurrency: return FT::Money;
    case pxfNumber: return FT::Number;
    case pxfLogical: return FT::Logical;
    case pxfTime: return FT::Time;
    case pxfTimestamp: return FT::Timestamp;
    case pxfAutoInc: return FT::AutoInc;
    case pxfBCD: return FT::Number;
    default: return std::nullopt;
    }
}

QDate dateFromDays(long days)
{
    int y = 0, m = 0, dd = 0;
    PX_SdnToGregorian(days + kSerialDayOffset, &y, &m, &dd);
    return QDate(y, m, dd);
}

// yyyy-MM-dd and HH:mm:ss written by hand: a million values take a
// noticeable time through QDate::toString and QTime::toString.
QString isoDate(const QDate &d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return {};
    char text[10];
    const int y = d.year();
    text[0] = char('0' + y / 1000);
    text[1] = char('0' + y / 100 % 10);
    text[2] = char('0' + y / 10 % 10);
    text[3] = char('0' + y % 10);
    text[4] = '-';
    text[5] = char('0' + d.month() / 10);
    text[6] = char('0' + d.month() % 10);
    text[7] = '-';
    text[8] = char('0' + d.day() / 10);
    text[9] = char('0' + d.day() % 10);
    return QString::fromLatin1(text, 10);
}

QString isoTime(qint64 msOfDay)
{
    const int secs = int(msOfDay / 1000);
    const int h = secs / 3600, m = secs / 60 % 60, s = secs % 60;
    const char text[8] = {char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10), char('0' + m % 10), ':',
                          char('0' + s / 10), char('0' + s % 10)};
    return QString::fromLatin1(text, 8);
}

quint16 u16(const unsigned char *p) { return quint16(p[0] | (p[1] << 8)); }
qint16 i16(const unsigned char *p) { return qint16(u16(p)); }

} // namespace

struct ParadoxTable::Impl {
    pxdoc_t *doc = nullptr;
    QString lastError;
    iconv_t converter = reinterpret_cast<iconv_t>(-1);

    static void onError(pxdoc_t *, int, const char *msg, void *data)
    {
        auto *self = static_cast<Impl *>(data);
        if (self->lastError.isEmpty())
            self->lastError = QString::fromLocal8Bit(msg).trimmed();
    }

    ~Impl() { release(); }

    void release()
    {
        if (doc) {
            PX_close(doc);
            PX_delete(doc);
            doc = nullptr;
        }
        if (converter != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(converter);
            converter = reinterpret_cast<iconv_t>(-1);
        }
    }

    // Text of an Alpha field in the table's code page. Most values are plain
    // ASCII, which every code page shares. A byte the code page leaves
    // undefined (0x81 in Windows-1252) stays the character of the same
    // number, as Windows reads it.
    QString decode(char *bytes, int len)
    {
        bool ascii = true;
        for (int i = 0; i < len && ascii; ++i)
            ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
        if (ascii)
            return QString::fromLatin1(bytes, len);
        QString text;
        char buffer[1024];
        char *in = bytes;
        size_t inLeft = size_t(len);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t r = iconv(converter, &in, &inLeft, &out, &outLeft);
            text += QString::fromUtf8(buffer, int(sizeof buffer - outLeft));
            if (r == size_t(-1) && errno != E2BIG) {
                text += QChar(static_cast<unsigned char>(*in));
                ++in;
                --inLeft;
            }
        }
        return text;
    }
};

ParadoxTable::ParadoxTable() : d(std::make_unique<Impl>()) {}

ParadoxTable::~ParadoxTable() = default;

void ParadoxTable::close()
{
    d->release();
    m_fields.clear();
    m_recordCount = 0;
}

int ParadoxTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ParadoxTable::open(const QString &file, QString *error)
{
    close();
    m_file = file;
    d->lastError.clear();
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        close();
        return false;
    };
    if (!QFile::exists(file))
        return fail(QStringLiteral("the file does not exist"));
    d->doc = PX_new3(&Impl::onError, nullptr, nullptr, nullptr, d.get());
    if (!d->doc)
        return fail(QStringLiteral("out of memory"));
    if (PX_open_file(d->doc, QFile::encodeName(file).constData()) < 0)
        return fail(d->lastError.isEmpty() ? QStringLiteral("not a table") : d->lastError);
    const pxhead_t *h = d->doc->px_head;
    if (!h || (h->px_filetype != pxfFileTypIndexDB && h->px_filetype != pxfFileTypNonIndexDB))
        return fail(QStringLiteral("not a data table"));
    if (h->px_recordsize <= 0 || h->px_maxtablesize <= 0 || h->px_headersize <= 0 || h->px_numfields <= 0)
        return fail(QStringLiteral("the header is damaged"));

    int offset = 0;
    for (int i = 0; i < h->px_numfields; ++i) {
        const pxfield_t &f = h->px_fields[i];
        ParadoxField field;
        field.name = QString::fromLatin1(f.px_fname ? f.px_fname : "");
        field.paradoxType = f.px_ftype;
        field.length = f.px_flen;
        field.offset = offset;
        field.type = ourType(f.px_ftype);
        offset += f.px_flen;
        m_fields << field;
    }
    if (offset != h->px_recordsize)
        return fail(QStringLiteral("the field list does not match the record size"));
    m_recordCount = h->px_numrecords;
    m_codePage = h->px_doscodepage;
    m_autoInc = h->px_autoinc;
    // Tables written without a code page are taken as Windows-1252, the
    // old program's own.
    const QByteArray from = "CP" + QByteArray::number(m_codePage > 0 ? m_codePage : 1252);
    d->converter = iconv_open("UTF-8", from.constData());
    if (d->converter == reinterpret_cast<iconv_t>(-1))
        return fail(QStringLiteral("code page %1 is not known").arg(m_codePage));
    return true;
}

bool ParadoxTable::readAll(const std::function<bool(const QVariantList &values)> &row, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!d->doc)
        return fail(QStringLiteral("the table is not open"));
    pxdoc_t *doc = d->doc;
    const pxhead_t *h = doc->px_head;
    const int recordSize = h->px_recordsize;
    const long blockSize = long(h->px_maxtablesize) * 1024;
    const qint64 expected = h->px_numrecords;
    QByteArray block(int(blockSize), Qt::Uninitialized);
    auto *bytes = reinterpret_cast<unsigned char *>(block.data());

    // pxlib's reads do not tell a short read, so a file cut short is found by
    // its size: every block lies wholly inside the file.
    const qint64 fileSize = QFileInfo(m_file).size();
    qint64 read = 0;
    unsigned int blockNo = expected > 0 ? h->px_firstblock : 0;
    unsigned int visited = 0;
    QVariantList values;
    values.reserve(m_fields.size());
    while (blockNo != 0) {
        if (++visited > h->px_fileblocks)
            return fail(QStringLiteral("the chain of data blocks is damaged"));
        const long at = h->px_headersize + long(blockNo - 1) * blockSize;
        if (at + blockSize > fileSize)
            return fail(QStringLiteral("data block %1 is missing (the file is cut short)").arg(blockNo));
        d->lastError.clear();
        if (doc->seek(doc, doc->px_stream, at, SEEK_SET) < 0
            || doc->read(doc, doc->px_stream, size_t(blockSize), bytes) != size_t(blockSize))
            return fail(QStringLiteral("data block %1 cannot be read (the file is cut short)").arg(blockNo));
        const unsigned int next = u16(bytes);
        const int lastOffset = i16(bytes + 4);
        const int inBlock = lastOffset < 0 ? 0 : lastOffset / recordSize + 1;
        if (lastOffset >= 0 && (lastOffset % recordSize != 0 || 6 + long(inBlock) * recordSize > blockSize))
            return fail(QStringLiteral("data block %1 is damaged").arg(blockNo));
        for (int r = 0; r < inBlock; ++r) {
            char *rec = reinterpret_cast<char *>(bytes + 6 + r * recordSize);
            values.clear();
            for (const ParadoxField &f : std::as_const(m_fields)) {
                char *p = rec + f.offset;
                QVariant v;
                // A field of nothing but zero bytes is empty, whatever its
                // type (a stored value always has its sign bit set).
                bool blank = true;
                for (int i = 0; i < f.length && blank; ++i)
                    blank = p[i] == '\0';
                if (blank) {
                    values << v;
                    continue;
                }
                switch (f.paradoxType) {
                case pxfAlpha: {
                    int len = 0;
                    while (len < f.length && p[len] != '\0')
                        ++len;
                    if (len > 0)
                        v = d->decode(p, len);
                    break;
                }
                case pxfShort: {
                    short s = 0;
                    if (PX_get_data_short(doc, p, f.length, &s) > 0)
                        v = int(s);
                    break;
                }
                case pxfLong:
                case pxfAutoInc: {
                    long l = 0;
                    if (PX_get_data_long(doc, p, f.length, &l) > 0)
                        v = qint64(l);
                    break;
                }
                case pxfDate: {
                    long l = 0;
                    if (PX_get_data_long(doc, p, f.length, &l) > 0)
                        v = isoDate(dateFromDays(l));
                    break;
                }
                case pxfTime: {
                    long l = 0;
                    if (PX_get_data_long(doc, p, f.length, &l) > 0)
                        v = isoTime(l % kMsPerDay);
                    break;
                }
                case pxfTimestamp: {
                    double ms = 0;
                    if (PX_get_data_double(doc, p, f.length, &ms) > 0) {
                        const qint64 total = qint64(std::llround(ms));
                        const QDate day = dateFromDays(long(total / kMsPerDay));
                        v = isoDate(day) + QLatin1Char('T') + isoTime(total % kMsPerDay);
                    }
                    break;
                }
                case pxfNumber:
                case pxfCurrency: {
                    double x = 0;
                    if (PX_get_data_double(doc, p, f.length, &x) > 0)
                        v = x;
                    break;
                }
                case pxfLogical: {
                    char b = 0;
                    if (PX_get_data_byte(doc, p, f.length, &b) > 0)
                        v = b != 0 ? 1 : 0;
                    break;
                }
                case pxfBCD: {
                    char *text = nullptr;
                    if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char *>(p), f.length, &text) > 0 && text) {
                        v = QString::fromLatin1(text).toDouble();
                        doc->free(doc, text);
                    }
                    break;
                }
                default:
                    // Memos, pictures and bytes: kept as their raw bytes so
                    // that the import can say what it cannot store.
                    v = QByteArray(p, f.length);
                    break;
                }
                values << v;
            }
            ++read;
            if (!row(values))
                return false;
        }
        blockNo = next;
    }
    if (read != expected)
        return fail(QStringLiteral("the header counts %1 rows but the data blocks hold %2").arg(expected).arg(read));
    return true;
}

} // namespace rw::imports
