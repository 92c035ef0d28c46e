#include "classlistmodel.h"

#include "formats.h"
#include "sql.h"

namespace rw {

namespace {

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
    QString where = QStringLiteral("Show = ?");
    if (filter == Filter::Ordinary)
        where += QStringLiteral(" AND COALESCE(QuillbrookeGroup, 'N') <> 'Y'");
    else if (filter == Filter::Grouping)
        where += QStringLiteral(" AND QuillbrookeGroup = 'Y'");
    try {
        QSqlQuery q = sql::exec(m_db,
                                QStringLiteral("SELECT ClassFCC, Identifier, QuillbrookeGroup, ArenaName, Colour, Date, "
                                               "Description, StartTime, TestLength, JudgingTime, SectionDefault, "
                                               "TestNumber, Sponser FROM Classes WHERE %1 "
                                               "ORDER BY Show, Date, Identifier COLLATE NOCASE")
                                    .arg(where),
                                {showIndex});
        while (q.next()) {
            const auto text = [&q](const char *column) { return q.value(QLatin1String(column)).toString(); };
            Row r;
            r.classFcc = q.value(QStringLiteral("ClassFCC")).toLongLong();
            r.identifier = text("Identifier");
            r.grouping = text("QuillbrookeGroup") == QLatin1String("Y");
            r.arena = text("ArenaName");
            r.colour = text("Colour");
            const QString start = text("StartTime");
            r.texts = {formats::date(formats::fromIsoDate(text("Date"))),
                       r.identifier,
                       text("Description"),
                       r.arena,
                       start.isEmpty() ? QString() : formats::time(formats::fromIsoTime(start)),
                       text("TestLength"),
                       text("JudgingTime"),
                       text("SectionDefault"),
                       text("TestNumber"),
                       text("Sponser")};
            m_rows.append(r);
        }
    } catch (const sql::SqlError &) {
        m_rows.clear(); // the grid stays empty; the caller's action reports its own errors
    }
    endResetModel();
}

int ClassListModel::rowOf(qint64 classFcc) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).classFcc == classFcc)
            return i;
    }
    return -1;
}

int ClassListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClassListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kHeadings.size());
}

QVariant ClassListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.texts.value(index.column());
    case ColourNameRole:
        return r.colour;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        return m_painter ? m_painter(r.colour, role) : QVariant();
    default:
        return {};
    }
}

QVariant ClassListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kHeadings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace rw
