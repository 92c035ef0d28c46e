/*
 * Shows a copy of the status lines taken at construction, in two columns. The first column holds
 * the caption with a read-only tick for reachability and the table name as its tool tip; the
 * second holds the status text. Nothing refreshes the copy, so a new reading needs a new model.
 */
#include "tablesstatusmodel.h"

namespace rw {

TablesStatusModel::TablesStatusModel(const QList<TableStatusLine> &lines, QObject *parent)
    : QAbstractTableModel(parent), m_lines(lines)
{
}

int TablesStatusModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int TablesStatusModel::columnCount(const QModelIndex &parent) const
{
    // Two columns, matching ActiveColumn and StatusColumn.
    return parent.isValid() ? 0 : 2;
}

QVariant TablesStatusModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const TableStatusLine &line = m_lines.at(index.row());
    // The status column answers only the display role, with no tick and no tool tip.
    if (index.column() == StatusColumn)
        return role == Qt::DisplayRole ? QVariant(line.status) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return line.caption;
    case Qt::CheckStateRole:
        // The tick mirrors line.active, filled in earlier by tablesstatus::read.
        return line.active ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
        return line.table;
    default:
        return {};
    }
}

Qt::ItemFlags TablesStatusModel::flags(const QModelIndex &index) const
{
    // The tick is shown, not offered: no ItemIsUserCheckable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant TablesStatusModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections past the two columns, and any other role or orientation, fall back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == ActiveColumn)
            return QStringLiteral("Tables Active");
        if (section == StatusColumn)
            return QStringLiteral("Status");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace rw
