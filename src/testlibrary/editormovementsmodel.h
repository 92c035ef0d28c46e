#pragma once

#include "testlibraryrows.h"

#include <QAbstractTableModel>
#include <QList>

namespace rw {

class TestLibrary;

// The movements grid of "Test Maintenance". Read-only until changes are
// enabled; then every column but the movement number takes a value, which
// is checked and written to the library at once. A refused value leaves the
// stored one in place.
class EditorMovementsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { MovementNumber, MaxMarks, Multiplier, Collective, DecimalPlaces, ColumnCount };

    explicit EditorMovementsModel(TestLibrary &library, QObject *parent = nullptr);

    void showTest(int testNumber); // 0: no test
    int testNumber() const { return m_testNumber; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    const QList<LibraryMovement> &movements() const { return m_movements; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TestLibrary &m_library;
    int m_testNumber = 0;
    bool m_editable = false;
    QList<LibraryMovement> m_movements;
};

} // namespace rw
