#pragma once

#include "classrow.h"
#include "resultrow.h"

#include <QDialog>
#include <QList>

class QStandardItemModel;
class QTableView;

namespace rw {

class DataStore;

// "Class Maintenance": every class, and below it the results scored into
// the current one. Enter or a double click opens "Class Data" on a class and
// "Entry Record" on a result.
class ClassMaintenanceWindow : public QDialog {
    Q_OBJECT
public:
    explicit ClassMaintenanceWindow(DataStore &store, QWidget *parent = nullptr);

    QTableView *classGrid() const { return m_classGrid; }
    QTableView *resultGrid() const { return m_resultGrid; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readClasses(int keepRow);
    void readResults();
    void openClass();
    void openResult();

    DataStore &m_store;
    QList<ClassRow> m_classes;
    QList<ResultRow> m_results;
    QStandardItemModel *m_classModel = nullptr;
    QStandardItemModel *m_resultModel = nullptr;
    QTableView *m_classGrid = nullptr;
    QTableView *m_resultGrid = nullptr;
};

} // namespace rw
