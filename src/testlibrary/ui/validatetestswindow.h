#pragma once

#include "libraryvalidation.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

namespace rw {

class ValidationGridColours;

// "Validate Tests": checks the whole library step by step or all at once
// and shows the offending rows. It only reads.
class ValidateTestsWindow : public QDialog {
    Q_OBJECT
public:
    ValidateTestsWindow(const TestLibrary &library, Prompts &prompts, QWidget *parent = nullptr);

    LibraryValidator &validator() { return m_validator; }
    QPushButton *allButton() const { return m_all; }
    QPushButton *organisationsButton() const { return m_organisations; }
    QPushButton *standardsButton() const { return m_standards; }
    QPushButton *testsButton() const { return m_tests; }
    QPushButton *movementsButton() const { return m_movements; }
    QPushButton *logicButton() const { return m_logic; }
    QPushButton *closeButton() const { return m_close; }
    QTableView *grid() const { return m_grid; }
    QListWidget *results() const { return m_results; }
    QLabel *statusText() const { return m_status; }
    QLabel *legend(BlankKind kind) const { return m_legends.at(int(kind)); }

private:
    void run(const std::function<void()> &check);
    void showResults(const QList<ValidationLine> &lines);
    void refresh();

    LibraryValidator m_validator;
    ValidationGridColours *m_colours = nullptr;
    QPushButton *m_all = nullptr;
    QPushButton *m_organisations = nullptr;
    QPushButton *m_standards = nullptr;
    QPushButton *m_tests = nullptr;
    QPushButton *m_movements = nullptr;
    QPushButton *m_logic = nullptr;
    QPushButton *m_close = nullptr;
    QList<QLabel *> m_legends;
    QTableView *m_grid = nullptr;
    QListWidget *m_results = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QList<ValidationLine> m_lines;
};

// The colours of the grid: a row with a blank is red, the blank cell in the
// colour of its kind; the sorted column's title is bold.
QColor blankColour(BlankKind kind);

} // namespace rw
