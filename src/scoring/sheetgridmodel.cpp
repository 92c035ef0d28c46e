/*
 * Presents a score sheet to Qt views through two table models that hold a reference to the sheet
 * and copy none of its data. SheetGridModel reads the sheet's rows on each call, formats marks
 * through the sheet, and passes edited marks back to the sheet, which may refuse them.
 * JudgeGridModel shows one row per judge plus a sums row. Neither model watches the sheet, so the
 * owner must call refresh() after the sheet changes.
 */
#include "sheetgridmodel.h"

#include "scoresheet.h"

#include <cmath>

namespace rw {

SheetGridModel::SheetGridModel(ScoreSheet &sheet, QObject *parent) : QAbstractTableModel(parent), m_sheet(sheet) {}

int SheetGridModel::rowCount(const QModelIndex &parent) const
{
    // One row per sheet row. A valid parent would be a child level, and a flat table has none.
    return parent.isValid() ? 0 : int(m_sheet.rows().size());
}

int SheetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString SheetGridModel::multiplierText(double multiplier)
{
    // Rounds to one decimal, then prints with up to 12 significant digits in 'g' form so trailing
    // zeros drop: 1.5 gives "1.5", 2.0 gives "2", and 1.04 rounds to 1.0 and gives "1".
    return QString::number(std::round(multiplier * 10.0) / 10.0, 'g', 12);
}

QVariant SheetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const SheetRow &r = m_sheet.rows().at(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case MovementColumn:
        return r.movement.movementNumber;
    case MaxMarksColumn:
        return r.movement.maxMarks;
    case MultiplierColumn:
        return multiplierText(r.movement.multiplier);
    case JudgeScoreColumn:
    case ValidateScoreColumn: {
        const double v = index.column() == JudgeScoreColumn ? r.judgeScore : r.validateScore;
        // The editor gets the raw number, so editing starts from the stored value. Display goes
        // through the sheet's markText for that row.
        return role == Qt::EditRole ? QString::number(v, 'g', 12) : m_sheet.markText(index.row(), v);
    }
    default:
        return {};
    }
}

QVariant SheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case MovementColumn:
        return QStringLiteral("Movement");
    case MaxMarksColumn:
        return QStringLiteral("Max Marks");
    case MultiplierColumn:
        return QStringLiteral("Multiplier");
    case JudgeScoreColumn:
        return QStringLiteral("Judge's Score");
    case ValidateScoreColumn:
        return QStringLiteral("Validate Score");
    default:
        return {};
    }
}

Qt::ItemFlags SheetGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the two mark columns can become editable, and only while the sheet's grid command is
    // on. setData checks these same flags, so edits made in code are refused too.
    const bool mark = index.column() == JudgeScoreColumn || index.column() == ValidateScoreColumn;
    if (mark && m_sheet.commands().grid)
        f |= Qt::ItemIsEditable;
    return f;
}

bool SheetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const ScoreSheet::Column column =
        index.column() == JudgeScoreColumn ? ScoreSheet::Column::JudgeScore : ScoreSheet::Column::ValidateScore;
    // When the sheet refuses the text, no dataChanged is sent and the view keeps the stored mark.
    if (!m_sheet.setMarkText(index.row(), column, value.toString()))
        return false;
    emit dataChanged(index, index);
    return true;
}

void SheetGridModel::refresh()
{
    // An empty sheet is skipped, since index(-1, ...) would be invalid. Otherwise one signal
    // covers every cell.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// ---- The judges ------------------------------------------------------------------

JudgeGridModel::JudgeGridModel(const ScoreSheet &sheet, QObject *parent)
    : QAbstractTableModel(parent), m_sheet(sheet)
{
}

int JudgeGridModel::rowCount(const QModelIndex &parent) const
{
    // With 3 judges there are 4 rows, and row 3 holds the sums. While the judge grid is hidden
    // there are no rows.
    return parent.isValid() || !m_sheet.judgeGridShown() ? 0 : m_sheet.judges().numberOfJudges() + 1;
}

int JudgeGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant JudgeGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int((index.column() >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const JudgeCollection &j = m_sheet.judges();
    // The row just past the last judge is the sums row. It leaves the position column empty.
    const bool sums = index.row() == j.numberOfJudges();
    if (sums) {
        switch (index.column()) {
        case 1:
            return QStringLiteral("Total");
        case 2:
            return m_sheet.judgeNumber(j.sumTotal());
        case 3:
            return m_sheet.judgeNumber(j.sumPenalty());
        case 4:
            return m_sheet.judgeNumber(j.sumCollective());
        default:
            return {};
        }
    }
    const JudgeSlot &s = j.slot(index.row());
    switch (index.column()) {
    case 0:
        return s.position;
    case 1:
        return s.name.trimmed();
    case 2:
        return m_sheet.judgeNumber(s.total);
    case 3:
        return m_sheet.judgeNumber(s.penalty);
    case 4:
        return m_sheet.judgeNumber(s.collective);
    default:
        return {};
    }
}

QVariant JudgeGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[] = {"Position", "Judge's Name", "Final Total", "Penalties", "Collective"};
    return section >= 0 && section < 5 ? QString::fromLatin1(titles[section]) : QVariant();
}

void JudgeGridModel::refresh()
{
    // A reset is used rather than dataChanged because the row count changes with the number of
    // judges and with whether the grid is shown.
    beginResetModel();
    endResetModel();
}

} // namespace rw
