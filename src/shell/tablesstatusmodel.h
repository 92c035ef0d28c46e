#pragma once

#include "tablesstatus.h"

#include <QAbstractTableModel>
#include <QList>

namespace rw {

// The lines of the tables status window: the table's caption with a tick
// when it can be reached (shown, never changed by the user; the table behind
// the caption as its tool tip), and its state.
class TablesStatusModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ActiveColumn, StatusColumn };

    explicit TablesStatusModel(const QList<TableStatusLine> &lines, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TableStatusLine> m_lines;
};

} // namespace rw
