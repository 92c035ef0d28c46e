/*
 * Serves a table of read-only text rows, each with a key and an optional colour name, to Qt views.
 * setRows replaces every row inside a model reset. data serves the texts, the key and the colour
 * name, and asks the painter for background and foreground.
 */
#include "textgridmodel.h"

namespace rw {

TextGridModel::TextGridModel(QStringList headings, QObject *parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings))
{
}

void TextGridModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TextGridModel::rowOfKey(qint64 key) const
{
    // A linear search; -1 when no row has the key.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).key == key)
            return r;
    }
    return -1;
}

int TextGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant TextGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A column past a row's texts shows as an empty value.
        return r.texts.value(index.column());
    case KeyRole:
        return r.key;
    case ColourNameRole:
        return r.colour;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // Colour is painted only with a painter and a non-empty colour name. A negative
        // colourColumn colours the whole row; otherwise only that column is coloured.
        if (m_painter && !r.colour.isEmpty() && (r.colourColumn < 0 || r.colourColumn == index.column()))
            return m_painter(r.colour, role);
        return {};
    default:
        return {};
    }
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Headings are shown only across the top; everything else is left to the base class.
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace rw
