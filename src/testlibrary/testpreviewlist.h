#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace rw {

class TestLibrary;

// One line of the test preview's list: a test with its standard and
// organisation, or an organisation without standards / a standard without
// tests with the columns below it empty.
struct TestListEntry {
    int organisationFcc = 0;
    QString organisation;
    int standardFcc = 0; // 0 when the organisation has no standard
    QString standard;
    int testNumber = 0;  // 0 when there is no test on this line
    QString testIdentifier;
    int releaseYear = 0;
    int numberMovements = 0;
    int maxScore = 0;
    int minutes = 0;
    QString code;

    bool hasTest() const { return testNumber != 0; }
};

// Every organisation, standard and test of the library, ordered by
// organisation, standard, test identifier and release year, newest first.
QList<TestListEntry> readTestList(const TestLibrary &library);

// The list of the test preview. Clicking a column title sorts by that column
// ascending, or descending when it is already sorted ascending by it; equal
// values keep the library order.
class TestPreviewListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Organisation, Standard, TestIdentifier, ReleaseYear, Movements, MaxScore, Minutes, TestNumber,
                  Code, ColumnCount };

    explicit TestPreviewListModel(QObject *parent = nullptr);

    void setEntries(const QList<TestListEntry> &entries); // in library order; clears the sorting
    const QList<TestListEntry> &entries() const { return m_rows; } // as shown
    const TestListEntry &entry(int row) const { return m_rows.at(row); }

    // The column the list is sorted by, -1 while it is in library order.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // A click on the column's title.
    void sortByColumn(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<TestListEntry> m_libraryOrder;
    QList<TestListEntry> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace rw
