#pragma once

#include "schema.h"

#include <QList>
#include <QString>
#include <QStringList>

// The one description of a form's boxes. Every form (preferences, new show,
// show edit, the windows to come) lists its boxes as Field rows keyed by its
// own enum, in the order they are laid out; the key, leave and accept rules
// switch on the kind, and the windows size their boxes from the width.
namespace rw::forms {

// What a box takes and holds.
enum class FieldKind {
    Text,      // free text, as wide as its column
    Name,      // free text; a small letter typed into the empty box becomes a capital
    UserText,  // free text without "&"; a placeholder is emptied on entering
    Date,      // dd/mm/yy
    Time,      // hh:mm
    Minutes,   // a whole number of minutes
    Number,    // a whole number
    Count,     // a small whole number
    YesNo,     // Y or N, small letters made capitals
    Section,   // drop-down of the section set
    Arena,     // an arena name
    Amount,    // whole pounds
    Reference, // only its last characters are kept
    EndOfSet,  // the bridle number end of set
    ReadOnly,  // shown, never edited here
};

template <typename Id>
struct Field {
    Id id;
    QString label;            // the window's label
    QString column;           // the field it is stored in; empty when packed
    FieldKind kind = FieldKind::Text;
    QString internalName;     // the name messages give the box
    QString hint;             // the box's tool tip
    QStringList placeholders; // texts that entering the box empties
    int width = 0;            // characters the column holds (0: not a text column)
};

// A form's boxes in layout order, their widths read from the description of
// the table they are stored in.
template <typename Id>
class FieldTable {
public:
    FieldTable(const QString &table, QList<Field<Id>> fields) : FieldTable(QStringList{table}, std::move(fields)) {}

    // A form over a row and its extension row (Riders and RidersExtra): each
    // width is read from the first of `tables` that has the column.
    FieldTable(const QStringList &tables, QList<Field<Id>> fields) : m_fields(std::move(fields))
    {
        for (Field<Id> &f : m_fields) {
            f.width = 0;
            for (const QString &table : tables) {
                const schema::TableDef *t = schema::table(table);
                if (t && !f.column.isEmpty() && t->field(f.column)) {
                    f.width = t->width(f.column);
                    break;
                }
            }
        }
    }

    const QList<Field<Id>> &all() const { return m_fields; }

    const Field<Id> &info(Id id) const
    {
        for (const Field<Id> &f : m_fields) {
            if (f.id == id)
                return f;
        }
        Q_ASSERT_X(false, "FieldTable::info", "a box the form does not list");
        return m_fields.first();
    }

private:
    QList<Field<Id>> m_fields;
};

} // namespace rw::forms
