#pragma once

#include "testlibraryrows.h"

#include <QAbstractTableModel>
#include <QList>
#include <optional>

namespace rw {

class TestLibrary;

// One test as the preview's panel shows it: the test with its standard and
// organisation, and its movements in order.
struct TestDetails {
    TestWithStandard test;
    QList<LibraryMovement> movements;
};

// Nothing when the test, its standard or its organisation is missing.
std::optional<TestDetails> readTestDetails(const TestLibrary &library, int testNumber);

// The movements of one test: organisation, standard, identifier and year on
// every line, then the movement's number, highest mark, multiplier ("0.#"),
// collective mark and the marks allowed in words.
class TestMovementsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Organisation, Standard, Identifier, Year, Movement, MaxMarks, Multiplier, Collective,
                  DecimalPlaces, ColumnCount };

    explicit TestMovementsModel(QObject *parent = nullptr);

    void setTest(const TestDetails &details);
    void clear();
    const std::optional<TestDetails> &test() const { return m_details; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::optional<TestDetails> m_details;
};

} // namespace rw
