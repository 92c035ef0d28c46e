#pragma once

#include "sheetimport.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class ProcessGridModel;
class TextGridModel;

// "Import Date" (riders) and "Import Data" (horses): the workbook import
// step by step. The input grid shows the first sheet; with a field row of
// the match grid chosen, a double click (or Enter) on a column of the input
// grid matches it. The steps' buttons unlock one another in order; the
// rules are SheetImport's.
class SheetImportWindow : public QDialog {
    Q_OBJECT
public:
    SheetImportWindow(DataStore &store, imports::Register kind, QWidget *parent = nullptr);

    static void run(DataStore &store, imports::Register kind, QWidget *parent);

    // Asks for the workbook to read, starting in `folder`; empty when the
    // user cancelled. Tests put a script in its place; an empty one brings
    // back the file dialog.
    using WorkbookChooser = std::function<QString(QWidget *parent, const QString &folder)>;
    static void setWorkbookChooser(WorkbookChooser chooser);

    imports::SheetImport &import() { return m_import; }
    QTableView *inputGrid() const { return m_inputGrid; }
    QTableView *matchGrid() const { return m_matchGrid; }
    QTableView *processGrid() const { return m_processGrid; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *getInputButton() const { return m_getInput; }
    QPushButton *selectFieldsButton() const { return m_selectFields; }
    QPushButton *processFieldsButton() const { return m_processFields; }
    QPushButton *validateButton() const { return m_validate; }
    QPushButton *processButton() const { return m_process; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *closeButton() const { return m_close; }

public slots:
    void getInput();
    void selectFields();
    void chooseColumn(int column);
    void processFields();
    void validate();
    void process();
    void updateData();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMatches();
    void showStatus();

    DataStore &m_store;
    imports::SheetImport m_import;
    TextGridModel *m_inputModel = nullptr;
    TextGridModel *m_matchModel = nullptr;
    ProcessGridModel *m_processModel = nullptr;
    QTableView *m_inputGrid = nullptr;
    QTableView *m_matchGrid = nullptr;
    QTableView *m_processGrid = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_getInput = nullptr;
    QPushButton *m_selectFields = nullptr;
    QPushButton *m_processFields = nullptr;
    QPushButton *m_validate = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_close = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_closing = false;
};

} // namespace rw
