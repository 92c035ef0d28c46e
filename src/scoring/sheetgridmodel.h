#pragma once

#include <QAbstractTableModel>

namespace rw {

class ScoreSheet;

// The movement grid of a score sheet: movement number, highest mark,
// coefficient and the two marks. Only the marks can be edited, and only
// while the sheet takes marks; a refused mark leaves the cell as it was.
class SheetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { MovementColumn, MaxMarksColumn, MultiplierColumn, JudgeScoreColumn, ValidateScoreColumn, ColumnCount };

    explicit SheetGridModel(ScoreSheet &sheet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The coefficient as the grid shows it: "2", "1.5".
    static QString multiplierText(double multiplier);

    // The sheet changed its marks (a clear, a check): every cell again.
    void refresh();

private:
    ScoreSheet &m_sheet;
};

// The judges of a class with several judges: one row per judge and a row of
// sums, as the score sheet shows them.
class JudgeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JudgeGridModel(const ScoreSheet &sheet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void refresh();

private:
    const ScoreSheet &m_sheet;
};

} // namespace rw
