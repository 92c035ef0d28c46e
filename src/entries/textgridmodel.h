#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>

namespace rw {

// A read-only grid of texts, one key per row and optionally a stored colour
// name per row (class colours, withdrawn and break rows). The entry windows'
// grids are these, filled by the readers in entrygrids.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int ColourNameRole = Qt::UserRole + 2;
    // The value of a colour role for a stored colour name (set by a window).
    using ColourPainter = std::function<QVariant(const QString &colourName, int role)>;

    struct Row {
        qint64 key = 0;
        QStringList texts;
        QString colour;       // empty: not painted
        int colourColumn = -1; // -1: the whole row
    };

    explicit TextGridModel(QStringList headings, QObject *parent = nullptr);

    void setRows(QList<Row> rows);
    void setColourPainter(ColourPainter painter) { m_painter = std::move(painter); }

    const Row &row(int r) const { return m_rows.at(r); }
    qint64 key(int r) const { return r >= 0 && r < m_rows.size() ? m_rows.at(r).key : 0; }
    int rowOfKey(qint64 key) const;
    QString text(int r, int column) const { return m_rows.value(r).texts.value(column); }
    const QStringList &headings() const { return m_headings; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    QList<Row> m_rows;
    ColourPainter m_painter;
};

} // namespace rw
