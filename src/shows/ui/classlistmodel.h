/*
 * Caches one show's classes as rows for a table view. load reads the rows for a show index and a
 * filter, and reload repeats the last load with the stored show and filter; before any load these
 * are show 0 and All. The row accessors go through QList::value, so a row out of range gives a
 * classFcc of 0, empty strings and false rather than failing.
 */
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>

namespace rw {

// The classes of one show in show, date and identifier order, each row
// painted in its class's colour.
class ClassListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Filter { All, Ordinary, Grouping };

    ClassListModel(const QSqlDatabase &db, QObject *parent = nullptr);

    void load(int showIndex, Filter filter = Filter::All);
    void reload() { load(m_show, m_filter); }

    qint64 classFcc(int row) const { return m_rows.value(row).classFcc; }
    QString identifier(int row) const { return m_rows.value(row).identifier; }
    QString arena(int row) const { return m_rows.value(row).arena; }
    bool isGrouping(int row) const { return m_rows.value(row).grouping; }
    // Returns a negative row when the class is not among the loaded rows; callers check for this
    // before selecting.
    int rowOf(qint64 classFcc) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        qint64 classFcc = 0;
        QString identifier;
        bool grouping = false;
        QString arena;
        QString colour;
        QStringList texts; // one per column
    };

    QSqlDatabase m_db;
    int m_show = 0;
    Filter m_filter = Filter::All;
    QList<Row> m_rows;
};

} // namespace rw
