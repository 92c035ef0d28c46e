/*
 * Checks and converts values read from an old table before they go into a field of ours.
 * appendQuickly decodes one field of a raw record straight into a BoundValue. It refuses the value
 * when its kind differs from the target's, its text is too long, its integer is out of range, or a
 * required field would be empty, and on refusal it cuts the text buffer back. convertValue applies
 * the same kind, width and range rules to a QVariant and writes why a value fails. isEmptyValue
 * and rowKey serve the problem list: the first tells what a required field may not hold, the
 * second names the row.
 */
#include "valuechecks.h"

#include <QStringList>
#include <limits>

namespace rw::imports {

using schema::FieldDef;
using schema::FieldType;
using schema::TableDef;

namespace {

// Types match when they fall in the same group: Short, Long and AutoInc all map to 1, Number and
// Money both map to 2. Every other type maps to 10 plus its own enum value, so it matches only
// itself; for example, Short against AutoInc gives 1 == 1 and matches.
bool sameKind(FieldType a, FieldType b)
{
    auto kind = [](FieldType t) {
        switch (t) {
        case FieldType::Short:
        case FieldType::Long:
        case FieldType::AutoInc: return 1;
        case FieldType::Number:
        case FieldType::Money: return 2;
        default: return 10 + int(t);
        }
    };
    return kind(a) == kind(b);
}

// The range of an integer field of ours.
void integerRange(FieldType t, qint64 *low, qint64 *high)
{
    *low = t == FieldType::Short ? -32768 : std::numeric_limits<qint32>::min();
    *high = t == FieldType::Short ? 32767 : std::numeric_limits<qint32>::max();
}

} // namespace

bool appendQuickly(const ParadoxTable &table, const char *record, int from, const FieldDef &to,
                   std::vector<BoundValue> &out, std::string &text)
{
    FieldValue v;
    // A negative `from` means the old table has no source for this field, so nothing is decoded
    // and v keeps its default-constructed value.
    if (from >= 0) {
        // The size of `text` is remembered so the bytes decodeField appends can be cut off again
        // when the value is refused, leaving `text` as it was.
        const size_t textBefore = text.size();
        if (!table.decodeField(record, from, v, text))
            return false;
        const ParadoxField &field = table.fields().at(from);
        // A Null fits any field; any other value needs an old field whose type this program keeps
        // and whose kind matches the target's.
        bool fits = v.kind == FieldValue::Null || (field.type && sameKind(*field.type, to.type));
        // Width is measured in v.chars, not in text bytes: with a width of 10, a value of 11
        // characters is refused.
        if (fits && v.kind == FieldValue::Text && to.type == FieldType::Alpha)
            fits = v.chars <= to.width;
        // Example: 40000 into a Short is above 32767 and is refused, while into a Long it fits.
        if (fits && v.kind == FieldValue::Integer
            && (to.type == FieldType::Short || to.type == FieldType::Long || to.type == FieldType::AutoInc)) {
            qint64 low = 0, high = 0;
            integerRange(to.type, &low, &high);
            fits = v.integer >= low && v.integer <= high;
        }
        if (!fits) {
            text.resize(textBefore);
            return false;
        }
    }
    // An empty value for a required field is refused before anything is appended, so `out` is
    // untouched.
    if (v.kind == FieldValue::Null && to.required)
        return false;
    // The value is appended only after every check has passed; a Null leaves the new BoundValue as
    // default-constructed.
    BoundValue &b = out.emplace_back();
    switch (v.kind) {
    case FieldValue::Null:
        break;
    case FieldValue::Integer:
        b.kind = BoundValue::Integer;
        b.number = v.integer;
        break;
    case FieldValue::Real:
        b.kind = BoundValue::Real;
        b.real = v.real;
        break;
    case FieldValue::Text:
        b.kind = BoundValue::Text;
        // A text is not copied: `number` holds its offset into `text`, and textSize holds its
        // length there.
        b.number = qint64(v.textStart);
        b.textSize = int(v.textSize);
        break;
    }
    return true;
}

// The checks run in order: null input, an old type we do not keep, a kind mismatch, then the
// target's own limits. A null value comes back null without setting *problem, so a failure shows
// only through *problem.
QVariant convertValue(const QVariant &value, const ParadoxField &from, const FieldDef &to, QString *problem)
{
    if (value.isNull())
        return {};
    if (!from.type) {
        *problem = QStringLiteral("a field of a kind this program does not keep (type %1)").arg(from.paradoxType);
        return {};
    }
    if (!sameKind(*from.type, to.type)) {
        *problem = QStringLiteral("a %1 field where this program keeps %2")
                       .arg(schema::typeName(*from.type), schema::typeName(to.type));
        return {};
    }
    switch (to.type) {
    case FieldType::Alpha: {
        const QString text = value.toString();
        // size() counts UTF-16 units; with a width of 5, "abcdef" (6) is refused and quoted whole
        // in the problem.
        if (text.size() > to.width) {
            *problem = QStringLiteral("the text \"%1\" has %2 characters; the field holds %3")
                           .arg(text)
                           .arg(text.size())
                           .arg(to.width);
            return {};
        }
        return text;
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc: {
        // Example: 70000 into a Short gives "the number 70000 is out of range (-32768 to 32767)".
        const qint64 n = value.toLongLong();
        qint64 low = 0, high = 0;
        integerRange(to.type, &low, &high);
        if (n < low || n > high) {
            *problem = QStringLiteral("the number %1 is out of range (%2 to %3)").arg(n).arg(low).arg(high);
            return {};
        }
        return n;
    }
    // Number, Money and the remaining kinds pass through unchanged once their kinds match.
    default:
        return value;
    }
}

bool isEmptyValue(const QVariant &v)
{
    // A string of spaces or a number 0 is not empty; only null or a zero-length QString is.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The AutoInc field, when there is one, replaces the primary key. Each key field is printed as
// "name value": key Id with 42 gives "Id 42", two fields give "A 1, B x", and with no key fields
// at all the result is "row 7".
QString rowKey(const TableDef &t, const QList<int> &source, const QVariantList &values, qint64 rowNumber)
{
    QStringList keyFields = t.primaryKey;
    const QString autoInc = t.autoIncField();
    if (!autoInc.isEmpty())
        keyFields = {autoInc};
    QStringList parts;
    for (const QString &k : std::as_const(keyFields)) {
        int fi = -1;
        // The `fi < 0` condition stops the search at the first field with that name.
        for (int i = 0; i < t.fields.size() && fi < 0; ++i) {
            if (t.fields.at(i).name == k)
                fi = i;
        }
        // A key name that is not a field, or a field with source -1, yields a null value and
        // prints "(empty)".
        const int si = fi >= 0 ? source.at(fi) : -1;
        const QVariant v = si >= 0 ? values.at(si) : QVariant();
        parts << k + QLatin1Char(' ') + (v.isNull() ? QStringLiteral("(empty)") : v.toString());
    }
    if (parts.isEmpty())
        return QStringLiteral("row %1").arg(rowNumber);
    return parts.join(QStringLiteral(", "));
}

} // namespace rw::imports
