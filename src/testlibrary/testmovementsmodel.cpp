/*
 * Shows one test's movements as a read-only table. readTestDetails loads the test with its
 * standard and organisation, plus its movements, and setTest or clear swap that whole set between
 * model reset calls so attached views reload. Each row is one movement. The first four columns
 * repeat the test's organisation, standard, identifier and year on every row, the rest come from
 * the movement, and multiplier and decimal places are shown as report texts.
 */
#include "testmovementsmodel.h"

#include "testbook.h"
#include "testlibrary.h"

namespace rw {

// Gives nothing when the test cannot be read with its standard. The movements are read separately
// and may be empty, which shows zero rows.
std::optional<TestDetails> readTestDetails(const TestLibrary &library, int testNumber)
{
    const std::optional<TestWithStandard> test = library.testWithStandard(testNumber);
    if (!test)
        return std::nullopt;
    return TestDetails{*test, library.movementsOf(testNumber)};
}

TestMovementsModel::TestMovementsModel(QObject *parent) : QAbstractTableModel(parent) {}

void TestMovementsModel::setTest(const TestDetails &details)
{
    beginResetModel();
    m_details = details;
    endResetModel();
}

void TestMovementsModel::clear()
{
    beginResetModel();
    m_details.reset();
    endResetModel();
}

int TestMovementsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children, and no loaded test gives zero rows.
    return parent.isValid() || !m_details ? 0 : int(m_details->movements.size());
}

int TestMovementsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TestMovementsModel::data(const QModelIndex &index, int role) const
{
    // Any index while empty, or a row past the movement list, gives an empty value.
    if (!m_details || !index.isValid() || index.row() >= m_details->movements.size())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Number columns are right-aligned and text columns left-aligned, both centred vertically.
        const bool number = column == Year || column == Movement || column == MaxMarks || column == Multiplier;
        return number ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Only display text is supplied; other roles get an empty value.
    if (role != Qt::DisplayRole)
        return {};
    const TestWithStandard &t = m_details->test;
    const LibraryMovement &m = m_details->movements.at(index.row());
    switch (column) {
    case Organisation:
        return t.organisation.organisation;
    case Standard:
        return t.standard.standard;
    case Identifier:
        return t.test.testIdentifier;
    case Year:
        return t.test.releaseYear;
    case Movement:
        return m.movementNumber;
    case MaxMarks:
        return m.maxMarks;
    case Multiplier:
        return reports::multiplierText(m.multiplier);
    case Collective:
        return m.collective;
    case DecimalPlaces:
        return reports::decimalTypeText(m.decimalPlaces);
    default:
        return {};
    }
}

QVariant TestMovementsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display text are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Organisation:
        return tr("Organisation");
    case Standard:
        return tr("Standard");
    case Identifier:
        return tr("Test Identifier");
    case Year:
        return tr("Year");
    case Movement:
        return tr("Movement");
    case MaxMarks:
        return tr("Max Marks");
    case Multiplier:
        return tr("Multiplier");
    case Collective:
        return tr("Collective");
    case DecimalPlaces:
        return tr("Decimal Places");
    default:
        return {};
    }
}

} // namespace rw
