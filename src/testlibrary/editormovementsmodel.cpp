/*
 * Shows the movements of one library test as a five-column table that can also be edited. showTest
 * swaps in a new movement list taken from the TestLibrary and resets the view. setEditable changes
 * whether every cell except the movement number takes edits, and repaints the grid. setData writes
 * one changed cell through the library's setMovementValue, keyed by the movement's FCC. It then
 * reads the stored movement back, so the row shows what the library kept. The cached list is the
 * only data the model holds between calls.
 */
#include "editormovementsmodel.h"

#include "testbook.h"
#include "testlibrary.h"

#include <QCoreApplication>

namespace rw {

EditorMovementsModel::EditorMovementsModel(TestLibrary &library, QObject *parent)
    : QAbstractTableModel(parent)
    , m_library(library)
{
}

void EditorMovementsModel::showTest(int testNumber)
{
    beginResetModel();
    m_testNumber = testNumber;
    // A number of 0 or below gives an empty grid without asking the library.
    m_movements = testNumber > 0 ? m_library.movementsOf(testNumber) : QList<LibraryMovement>();
    endResetModel();
}

void EditorMovementsModel::setEditable(bool editable)
{
    m_editable = editable;
    // The whole grid is signalled so attached views redraw under the new editing state; an empty
    // list is skipped because index(-1, …) would be invalid.
    if (!m_movements.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_movements.size()) - 1, ColumnCount - 1));
}

int EditorMovementsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_movements.size());
}

int EditorMovementsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EditorMovementsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const LibraryMovement &m = m_movements.at(index.row());
    switch (index.column()) {
    case MovementNumber:
        return m.movementNumber;
    case MaxMarks:
        return QString::number(m.maxMarks);
    case Multiplier:
        return reports::multiplierText(m.multiplier);
    case Collective:
        return m.collective;
    case DecimalPlaces:
        return QString::number(m.decimalPlaces);
    default:
        return {};
    }
}

bool EditorMovementsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable || index.column() == MovementNumber)
        return false;
    const QString text = value.toString();
    if (text == data(index, Qt::EditRole).toString())
        return false; // nothing changed: no check, no write
    using F = TestLibrary::MovementField;
    // Indexed by column number, so the order must follow the Column enum; entry 0 only fills the
    // MovementNumber slot, which the check above never lets through. For example, column 3
    // (Collective) maps to F::Collective.
    static const F fields[] = {F::MaxMarks, F::MaxMarks, F::Multiplier, F::Collective, F::DecimalPlaces};
    LibraryMovement &m = m_movements[index.row()];
    // Any outcome other than Done leaves the cached row as it was, so the view keeps showing the
    // stored value.
    if (m_library.setMovementValue(m.movementFcc, fields[index.column()], text) != Outcome::Done)
        return false;
    // The row is re-read so it shows the value as the library stored it rather than the typed
    // text; if the read gives nothing, the old cached values stay.
    if (const std::optional<LibraryMovement> stored = m_library.movement(m.movementFcc))
        m = *stored;
    // The whole row is signalled because the re-read may have changed columns other than the
    // edited one.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags EditorMovementsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.column() != MovementNumber)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant EditorMovementsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case MovementNumber:
        return QCoreApplication::translate("EditorMovements", "Movement Number");
    case MaxMarks:
        return QCoreApplication::translate("EditorMovements", "Movement Max Marks");
    case Multiplier:
        return QCoreApplication::translate("EditorMovements", "Multiplier");
    case Collective:
        return QCoreApplication::translate("EditorMovements", "Collective");
    case DecimalPlaces:
        return QCoreApplication::translate("EditorMovements", "Decimal Places");
    default:
        return {};
    }
}

} // namespace rw
