#pragma once

#include "paradoxtable.h"
#include "schema.h"

#include <QVariant>

// The checks a value of an old table passes before it is stored.
namespace rw::imports {

// Turns a value read from an old field into the value our field stores, or
// sets *problem to why it cannot be stored (never cut short, never guessed).
QVariant convertValue(const QVariant &value, const ParadoxField &from, const schema::FieldDef &to, QString *problem);

// Null, or an empty text: what a required field may not hold.
bool isEmptyValue(const QVariant &v);

// How a row is named in the list of problems: by its AutoInc key, else by the
// fields of its described key. `source` gives, for each field of the table,
// its position among `values` (-1 when the old table lacks it).
QString rowKey(const schema::TableDef &t, const QList<int> &source, const QVariantList &values, qint64 rowNumber);

} // namespace rw::imports
