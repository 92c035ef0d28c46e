/*
 * Reads every organisation, standard and test of the library into flat lines and serves them as a
 * sortable table. readTestList runs one left-joined query, and its ORDER BY gives the library
 * order. setEntries keeps that order twice: once as an untouched base and once as the rows shown.
 * It also resets the sort state. Each sort starts again from the base with a stable sort, so ties
 * keep library order. It then moves persistent indexes by each line's organisation, standard and
 * test numbers, so the selection stays on its lines. data() and sort both use the same cell
 * helpers, which decide what a cell holds and how two cells compare.
 */
#include "testpreviewlist.h"

#include "sql.h"
#include "testlibrary.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace rw {

namespace {

// Left joins: an organisation without standards and a standard without
// tests still have their line. Equal names keep their own rows together.
const char *const kListSql =
    "SELECT o.FCC AS OrganisationFCC, o.Organisation AS Organisation, s.StandardFCC AS StandardFCC, "
    "s.Standard AS Standard, t.TestNumber AS TestNumber, t.TestIdentifier AS TestIdentifier, "
    "t.ReleaseYear AS ReleaseYear, t.NumberMovements AS NumberMovements, t.MaxScore AS MaxScore, "
    "t.Minutes AS Minutes, t.Code AS Code "
    "FROM RingwellOrganisations o "
    "LEFT JOIN RingwellStandards s ON s.OrganisationFCC = o.FCC "
    "LEFT JOIN RingwellTests t ON t.StandardFCC = s.StandardFCC "
    "ORDER BY o.Organisation COLLATE NOCASE, o.FCC, s.Standard COLLATE NOCASE, s.StandardFCC, "
    "t.TestIdentifier COLLATE NOCASE, t.ReleaseYear DESC, t.TestNumber";

// These columns compare as integers and are right-aligned in data(); every other column compares
// as case-insensitive text.
bool isNumberColumn(int column)
{
    using C = TestPreviewListModel::Column;
    return column == C::ReleaseYear || column == C::Movements || column == C::MaxScore || column == C::Minutes
        || column == C::TestNumber;
}

// The shown value of a cell; the test's columns stay empty on a line
// without a test.
QVariant cellValue(const TestListEntry &e, int column)
{
    using C = TestPreviewListModel::Column;
    // Organisation and Standard come back on every line. When an organisation has no standard, the
    // standard is an empty but valid string, so it sorts as text, not as an empty cell.
    switch (column) {
    case C::Organisation:
        return e.organisation;
    case C::Standard:
        return e.standard;
    default:
        break;
    }
    // The invalid QVariant returned here is what compareCells treats as an empty cell. Sorted
    // ascending on a test column, lines without a test come before every test.
    if (!e.hasTest())
        return {};
    switch (column) {
    case C::TestIdentifier:
        return e.testIdentifier;
    case C::ReleaseYear:
        return e.releaseYear;
    case C::Movements:
        return e.numberMovements;
    case C::MaxScore:
        return e.maxScore;
    case C::Minutes:
        return e.minutes;
    case C::TestNumber:
        return e.testNumber;
    case C::Code:
        return e.code;
    default:
        return {};
    }
}

// Empty cells come first in ascending order.
int compareCells(const QVariant &a, const QVariant &b, bool numeric)
{
    // With a empty and b filled, this gives 0 - 1 = -1, so a comes first. Two empty cells give 0,
    // so stable_sort keeps their library order. Numeric or text comparison only starts when both
    // cells hold a value.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    if (numeric) {
        // For example, years 2019 and 2023 give -1, and 2023 against 2023 gives 0.
        const int x = a.toInt();
        const int y = b.toInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // QString::compare can return any negative or positive number, not just -1 or 1. The sort
    // lambda only tests the sign.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// A line is known by its organisation, standard and test together.
using EntryKey = std::tuple<int, int, int>;

// NULL FCC or test columns from the left joins read as 0. So a line without a standard keys as
// (organisation, 0, 0), and a standard without tests keys as (organisation, standard, 0).
EntryKey keyOf(const TestListEntry &e)
{
    return {e.organisationFcc, e.standardFcc, e.testNumber};
}

} // namespace

QList<TestListEntry> readTestList(const TestLibrary &library)
{
    QList<TestListEntry> rows;
    // A closed library gives an empty list, not a query.
    if (!library.isOpen())
        return rows;
    QSqlQuery q = sql::exec(library.db(), QString::fromLatin1(kListSql));
    while (q.next()) {
        TestListEntry e;
        // Columns are read by their AS aliases. A NULL from a left join converts to 0 or an empty
        // string, and a testNumber of 0 is how hasTest() later sees a line without a test.
        e.organisationFcc = q.value(QStringLiteral("OrganisationFCC")).toInt();
        e.organisation = q.value(QStringLiteral("Organisation")).toString();
        e.standardFcc = q.value(QStringLiteral("StandardFCC")).toInt();
        e.standard = q.value(QStringLiteral("Standard")).toString();
        e.testNumber = q.value(QStringLiteral("TestNumber")).toInt();
        e.testIdentifier = q.value(QStringLiteral("TestIdentifier")).toString();
        e.releaseYear = q.value(QStringLiteral("ReleaseYear")).toInt();
        e.numberMovements = q.value(QStringLiteral("NumberMovements")).toInt();
        e.maxScore = q.value(QStringLiteral("MaxScore")).toInt();
        e.minutes = q.value(QStringLiteral("Minutes")).toInt();
        e.code = q.value(QStringLiteral("Code")).toString();
        rows.append(e);
    }
    return rows;
}

TestPreviewListModel::TestPreviewListModel(QObject *parent) : QAbstractTableModel(parent) {}

void TestPreviewListModel::setEntries(const QList<TestListEntry> &entries)
{
    // A reset is used, not a layout change, because the set of rows itself is replaced. Both
    // copies start equal, so the list shows in library order.
    beginResetModel();
    m_libraryOrder = entries;
    m_rows = entries;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    endResetModel();
    // sortColumn() has just gone back to -1, so views are told the state behind the column titles
    // has changed.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void TestPreviewListModel::sortByColumn(int column)
{
    // First click on Release Year sorts ascending. A second click finds that column ascending, so
    // it sorts descending. A third click finds it descending, so it sorts ascending again. A click
    // on a different column always starts ascending.
    const bool reverse = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
    sort(column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TestPreviewListModel::sort(int column, Qt::SortOrder order)
{
    // Any column outside the enum, such as -1, leaves the rows and the sort state as they are.
    if (column < 0 || column >= ColumnCount)
        return;
    const bool numeric = isNumberColumn(column);
    const bool descending = order == Qt::DescendingOrder;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The persistent indexes are captured, and each turned into its line's key, before m_rows is
    // replaced. Afterwards the row numbers no longer point at the same lines.
    const QModelIndexList before = persistentIndexList();
    QList<EntryKey> keys;
    for (const QModelIndex &i : before)
        keys.append(keyOf(m_rows.at(i.row())));

    // Always from the library order, so that equal values keep it.
    m_rows = m_libraryOrder;
    // Descending flips the comparison instead of reversing the result, so ties keep library order
    // in both directions. When descending, empty cells come last.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const TestListEntry &a, const TestListEntry &b) {
        const int c = compareCells(cellValue(a, column), cellValue(b, column), numeric);
        return descending ? c > 0 : c < 0;
    });
    m_sortColumn = column;
    m_sortOrder = order;

    // The selection and the current line follow their rows.
    std::map<EntryKey, int> rowOf;
    // If two rows share a key, emplace keeps the first row for it.
    for (int r = 0; r < m_rows.size(); ++r)
        rowOf.emplace(keyOf(m_rows.at(r)), r);
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
        after.append(index(rowOf.at(keys.at(i)), before.at(i).column()));
    changePersistentIndexList(before, after);
    // Qt wants the persistent indexes changed between layoutAboutToBeChanged and layoutChanged, so
    // this signal comes last but one. The header signal after it lets the title show the new sort
    // column.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TestPreviewListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TestPreviewListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TestPreviewListModel::data(const QModelIndex &index, int role) const
{
    // An index past the current rows returns an empty value instead of reaching at() out of range.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return cellValue(m_rows.at(index.row()), index.column());
    // Only the number columns set an alignment; the other columns leave it to the view.
    if (role == Qt::TextAlignmentRole && isNumberColumn(index.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TestPreviewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Organisation:
        return tr("Organisation");
    case Standard:
        return tr("Standard");
    case TestIdentifier:
        return tr("Test Identifier");
    case ReleaseYear:
        return tr("Release Year");
    case Movements:
        return tr("Movements");
    case MaxScore:
        return tr("Max Score");
    case Minutes:
        return tr("Minutes");
    case TestNumber:
        return tr("Test Number");
    case Code:
        return tr("Code");
    default:
        return {};
    }
}

} // namespace rw
