#pragma once

#include "registerrows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>

namespace rw {

namespace riderfinder {
// The riders that share at least one of the non-empty values sought
// (surname, first name, BD, RC or TB number), each compared exactly; none
// when nothing is sought. By surname, first name.
QList<RiderRow> candidates(const QSqlDatabase &db, const RiderRow &sought);
} // namespace riderfinder

// The candidates of "Find Rider Details", one rider a line. Every cell gives
// its rider's key under KeyRole; a name or number cell that holds the value
// sought for its column says so under MatchRole.
class RiderFinderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int MatchRole = Qt::UserRole + 1;

    enum Column {
        Surname, FirstName, BDNumber, TBNumber, RCNumber, AddressLine1, AddressLine2, AddressLine3, PostTown, County,
        PostCode, Country, LastShow, ColumnCount
    };

    explicit RiderFinderModel(QObject *parent = nullptr);

    // Reads the candidates; a database error is thrown to the caller.
    void search(const QSqlDatabase &db, const RiderRow &sought);
    const RiderRow &sought() const { return m_sought; }
    qint64 riderIndex(int row) const { return m_rows.value(row).riderIndex; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    RiderRow m_sought;
    QList<RiderRow> m_rows;
};

} // namespace rw
