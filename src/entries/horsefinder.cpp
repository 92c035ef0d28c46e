/*
 * Finds horses matching any of the name, BD number or passport number sought, and shows them in a
 * three-column table model. search runs the query, then swaps in the new rows and the sought
 * values inside one model reset. data gives the cell text, the horse's key under KeyRole, and
 * under MatchRole whether a cell equals the sought value in the same column.
 */
#include "horsefinder.h"

#include "riderhorserules.h"
#include "rowvalues.h"

namespace rw {

namespace horsefinder {

// anyOfValues builds the WHERE clause and its bound values from the column–value pairs. When all
// three sought values give no condition, no query runs and the list is empty.
QList<HorseRow> candidates(const QSqlDatabase &db, const HorseRow &sought)
{
    const QList<std::pair<const char *, QString>> values{{"HorseName", sought.horseName},
                                                          {"HorseBDNumber", sought.horseBDNumber},
                                                          {"HorsePassportNumber", sought.horsePassportNumber}};
    const riderhorse::AnyOfValues any = riderhorse::anyOfValues(values);
    if (any.where.isEmpty())
        return {};
    return rowvalues::all<HorseRow>(db,
                                    rowvalues::selectFrom(QStringLiteral("Horses")) + QStringLiteral(" WHERE ")
                                        + any.where
                                        + QStringLiteral(" ORDER BY HorseName, HorseIndex"),
                                    any.bound);
}

} // namespace horsefinder

HorseFinderModel::HorseFinderModel(QObject *parent) : QAbstractTableModel(parent) {}

// The query runs before beginResetModel, so if it throws, the model and its views keep the
// previous rows.
void HorseFinderModel::search(const QSqlDatabase &db, const HorseRow &sought)
{
    QList<HorseRow> rows = horsefinder::candidates(db, sought);
    beginResetModel();
    m_sought = sought;
    m_rows = std::move(rows);
    endResetModel();
}

int HorseFinderModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HorseFinderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

// Shared by DisplayRole and MatchRole, so a match is judged on exactly the text shown. An unknown
// column gives an empty string.
QString cellText(const HorseRow &h, int column)
{
    switch (column) {
    case HorseFinderModel::HorseName: return h.horseName;
    case HorseFinderModel::BDNumber: return h.horseBDNumber;
    case HorseFinderModel::PassportNumber: return h.horsePassportNumber;
    default: return {};
    }
}

} // namespace

QVariant HorseFinderModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows past the end; a column out of range falls to cellText's empty default.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const HorseRow &h = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return h.horseIndex;
    case Qt::DisplayRole:
        return cellText(h, index.column());
    // True only when the sought cell is non-empty and equal character for character. For example,
    // sought name "Bramble" marks a row named "Bramble" but not "bramble", and an empty sought
    // passport marks nothing.
    case MatchRole: {
        const QString sought = cellText(m_sought, index.column());
        return !sought.isEmpty() && sought == cellText(h, index.column());
    }
    default:
        return {};
    }
}

// Only horizontal display headers are supplied here. A section past the third gives an empty
// QVariant through value().
QVariant HorseFinderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList headers{QStringLiteral("Horse Name"), QStringLiteral("BD Number"),
                                     QStringLiteral("Passport Number")};
    return headers.value(section);
}

} // namespace rw
