#pragma once

#include "csvregisterimport.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class TextGridModel;

// "Rider Import" and "Horses Import": the instructions, the rows of the
// Input folder's file in a grid, "Open ImportRiders.CSV" (or
// "Open ImportHorses.CSV"), "Yes" to import once a file is open, "No" to
// close. The checks and writes are CsvRegisterImport's.
class CsvImportWindow : public QDialog {
    Q_OBJECT
public:
    CsvImportWindow(DataStore &store, imports::Register kind, QWidget *parent = nullptr);

    static void run(DataStore &store, imports::Register kind, QWidget *parent);

    QPushButton *openButton() const { return m_open; }
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }
    QTableView *grid() const { return m_grid; }
    QLabel *instructions() const { return m_instructions; }

public slots:
    void openFile();
    void importRows();

private:
    imports::CsvRegisterImport m_import;
    TextGridModel *m_model = nullptr;
    QLabel *m_instructions = nullptr;
    QTableView *m_grid = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};

} // namespace rw
