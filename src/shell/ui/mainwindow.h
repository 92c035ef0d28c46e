#pragma once

#include <QMainWindow>

class QMdiArea;

namespace rw {

class DataStore;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(DataStore &store, QWidget *parent = nullptr);

private:
    DataStore &m_store;
    QMdiArea *m_mdi = nullptr;
};

} // namespace rw
