#pragma once

#include "showselection.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>

namespace rw {

// The shows newest first, one line each, as the show chooser and the show
// deletion window list them. Every cell gives its show's ShowIndex under
// ShowIndexRole.
class ShowListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ShowIndexRole = Qt::UserRole;
    static constexpr int kNameColumn = 3;

    explicit ShowListModel(QObject *parent = nullptr);

    void setShows(const QList<ShowListRow> &shows);
    // Reads the shows of the database newest first.
    void load(const QSqlDatabase &db) { setShows(showselection::showsNewestFirst(db)); }

    qint64 showIndex(int row) const { return m_rows.value(row).showIndex; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ShowListRow> m_rows;
};

} // namespace rw
