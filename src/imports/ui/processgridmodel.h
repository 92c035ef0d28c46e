#pragma once

#include "sheetimport.h"

#include <QAbstractTableModel>

namespace rw {

// The workbook import's process grid over the import's own rows: every cell
// can be edited before the update, and comments that start with "ERROR" are
// shown on red.
class ProcessGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ProcessGridModel(imports::SheetImport &import, QObject *parent = nullptr);

    // The rows were changed by a step of the import.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString *cell(int row, int column) const;

    imports::SheetImport &m_import;
    QStringList m_headings;
};

} // namespace rw
