#pragma once

#include "showspage.h"

#include <QAbstractTableModel>

// The two grids of "Publish Show Details": the shows to be published and
// the classes of the one selected. An empty cell the page needs is
// coloured so that the organiser sees what is missing.
namespace rw::publishing {

class ScheduledShowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Name, Sponsor, Location, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setShows(const QList<ScheduledShow> &shows);
    const ShowRow &showAt(int row) const { return m_shows.at(row); }
    int rowOfShow(qint64 showIndex) const; // -1 when not listed

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ShowRow> m_shows;
};

class ScheduledClassesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Identifier, Description, Code, Sponsor, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setClasses(const QList<ClassRow> &classes);
    const ClassRow &classAt(int row) const { return m_classes.at(row); }
    int rowOfClass(qint64 classFcc) const; // -1 when not listed

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ClassRow> m_classes;
};

} // namespace rw::publishing
