/*
 * Table model that shows the entry form's class columns as a grid of three fixed rows (class,
 * Enter?, Section?), with one column per form column. It keeps no copy of the columns and reads
 * the form on every call, so refresh must be called after the form's columns change for views to
 * pick up the new count.
 */
#include "entryclassgridmodel.h"

#include "entryform.h"

namespace rw {

EntryClassGridModel::EntryClassGridModel(EntryForm &form, QObject *parent) : QAbstractTableModel(parent), m_form(form)
{
}

void EntryClassGridModel::refresh()
{
    // An empty reset: views drop everything and ask rowCount, columnCount and data again.
    beginResetModel();
    endResetModel();
}

int EntryClassGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

int EntryClassGridModel::columnCount(const QModelIndex &parent) const
{
    // Only the top level has cells, as in rowCount.
    return parent.isValid() ? 0 : int(m_form.columns().size());
}

QVariant EntryClassGridModel::data(const QModelIndex &index, int role) const
{
    // Guards against a view asking for a column the form no longer has before refresh was called.
    if (!index.isValid() || index.column() >= m_form.columns().size())
        return {};
    const EntryClassColumn &c = m_form.columns().at(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.row()) {
    case ClassRow:
        return c.identifier;
    case EnterRow:
        // An unmarked class shows an empty cell rather than "N".
        return c.enter ? QStringLiteral("Y") : QString();
    case SectionRow:
        return c.section;
    default:
        return {};
    }
}

QVariant EntryClassGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical) {
        static const QStringList titles{QStringLiteral("Class "), QStringLiteral("Enter?"), QStringLiteral("Section?")};
        // value() gives an empty string for a row beyond the three titles.
        return titles.value(section);
    }
    // Columns are numbered from 1.
    return QString::number(section + 1);
}

} // namespace rw
