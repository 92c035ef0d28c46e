/*
 * Presents a list of ShowListRow values as a flat table of eight columns, one row per show.
 * setShows replaces the whole list inside a model reset, so attached views drop their indexes and
 * read everything again. data turns dates and times into text through formats and numbers through
 * QString::number, aligns the date, time and name columns left and the numeric ones right, and
 * answers ShowIndexRole on every column. headerData gives captions only for horizontal display
 * headers and leaves every other request to the base class.
 */
#include "showlistmodel.h"

#include "formats.h"

namespace rw {

namespace {

// The order here fixes both the switch in data and the order of the captions in headerData; Count
// is the number of columns, 8. The header's kNameColumn of 3 must stay equal to Name.
enum Column { StartDate, StartTime, LastBridleNumber, Name, Interval, TestLength, JudgingTime, ShowIndex, Count };

} // namespace

ShowListModel::ShowListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ShowListModel::setShows(const QList<ShowListRow> &shows)
{
    // Replacing the list without the reset would leave views holding indexes into rows that may no
    // longer exist.
    beginResetModel();
    m_rows = shows;
    endResetModel();
}

int ShowListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent gets no rows, so the model stays flat with no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ShowListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant ShowListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end of the list give an empty value instead of reading out of range.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ShowListRow &s = m_rows.at(index.row());
    // Only these three columns hold text; every other column is numeric and is aligned right.
    const bool text = index.column() == StartDate || index.column() == StartTime || index.column() == Name;
    switch (role) {
    // Answered before the column is looked at, so a view can get the show behind any clicked cell.
    case ShowIndexRole:
        return s.showIndex;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    case Qt::DisplayRole:
        switch (index.column()) {
        case StartDate: return formats::date(s.startDate);
        case StartTime: return formats::time(s.startTime);
        case LastBridleNumber: return QString::number(s.lastBridleNumber);
        case Name: return s.name;
        case Interval: return QString::number(s.interval);
        case TestLength: return QString::number(s.testLength);
        case JudgingTime: return QString::number(s.judgingTime);
        case ShowIndex: return QString::number(s.showIndex);
        default: return {};
        }
    default:
        return {};
    }
}

QVariant ShowListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Caption i belongs to column i of Column; value(section) gives an empty string for a section
    // past the eighth.
    static const QStringList headers{QStringLiteral("Start Date"),     QStringLiteral("Start Time"),
                                     QStringLiteral("Last Bridle Number"), QStringLiteral("Show Name"),
                                     QStringLiteral("Class Interval"), QStringLiteral("Test Length"),
                                     QStringLiteral("Judging Time"),   QStringLiteral("Show Index")};
    return headers.value(section);
}

} // namespace rw
