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
// noticeable time through QDate::toString and QTime::toString. Returns the
// characters written (none for a date out of range).
int isoDate(const QDate &d, char *text)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return 0;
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
    return 10;
}

int isoTime(qint64 msOfDay, char *text)
{
    const int secs = int(msOfDay / 1000);
    const int h = secs / 3600, m = secs / 60 % 60, s = secs % 60;
    const char hms[8] = {char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10), char('0' + m % 10), ':',
                         char('0' + s / 10), char('0' + s % 10)};
    std::memcpy(text, hms, sizeof hms);
    return 8;
}

// yyyy-MM-ddTHH:mm:ss of milliseconds since day 0; 0 for a date out of range.
int isoTimestamp(double ms, char *text)
{
    const qint64 total = qint64(std::llround(ms));
    const int n = isoDate(dateFromDays(long(total / kMsPerDay)), text);
    if (n == 0)
        return 0;
    text[n] = 'T';
    return n + 1 + isoTime(total % kMsPerDay, text + n + 1);
}

quint16 u16(const unsigned char *p) { return quint16(p[0] | (p[1] << 8)); }
qint16 i16(const unsigned char *p) { return qint16(u16(p)); }

// A field of nothing but zero bytes is empty, whatever its type (a stored
// value always has its sign bit set).
bool isBlank(const char *p, int length)
{
    for (int i = 0; i < length; ++i) {
        if (p[i] != '\0')
            return false;
    }
    return true;
}

int alphaLength(const char *p, int length)
{
    int len = 0;
    while (len < length && p[len] != '\0')
        ++len;
    return len;
}

} // namespace

struct ParadoxTable::Impl {
    pxdoc_t *doc = nullptr;
    QString lastError;
    iconv_t converter = reinterpret_cast<iconv_t>(-1);

    // A code page of one byte per character converts byte by byte through
    // this table (UTF-8 of each byte from 0x80 on), which is much quicker
    // than iconv and can be read from any thread.
    struct Upper {
        char utf8[8];
        quint8 size = 0;
        quint8 chars = 0; // UTF-16 units
    };
    Upper upper[128];
    bool singleByte = false;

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
        singleByte = false;
    }

    // Fills the byte table when every byte from 0x80 on is a character of
    // its own (or undefined) in the code page.
    void learnCodePage()
    {
        singleByte = true;
        for (int b = 0x80; b < 0x100 && singleByte; ++b) {
            char one = char(b);
            const QString text = convert(converter, &one, 1, &singleByte);
            const QByteArray utf8 = text.toUtf8();
            if (utf8.size() > int(sizeof upper[0].utf8)) {
                singleByte = false;
                break;
            }
            Upper &u = upper[b - 0x80];
            std::memcpy(u.utf8, utf8.constData(), size_t(utf8.size()));
            u.size = quint8(utf8.size());
            u.chars = quint8(text.size());
        }
    }

    // Text in the code page through iconv. A byte the code page leaves
    // undefined (0x81 in Windows-1252) stays the character of the same
    // number, as Windows reads it. *whole turns false when the bytes end
    // inside a character of several bytes.
    static QString convert(iconv_t conv, char *bytes, int len, bool *whole = nullptr)
    {
        QString text;
        char buffer[1024];
        char *in = bytes;
        size_t inLeft = size_t(len);
        iconv(conv, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t r = iconv(conv, &in, &inLeft, &out, &outLeft);
            text += QString::fromUtf8(buffer, int(sizeof buffer - outLeft));
            if (r == size_t(-1) && errno != E2BIG) {
                if (errno == EINVAL && whole)
                    *whole = false;
                text += QChar(static_cast<unsigned char>(*in));
                ++in;
                --inLeft;
            }
        }
        return text;
    }

    // Text of an Alpha field in the table's code page, as a QString. Most
    // values are plain ASCII, which every code page shares.
    QString decode(const char *bytes, int len) const
    {
        bool ascii = true;
        for (int i = 0; i < len && ascii; ++i)
            ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
        if (ascii)
            return QString::fromLatin1(bytes, len);
        if (singleByte) {
            std::string utf8;
            int chars = 0;
            appendUtf8(bytes, len, utf8, &chars);
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        }
        // A converter of its own: iconv keeps state, and this may run beside
        // the reading thread.
        iconv_t conv = iconv_open("UTF-8", codePageName.constData());
        QByteArray copy(bytes, len);
        const QString text = convert(conv, copy.data(), len);
        iconv_close(conv);
        return text;
    }

    // The same text appended to `out` in UTF-8; false for a non-ASCII text
    // of a multibyte code page.
    bool appendUtf8(const char *bytes, int len, std::string &out, int *chars) const
    {
        const size_t at = out.size();
        out.resize(at + size_t(len));
        char *to = out.data() + at;
        int i = 0;
        for (; i < len; ++i) {
            if (static_cast<unsigned char>(bytes[i]) >= 0x80)
                break;
            to[i] = bytes[i];
        }
        *chars = i;
        if (i == len)
            return true;
        if (!singleByte) {
            out.resize(at);
            return false;
        }
        out.resize(at + size_t(i));
        for (; i < len; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x80) {
                out.push_back(char(b));
                ++*chars;
            } else {
                const Upper &u = upper[b - 0x80];
                out.append(u.utf8, u.size);
                *chars += u.chars;
            }
        }
        return true;
    }

    QByteArray codePageName;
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
    d->codePageName = "CP" + QByteArray::number(m_codePage > 0 ? m_codePage : 1252);
    d->converter = iconv_open("UTF-8", d->codePageName.constData());
    if (d->converter == reinterpret_cast<iconv_t>(-1))
        return fail(QStringLiteral("code page %1 is not known").arg(m_codePage));
    d->learnCodePage();
    return true;
}

