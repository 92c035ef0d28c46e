#include "mainwindow.h"

#include "datastore.h"

#include <QMdiArea>
#include <QStatusBar>

namespace rw {

MainWindow::MainWindow(DataStore &store, QWidget *parent) : QMainWindow(parent), m_store(store)
{
    setWindowTitle(QStringLiteral("Ringwell"));
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    statusBar()->showMessage(m_store.paths().dataFolder);
    resize(1024, 700);
}

} // namespace rw
