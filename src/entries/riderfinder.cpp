/*
 * Finds riders resembling the one being entered and shows them as a table. candidates turns the
 * non-empty sought values into one query through riderhorse::anyOfValues, matching riders that
 * hold any of them. RiderFinderModel::search runs that query and swaps the result in with a model
 * reset. It keeps the sought rider so that data() can flag cells equal to it. Views read each
 * cell's text, its rider key and its match flag through data().
 */
#include "riderfinder.h"

#include "formats.h"
#include "riderhorserules.h"
#include "rowvalues.h"

namespace rw {

namespace riderfinder {

QList<RiderRow> candidates(const QSqlDatabase &db, const RiderRow &sought)
{
    const QList<std::pair<const char *, QString>> values{{"Surname", sought.surname},
                                                          {"FirstName", sought.firstName},
                                                          {"BDNumber", sought.bdNumber},
                                                          {"RCNumber", sought.rcNumber},
                                                          {"TBNumber", sought.tbNumber}};
    const riderhorse::AnyOfValues any = riderhorse::anyOfValues(values);
    // When nothing is sought the clause is empty, and returning early avoids running a query with
    // a bare WHERE.
    if (any.where.isEmpty())
        return {};
    // RiderIndex comes last so riders with the same names keep a fixed order.
    return rowvalues::all<RiderRow>(db,
                                    rowvalues::selectFrom(QStringLiteral("Riders")) + QStringLiteral(" WHERE ")
                                        + any.where
                                        + QStringLiteral(" ORDER BY Surname, FirstName, RiderIndex"),
                                    any.bound);
}

} // namespace riderfinder

RiderFinderModel::RiderFinderModel(QObject *parent) : QAbstractTableModel(parent) {}

void RiderFinderModel::search(const QSqlDatabase &db, const RiderRow &sought)
{
    // The query runs before beginResetModel, so if it throws, the model and its views keep the
    // previous rows.
    QList<RiderRow> rows = riderfinder::candidates(db, sought);
    beginResetModel();
    m_sought = sought;
    m_rows = std::move(rows);
    endResetModel();
}

int RiderFinderModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RiderFinderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

QString cellText(const RiderRow &r, int column)
{
    // Any other column, ColumnCount included, gives empty text.
    switch (column) {
    case RiderFinderModel::Surname: return r.surname;
    case RiderFinderModel::FirstName: return r.firstName;
    case RiderFinderModel::BDNumber: return r.bdNumber;
    case RiderFinderModel::TBNumber: return r.tbNumber;
    case RiderFinderModel::RCNumber: return r.rcNumber;
    case RiderFinderModel::AddressLine1: return r.address.line1;
    case RiderFinderModel::AddressLine2: return r.address.line2;
    case RiderFinderModel::AddressLine3: return r.address.line3;
    case RiderFinderModel::PostTown: return r.address.postTown;
    case RiderFinderModel::County: return r.address.county;
    case RiderFinderModel::PostCode: return r.address.postCode;
    case RiderFinderModel::Country: return r.address.country;
    case RiderFinderModel::LastShow: return formats::date(r.lastShow);
    default: return {};
    }
}

} // namespace

QVariant RiderFinderModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const RiderRow &r = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        // Every column of a row gives the same key, so a view can take it from whichever cell was
        // clicked.
        return r.riderIndex;
    case Qt::DisplayRole:
        return cellText(r, index.column());
    case MatchRole: {
        // Only the five columns that were sought can agree.
        if (index.column() > RCNumber)
            return false;
        const QString sought = cellText(m_sought, index.column());
        // The comparison is exact and case-sensitive. An empty sought value never marks a match,
        // so a blank BD number does not flag every rider who also has none.
        return !sought.isEmpty() && sought == cellText(r, index.column());
    }
    default:
        return {};
    }
}

QVariant RiderFinderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList headers{
        QStringLiteral("Surname"),      QStringLiteral("Firstname"),    QStringLiteral("BD Number"),
        QStringLiteral("TB Number"),    QStringLiteral("RC Number"),    QStringLiteral("AddressLine1"),
        QStringLiteral("AddressLine2"), QStringLiteral("AddressLine3"), QStringLiteral("PostTown"),
        QStringLiteral("County"),       QStringLiteral("PostCode"),     QStringLiteral("Country"),
        QStringLiteral("Last Show")};
    // A section past the end of the list gives an empty header.
    return headers.value(section);
}

} // namespace rw
