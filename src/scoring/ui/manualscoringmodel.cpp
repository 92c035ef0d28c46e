/*
 * Adapts a ManualScoring object to a Qt table model. Each view row maps through m_lines to an
 * index of the grid's rows, and reload refreshes that mapping. On linked lines, rider and horse
 * cells show the register's values instead of the line's own, while unlinked ones get red letters.
 * Background marks, titles and editability come from manualscoring helpers. Edits go to setCell,
 * and the whole row is then reported as changed.
 */
#include "manualscoringmodel.h"

#include <QBrush>
#include <QColor>

namespace rw {

using manualscoring::Column;

ManualScoringModel::ManualScoringModel(manualscoring::ManualScoring &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{
    reload();
}

void ManualScoringModel::reload()
{
    // A full reset is used because the visible set and its order can change entirely. m_lines is
    // replaced between begin and end so the view never reads a stale mapping.
    beginResetModel();
    m_lines = m_grid.visibleRows();
    endResetModel();
}

int ManualScoringModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int ManualScoringModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Column::Count);
}

bool ManualScoringModel::isUnlinked(int line, Column column) const
{
    // Only rider and horse columns can be unlinked. For example, a Surname cell on a line with no
    // linked rider gives true and is drawn in red letters. Points columns always give false.
    if (manualscoring::isRiderColumn(column))
        return !m_grid.linkedRider(line);
    if (manualscoring::isHorseColumn(column))
        return !m_grid.linkedHorse(line);
    return false;
}

QString ManualScoringModel::shown(int line, Column column) const
{
    // Register values win for a linked rider or horse. An unlinked line, or a column the switches
    // don't name, falls through to the line's own cellText.
    if (manualscoring::isRiderColumn(column)) {
        if (const auto rider = m_grid.linkedRider(line)) {
            switch (column) {
            case Column::FirstName: return rider->firstName;
            case Column::Surname: return rider->surname;
            case Column::RiderBD: return rider->bdNumber;
            case Column::TBNumber: return rider->tbNumber;
            case Column::RCNumber: return rider->rcNumber;
            default: break;
            }
        }
    } else if (manualscoring::isHorseColumn(column)) {
        if (const auto horse = m_grid.linkedHorse(line)) {
            switch (column) {
            case Column::Horse: return horse->horseName;
            case Column::HorseBD: return horse->horseBDNumber;
            case Column::Passport: return horse->horsePassportNumber;
            default: break;
            }
        }
    }
    return manualscoring::cellText(m_grid.row(line), column);
}

QVariant ManualScoringModel::data(const QModelIndex &index, int role) const
{
    const int line = lineAt(index.row());
    if (line < 0)
        return {};
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return shown(line, column);
    case Qt::ForegroundRole:
        if (isUnlinked(line, column))
            return QBrush(Qt::red);
        return {};
    case Qt::BackgroundRole:
        switch (manualscoring::cellMark(m_grid.row(line), column)) {
        case manualscoring::CellMark::Red: return QBrush(QColor(Qt::red));
        case manualscoring::CellMark::LightGreen: return QBrush(QColor(0xc0, 0xf0, 0xc0));
        case manualscoring::CellMark::None: return {};
        }
        // Covers a mark outside the three enum values.
        return {};
    case Qt::TextAlignmentRole:
        if (column == Column::Percentage || column == Column::Total || column == Column::Penalty
            || column == Column::Collective)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool ManualScoringModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int line = lineAt(index.row());
    if (role != Qt::EditRole || line < 0 || !manualscoring::isEditable(Column(index.column())))
        return false;
    // This compares with the shown text, not the stored one. So closing an untouched editor on a
    // linked rider cell does not copy the register value into the line.
    if (value.toString() == shown(line, Column(index.column())))
        return true; // nothing typed: the line stays unchanged
    if (!m_grid.setCell(line, Column(index.column()), value.toString()))
        return false;
    // Every column of the row is announced, because cellMark reads the whole line and a mark may
    // change in cells other than the edited one.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags ManualScoringModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && manualscoring::isEditable(Column(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ManualScoringModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(Column::Count))
        return manualscoring::columnTitle(Column(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace rw
