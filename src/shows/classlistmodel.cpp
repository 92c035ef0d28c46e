/*
 * A table model of one show's classes, with ten text columns. load replaces every row from
 * ClassRow::ofShow, keeps only the rows that match the filter, and remembers the show and filter
 * so that reload can repeat them. data serves the column texts, the stored colour name, and the
 * background and foreground values through an optional painter.
 */
#include "classlistmodel.h"

#include "classrow.h"
#include "formats.h"
#include "sql.h"

namespace rw {

namespace {

// The headings are in the same order as the texts built in load(), one per column.
const QStringList kHeadings = {QStringLiteral("Date"),        QStringLiteral("Class"),
                               QStringLiteral("Description"), QStringLiteral("Arena"),
                               QStringLiteral("Start Time"),  QStringLiteral("Test Length"),
                               QStringLiteral("Judging Time"), QStringLiteral("Section"),
                               QStringLiteral("Test"),        QStringLiteral("Sponsor")};

} // namespace

ClassListModel::ClassListModel(const QSqlDatabase &db, QObject *parent) : QAbstractTableModel(parent), m_db(db) {}

void ClassListModel::load(int showIndex, Filter filter)
{
    beginResetModel();
    m_show = showIndex;
    m_filter = filter;
    m_rows.clear();
    try {
        for (const ClassRow &c : ClassRow::ofShow(m_db, showIndex)) {
            // Ordinary drops grouping classes, Grouping keeps only grouping classes, and All keeps
            // every class.
            if ((filter == Filter::Ordinary && c.isGrouping()) || (filter == Filter::Grouping && !c.isGrouping()))
                continue;
            Row r;
            r.classFcc = c.classFcc;
            r.identifier = c.identifier;
            r.grouping = c.isGrouping();
            r.arena = c.arenaName;
            r.colour = c.colour;
            r.texts = {formats::date(c.date),
                       c.identifier,
                       c.description,
                       c.arenaName,
                       c.startTime.isValid() ? formats::time(c.startTime) : QString(),
                       c.numberText(ClassRow::Number::TestLength),
                       c.numberText(ClassRow::Number::JudgingTime),
                       c.sectionDefault,
                       c.numberText(ClassRow::Number::TestNumber),
                       c.sponsor};
            m_rows.append(r);
        }
    } catch (const sql::SqlError &) {
        // A failed read leaves the model with no rows, and the reset below still runs.
        m_rows.clear(); // the grid stays empty; the caller's action reports its own errors
    }
    endResetModel();
}

int ClassListModel::rowOf(qint64 classFcc) const
{
    // The search is linear and returns -1 when the class is not among the loaded rows.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).classFcc == classFcc)
            return i;
    }
    return -1;
}

int ClassListModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table, so a valid parent has no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClassListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kHeadings.size());
}

QVariant ClassListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value instead of indexing out of range.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // QStringList::value returns an empty string for a column past the row's texts.
        return r.texts.value(index.column());
    case ColourNameRole:
        return r.colour;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // Without a painter, both colour roles return an empty value, so the view paints its
        // default colours.
        return m_painter ? m_painter(r.colour, role) : QVariant();
    default:
        return {};
    }
}

QVariant ClassListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kHeadings.value(section);
    // Vertical headers and other roles fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace rw
