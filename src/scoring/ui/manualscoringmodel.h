#pragma once

#include "manualscoring.h"

#include <QAbstractTableModel>

namespace rw {

// The grid of "Enter Manual Scoring": the lines of the current class in the
// chosen order. Linked riders and horses show the register's values, others
// their own in red letters; cells a save needs are red, empty collectives
// and penalties light green.
class ManualScoringModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ManualScoringModel(manualscoring::ManualScoring &grid, QObject *parent = nullptr);

    // Reads the lines again after the class, the order or the lines changed.
    void reload();
    // The index of rows() shown on a grid line, -1 for none.
    int lineAt(int row) const { return row >= 0 && row < m_lines.size() ? m_lines[row] : -1; }
    int rowOfLine(int line) const { return int(m_lines.indexOf(line)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString shown(int line, manualscoring::Column column) const;
    bool isUnlinked(int line, manualscoring::Column column) const;

    manualscoring::ManualScoring &m_grid;
    QList<int> m_lines;
};

} // namespace rw
