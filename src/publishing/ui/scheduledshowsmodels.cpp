/*
 * Supplies the table models behind the two grids of the show-publishing window: one row per show,
 * and one row per class of the selected show. setShows and setClasses replace the whole contents
 * inside a model reset, so attached views drop their selection and read everything again. After a
 * reset, the window finds the row to reselect with rowOfShow or rowOfClass. data gives display
 * text for every column and, for the columns a page needs, a background colour when the cell is
 * blank.
 */
#include "scheduledshowsmodels.h"

#include "formats.h"

#include <QColor>

namespace rw::publishing {

namespace {

// The colour of a cell left empty, or nothing when it is filled or its
// column may stay empty.
QVariant missingColour(const QString &text, const QColor &colour)
{
    // The text is trimmed first, so "  " counts as missing and gets the colour, while " A" does
    // not; an invalid QVariant leaves the view's default background.
    return text.trimmed().isEmpty() ? QVariant(colour) : QVariant();
}

// Light grey marks a missing location, a milder mark than the red for a missing name or the yellow
// for a missing sponsor.
const QColor kSilver(0xC0, 0xC0, 0xC0);

} // namespace

void ScheduledShowsModel::setShows(const QList<ScheduledShow> &shows)
{
    // Only the ShowRow part of each ScheduledShow is kept; the window reads the classes from its
    // own copy of the list.
    beginResetModel();
    m_shows.clear();
    for (const ScheduledShow &s : shows)
        m_shows << s.show;
    endResetModel();
}

int ScheduledShowsModel::rowOfShow(qint64 showIndex) const
{
    // Linear scan where the first match wins; -1 makes the window's selectRow fall back to row 0.
    for (int r = 0; r < m_shows.size(); ++r)
        if (m_shows.at(r).showIndex == showIndex)
            return r;
    return -1;
}

int ScheduledShowsModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: a valid parent has no children, as a Qt table model must report.
    return parent.isValid() ? 0 : int(m_shows.size());
}

int ScheduledShowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ScheduledShowsModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index left over from before the last reset.
    if (!index.isValid() || index.row() >= m_shows.size())
        return {};
    const ShowRow &show = m_shows.at(index.row());
    // Date is only formatted, never coloured, because it has no case under BackgroundRole.
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Date: return formats::date(show.startDate);
        case Name: return show.name;
        case Sponsor: return show.sponsor;
        case Location: return show.location;
        default: return {};
        }
    }
    if (role == Qt::BackgroundRole) {
        switch (index.column()) {
        case Name: return missingColour(show.name, Qt::red);
        case Sponsor: return missingColour(show.sponsor, Qt::yellow);
        case Location: return missingColour(show.location, kSilver);
        default: return {};
        }
    }
    return {};
}

QVariant ScheduledShowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class, which numbers the rows.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Date: return QStringLiteral("Date");
    case Name: return QStringLiteral("Name of Show");
    case Sponsor: return QStringLiteral("Show Sponsor");
    case Location: return QStringLiteral("Location");
    default: return {};
    }
}

void ScheduledClassesModel::setClasses(const QList<ClassRow> &classes)
{
    beginResetModel();
    m_classes = classes;
    endResetModel();
}

int ScheduledClassesModel::rowOfClass(qint64 classFcc) const
{
    // Same scan as rowOfShow, keyed on classFcc.
    for (int r = 0; r < m_classes.size(); ++r)
        if (m_classes.at(r).classFcc == classFcc)
            return r;
    return -1;
}

int ScheduledClassesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_classes.size());
}

int ScheduledClassesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ScheduledClassesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_classes.size())
        return {};
    const ClassRow &c = m_classes.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Date: return formats::date(c.date);
        case Identifier: return c.identifier;
        case Description: return c.description;
        case Code: return c.code;
        case Sponsor: return c.sponsor;
        default: return {};
        }
    }
    if (role == Qt::BackgroundRole) {
        switch (index.column()) {
        // Only Description and Sponsor are flagged; Identifier, Code and Date are never coloured.
        case Description: return missingColour(c.description, Qt::red);
        case Sponsor: return missingColour(c.sponsor, Qt::yellow);
        default: return {};
        }
    }
    return {};
}

QVariant ScheduledClassesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Date: return QStringLiteral("Date");
    case Identifier: return QStringLiteral("Class");
    case Description: return QStringLiteral("Test Description");
    case Code: return QStringLiteral("Code");
    case Sponsor: return QStringLiteral("Class Sponsor");
    default: return {};
    }
}

} // namespace rw::publishing