int ParadoxTable::recordSize() const
{
    return d->doc ? d->doc->px_head->px_recordsize : 0;
}

bool ParadoxTable::readAll(const std::function<bool(const QVariantList &values)> &row, QString *error)
{
    return readRecords([&](const char *record) { return row(values(record)); }, error);
}

bool ParadoxTable::readRecords(const std::function<bool(const char *record)> &record, QString *error)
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
            ++read;
            if (!record(reinterpret_cast<const char *>(bytes + 6 + r * recordSize)))
                return false;
        }
        blockNo = next;
    }
    if (read != expected)
        return fail(QStringLiteral("the header counts %1 rows but the data blocks hold %2").arg(expected).arg(read));
    return true;
}

QVariantList ParadoxTable::values(const char *record) const
{
    pxdoc_t *doc = d->doc;
    QVariantList values;
    values.reserve(m_fields.size());
    for (const ParadoxField &f : std::as_const(m_fields)) {
        // pxlib's decoders take a writable pointer but only read through it.
        char *p = const_cast<char *>(record + f.offset);
        QVariant v;
        if (isBlank(p, f.length)) {
            values << v;
            continue;
        }
        switch (f.paradoxType) {
        case pxfAlpha: {
            const int len = alphaLength(p, f.length);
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
            char text[10];
            if (PX_get_data_long(doc, p, f.length, &l) > 0)
                v = QString::fromLatin1(text, isoDate(dateFromDays(l), text));
            break;
        }
        case pxfTime: {
            long l = 0;
            char text[8];
            if (PX_get_data_long(doc, p, f.length, &l) > 0)
                v = QString::fromLatin1(text, isoTime(l % kMsPerDay, text));
            break;
        }
        case pxfTimestamp: {
            double ms = 0;
            char text[19];
            if (PX_get_data_double(doc, p, f.length, &ms) > 0) {
                // A timestamp out of range keeps its time, as it always has.
                const int n = isoTimestamp(ms, text);
                v = n > 0 ? QString::fromLatin1(text, n)
                          : QStringLiteral("T") + QString::fromLatin1(text, isoTime(qint64(std::llround(ms)) % kMsPerDay, text));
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
            // Memos, pictures and bytes: kept as their raw bytes so that the
            // import can say what it cannot store.
            v = QByteArray(p, f.length);
            break;
        }
        values << v;
    }
    return values;
}

bool ParadoxTable::decodeField(const char *record, int index, FieldValue &out, std::string &text) const
{
    const ParadoxField &f = m_fields.at(index);
    char *p = const_cast<char *>(record + f.offset);
    pxdoc_t *doc = d->doc;
    out.kind = FieldValue::Null;
    if (isBlank(p, f.length))
        return true;
    // Dates and times are written as the show database keeps them.
    auto appendAscii = [&](const char *chars, int n) {
        if (n == 0)
            return false;
        out.kind = FieldValue::Text;
        out.textStart = text.size();
        out.textSize = size_t(n);
        out.chars = n;
        text.append(chars, size_t(n));
        return true;
    };
    char chars[19];
    switch (f.paradoxType) {
    case pxfAlpha: {
        const int len = alphaLength(p, f.length);
        if (len == 0)
            return true;
        const size_t at = text.size();
        if (!d->appendUtf8(p, len, text, &out.chars))
            return false;
        out.kind = FieldValue::Text;
        out.textStart = at;
        out.textSize = text.size() - at;
        return true;
    }
    case pxfShort: {
        short s = 0;
        if (PX_get_data_short(doc, p, f.length, &s) > 0) {
            out.kind = FieldValue::Integer;
            out.integer = s;
        }
        return true;
    }
    case pxfLong:
    case pxfAutoInc:
    case pxfLogical: {
        if (f.paradoxType == pxfLogical) {
            char b = 0;
            if (PX_get_data_byte(doc, p, f.length, &b) > 0) {
                out.kind = FieldValue::Integer;
                out.integer = b != 0 ? 1 : 0;
            }
            return true;
        }
        long l = 0;
        if (PX_get_data_long(doc, p, f.length, &l) > 0) {
            out.kind = FieldValue::Integer;
            out.integer = l;
        }
        return true;
    }
    case pxfDate: {
        long l = 0;
        if (PX_get_data_long(doc, p, f.length, &l) > 0)
            return appendAscii(chars, isoDate(dateFromDays(l), chars));
        return true;
    }
    case pxfTime: {
        long l = 0;
        if (PX_get_data_long(doc, p, f.length, &l) > 0)
            return appendAscii(chars, isoTime(l % kMsPerDay, chars));
        return true;
    }
    case pxfTimestamp: {
        double ms = 0;
        if (PX_get_data_double(doc, p, f.length, &ms) > 0)
            return appendAscii(chars, isoTimestamp(ms, chars));
        return true;
    }
    case pxfNumber:
    case pxfCurrency: {
        double x = 0;
        if (PX_get_data_double(doc, p, f.length, &x) > 0) {
            out.kind = FieldValue::Real;
            out.real = x;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace rw::imports
