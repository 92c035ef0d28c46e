#pragma once

#include "schema.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <string>

namespace rw::imports {

// One field of a table of an old data folder, as its header describes it.
struct ParadoxField {
    QString name;
    int paradoxType = 0;  // the header's type code
    int length = 0;       // bytes in the record
    int offset = 0;       // where the field starts in the record
    // The matching type of our schema; nullopt for types this program never
    // stores (memos, pictures, bytes).
    std::optional<schema::FieldType> type;
};

// One value of a record as it is stored, without QVariant: the import reads a
// million of them, and wrapping each costs more than decoding it.
struct FieldValue {
    enum Kind { Null, Integer, Real, Text };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    size_t textStart = 0; // Text: where its UTF-8 bytes start in the caller's buffer
    size_t textSize = 0;  // Text: bytes of UTF-8
    int chars = 0;        // Text: its length as a QString counts it
};

// Reads one table (.DB file) of an old data folder. The header and every value
// are read with pxlib; the data blocks are walked once, in their chain order,
// so that a large table is read in one pass. Values come out as the show
// database stores them: texts in UTF-8 (converted from the table's code page),
// dates as yyyy-MM-dd, times as HH:mm:ss, timestamps as yyyy-MM-ddTHH:mm:ss,
// logicals as 0/1, numbers as double; an empty field is a null QVariant.
class ParadoxTable {
public:
    ParadoxTable();
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable &) = delete;
    ParadoxTable &operator=(const ParadoxTable &) = delete;

    // Opens the file and reads its header. On failure returns false with the
    // reason (the library's message, or what is wrong with the header).
    bool open(const QString &file, QString *error);
    void close();

    QString file() const { return m_file; }
    const QList<ParadoxField> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when absent
    qint64 recordCount() const { return m_recordCount; }
    int codePage() const { return m_codePage; }
    qint64 autoIncrement() const { return m_autoInc; } // the header's last AutoInc value (0 when not kept)

    // Calls `row` with the values of every record, in order. Stops and returns
    // false when `row` returns false or the file is damaged (then *error says
    // where).
    bool readAll(const std::function<bool(const QVariantList &values)> &row, QString *error);

    // Calls `record` with the bytes of every record (recordSize() of them,
    // valid during the call), in order; stops as readAll() does.
    bool readRecords(const std::function<bool(const char *record)> &record, QString *error);
    int recordSize() const;

    // The values of one record given by readRecords(), as readAll() gives
    // them. Safe on another thread than the one reading.
    QVariantList values(const char *record) const;

    // Field `index` of a record, its text (if any) appended to `text` in
    // UTF-8. Returns false, leaving `text` as it was, for a value this quick
    // path does not decode (numbers in BCD, memos, a date out of range, a
    // non-ASCII text of a multibyte code page): values() reads those.
    bool decodeField(const char *record, int index, FieldValue &out, std::string &text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_file;
    QList<ParadoxField> m_fields;
    qint64 m_recordCount = 0;
    int m_codePage = 0;
    qint64 m_autoInc = 0;
};

} // namespace rw::imports
