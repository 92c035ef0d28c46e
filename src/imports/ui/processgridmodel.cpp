/*
 * Presents a SheetImport's rows as an editable table, reading and writing cell text in place
 * through pointers into those rows, so an edit changes the import itself. A column maps to a row's
 * value through SheetImport::processColumn, and the comments column is looked up separately.
 * Comments beginning with ERROR are painted white on red.
 */
#include "processgridmodel.h"

#include <QColor>

namespace rw {

using imports::SheetImport;

ProcessGridModel::ProcessGridModel(SheetImport &import, QObject *parent)
    : QAbstractTableModel(parent), m_import(import), m_headings(SheetImport::processHeadings(import.kind()))
{
}

void ProcessGridModel::reload()
{
    // The rows live in the import, so an empty reset is enough to make views read counts and cells
    // again after a step of the import.
    beginResetModel();
    endResetModel();
}

int ProcessGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_import.rows().size());
}

int ProcessGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

// Looks in the comments column first, then for the value whose processColumn equals the column; a
// row out of range or an unmapped column gives null, which data shows as empty and setData
// refuses.
QString *ProcessGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_import.rows().size())
        return nullptr;
    SheetImport::ProcessRow &r = m_import.rows()[row];
    if (column == SheetImport::commentsColumn(m_import.kind()))
        return &r.comments;
    for (int f = 0; f < r.values.size(); ++f) {
        if (SheetImport::processColumn(m_import.kind(), f) == column)
            return &r.values[f];
    }
    return nullptr;
}

QVariant ProcessGridModel::data(const QModelIndex &index, int role) const
{
    const QString *text = cell(index.row(), index.column());
    if (!text)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return *text;
    // Only a comments cell is coloured, and only when its text starts with ERROR.
    const bool error = index.column() == SheetImport::commentsColumn(m_import.kind())
        && text->startsWith(QLatin1String("ERROR"));
    if (error && role == Qt::BackgroundRole)
        return QColor(Qt::red);
    if (error && role == Qt::ForegroundRole)
        return QColor(Qt::white);
    return {};
}

bool ProcessGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    QString *text = cell(index.row(), index.column());
    if (!text || role != Qt::EditRole)
        return false;
    *text = value.toString();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ProcessGridModel::flags(const QModelIndex &index) const
{
    // Every cell is flagged editable, though setData still refuses cells that have no string
    // behind them.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant ProcessGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    // Row headers count from 1.
    return section + 1;
}

} // namespace rw
