#pragma once

#include "bulkinsert.h"
#include "paradoxtable.h"
#include "schema.h"

#include <QVariant>

// The checks a value of an old table passes before it is stored.
namespace rw::imports {

// Turns a value read from an old field into the value our field stores, or
// sets *problem to why it cannot be stored (never cut short, never guessed).
QVariant convertValue(const QVariant &value, const ParadoxField &from, const schema::FieldDef &to, QString *problem);

// The same for field `from` of a record read by ParadoxTable::readRecords(),
// appended straight to `out` (texts to `text`) without QVariant. Returns
// false, leaving both as they were, when the value needs a closer look: it
// cannot be stored (convertValue() then says why), its field is required and
// it is empty, or the quick path does not decode it.
bool appendQuickly(const ParadoxTable &table, const char *record, int from, const schema::FieldDef &to,
                   std::vector<BoundValue> &out, std::string &text);

// Null, or an empty text: what a required field may not hold.
bool isEmptyValue(const QVariant &v);

// How a row is named in the list of problems: by its AutoInc key, else by the
// fields of its described key. `source` gives, for each field of the table,
// its position among `values` (-1 when the old table lacks it).
QString rowKey(const schema::TableDef &t, const QList<int> &source, const QVariantList &values, qint64 rowNumber);

} // namespace rw::imports
