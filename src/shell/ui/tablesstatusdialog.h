#pragma once

#include "tablesstatusmodel.h"

#include <QDialog>

class QTableView;

namespace rw {

// "Tables Status": one line per table, whether it is reachable ("Tables
// Active", a check box the user cannot change) and its state. Filled once
// when the window opens; it is not refreshed while open.
class TablesStatusDialog : public QDialog {
    Q_OBJECT
public:
    TablesStatusDialog(const QList<TableStatusLine> &lines, QWidget *parent = nullptr);

    const TablesStatusModel *model() const { return m_model; }

private:
    TablesStatusModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

} // namespace rw
