/*
 * A read-only table model over a copy of the picker rows, taken at construction, with four
 * columns: class identifier, description, class key and test number.
 */
#include "classpickermodel.h"

namespace rw {

ClassPickerModel::ClassPickerModel(const QList<PickerRow> &rows, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
}

int ClassPickerModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no child rows or columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClassPickerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ClassPickerModel::data(const QModelIndex &index, int role) const
{
    // Only display and edit text is given; other roles and indexes beyond the rows return an empty
    // value.
    if (!index.isValid() || index.row() >= m_rows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const PickerRow &r = m_rows.at(index.row());
    switch (index.column()) {
    case 0: return r.identifier;
    case kDescriptionColumn: return r.description;
    // A row for which isEmpty() holds shows blank key and test cells instead of 0.
    case 2: return r.isEmpty() ? QString() : QString::number(r.classFcc);
    case 3: return r.isEmpty() ? QString() : QString::number(r.testNumber);
    default: return {};
    }
}

QVariant ClassPickerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList headers{tr("Class"), tr("Description"), tr("Class Key"), tr("Test")};
    // value() returns an empty string for a section beyond the four headings.
    return headers.value(section);
}

} // namespace rw
