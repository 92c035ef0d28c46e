#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <functional>

namespace rw {

// The classes of one show in show, date and identifier order. Each row
// gives its class's stored colour name under ColourNameRole; a window that
// paints rows in their class colours sets a painter for the colour roles.
class ClassListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Filter { All, Ordinary, Grouping };
    static constexpr int ColourNameRole = Qt::UserRole + 1;
    // The value of a colour role (background, foreground) for a stored colour name.
    using ColourPainter = std::function<QVariant(const QString &colourName, int role)>;

    ClassListModel(const QSqlDatabase &db, QObject *parent = nullptr);

    void load(int showIndex, Filter filter = Filter::All);
    void reload() { load(m_show, m_filter); }
    void setColourPainter(ColourPainter painter) { m_painter = std::move(painter); }

    qint64 classFcc(int row) const { return m_rows.value(row).classFcc; }
    QString identifier(int row) const { return m_rows.value(row).identifier; }
    QString arena(int row) const { return m_rows.value(row).arena; }
    bool isGrouping(int row) const { return m_rows.value(row).grouping; }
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
    ColourPainter m_painter;
};

} // namespace rw
