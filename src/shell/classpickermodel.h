#pragma once

#include "scoringchoice.h"

#include <QAbstractTableModel>
#include <QList>

namespace rw {

// The lines of the show-class picker: class identifier, description, class
// key and test number. The empty first line shows no numbers.
class ClassPickerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kDescriptionColumn = 1;

    explicit ClassPickerModel(const QList<PickerRow> &rows, QObject *parent = nullptr);

    const QList<PickerRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<PickerRow> m_rows;
};

} // namespace rw
