#pragma once

#include "registerrows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>

namespace rw {

namespace horsefinder {
// The horses that share at least one of the non-empty values sought (name,
// BD number, passport number), each compared exactly; none when nothing is
// sought. By name.
QList<HorseRow> candidates(const QSqlDatabase &db, const HorseRow &sought);
} // namespace horsefinder

// The candidates of "Find Horse Details", one horse a line, with the keys
// under KeyRole and the cells that hold the value sought under MatchRole.
class HorseFinderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int MatchRole = Qt::UserRole + 1;

    enum Column { HorseName, BDNumber, PassportNumber, ColumnCount };

    explicit HorseFinderModel(QObject *parent = nullptr);

    // Reads the candidates; a database error is thrown to the caller.
    void search(const QSqlDatabase &db, const HorseRow &sought);
    const HorseRow &sought() const { return m_sought; }
    qint64 horseIndex(int row) const { return m_rows.value(row).horseIndex; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    HorseRow m_sought;
    QList<HorseRow> m_rows;
};

} // namespace rw
