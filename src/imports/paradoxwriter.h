#pragma once

#include "schema.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

namespace rw::imports {

// Writes a table of the old data-folder format, for tests and for the
// benchmark's generated folder. pxlib lays down the header and field list and
// encodes every value; the data blocks are filled here and appended in one
// pass, because pxlib's own record append walks the whole block chain for
// every row (far too slow for a ten-year folder). Texts are written in
// Windows-1252, as the old program did.
class ParadoxWriter {
public:
    struct Field {
        QString name;
        schema::FieldType type = schema::FieldType::Alpha;
        int width = 0; // Alpha only
    };

    ParadoxWriter();
    ~ParadoxWriter();
    ParadoxWriter(const ParadoxWriter &) = delete;
    ParadoxWriter &operator=(const ParadoxWriter &) = delete;

    // The fields of a table of our schema, optionally without the fields that
    // the schema upgrade adds (an older table).
    static QList<Field> fieldsOf(const schema::TableDef &table, bool includeUpgradeFields = true);

    bool create(const QString &file, const QList<Field> &fields, QString *error = nullptr);
    // Values in the fields' order, as the show database keeps them (dates
    // yyyy-MM-dd, times HH:mm:ss, logicals 0/1); a null QVariant leaves the
    // field empty.
    void append(const QVariantList &values);
    // Writes the last block and the header's counts.
    bool finish(QString *error = nullptr);

private:
    void flushBlock();

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace rw::imports
