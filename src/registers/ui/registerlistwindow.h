#pragma once

#include "registerlist.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace rw {

class DataStore;
class TextGridModel;

// "Riders" and "Horses": the register in a grid, in one of its orders, with
// a filter box that moves to the nearest row. Editing happens in the rider
// or horse form, opened on the current row; "Clear Out" opens the register's
// clear-out window.
class RegisterListWindow : public QDialog {
    Q_OBJECT
public:
    RegisterListWindow(DataStore &store, registers::Register kind, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QLineEdit *filterBox() const { return m_filter; }
    QLabel *filterLabel() const { return m_filterLabel; }
    const QList<QRadioButton *> &orderButtons() const { return m_orders; }
    QPushButton *formButton() const { return m_form; }
    QPushButton *clearOutButton() const { return m_clearOut; }
    qint64 currentKey() const;

    // What the form and clear-out buttons open; the rider or horse form and
    // the clear-out window unless a test replaces them. The form returns the
    // row it showed when it closed.
    std::function<qint64(qint64 current)> openForm;
    std::function<void()> openClearOut;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseOrder(int order);
    void reload(qint64 keep, qint64 otherwise = 0);
    void runForm();
    void runClearOut();

    DataStore &m_store;
    registers::Register m_kind;
    registers::RegisterList m_list;
    TextGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_filterLabel = nullptr;
    QLineEdit *m_filter = nullptr;
    QList<QRadioButton *> m_orders;
    QPushButton *m_form = nullptr;
    QPushButton *m_clearOut = nullptr;
};

} // namespace rw
